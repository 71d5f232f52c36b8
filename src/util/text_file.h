#pragma once
// Reading a text file handed to one of the game's checks (a configuration, a text
// table): a missing file, a folder, a pipe or device, a file too large for its kind or
// one that is not text (a picture, a save) is refused with the reason in a few words,
// and messages that quote the file are made safe to print on a terminal.

#include <cstdint>
#include <filesystem>
#include <string>

namespace util {

/// Reads `file` into `text`; false with `why` ("is a folder, not a configuration",
/// "cannot be read: No such file or directory") when it is not a text file of at most
/// `maxBytes`. `kind` names what the file should be ("a configuration").
bool ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& kind,
                  std::string& text, std::string& why);

/// Whether `bytes` read as text: valid UTF-8 without control characters other than
/// white space.
bool LooksLikeText(const std::string& bytes);

/// `text` with its control characters shown as escapes (\x1B), safe for a terminal.
std::string Printable(const std::string& text);

}  // namespace util
