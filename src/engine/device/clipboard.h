#pragma once
// The system clipboard (SDL's). Without a video device (headless runs, tests) the text
// is only kept here, so what the game copied can still be read back.

#include <string>

namespace engine {

class Clipboard {
public:
    /// Puts `text` on the system clipboard; false when there is none to put it on (the
    /// text is kept either way).
    static bool SetText(const std::string& text);
    /// The text copied last by the game ("" before any).
    static const std::string& lastText();
    /// Forgets the kept text (registered as a world reset).
    static void Reset();
};

}  // namespace engine
