#pragma once
// A play script: the steps that drive the game as a player would, one a line, read
// from a text file (`wavehold --play FILE`). The whole file is read before the first
// step runs, so a mistyped line stops the run at once, naming its line.
//
//   wait N                  N frames            wait Ns      N game seconds (2.5s)
//   tap TARGET [N]          press, hold N frames (1), release
//   hold TARGET [N]         the same, N frames by default 60 (one second)
//   press TARGET [N]        press and keep the pointer down; N frames pass (1)
//   release TARGET [N]      release the pointer there; N frames pass (1)
//   drag X1 Y1 X2 Y2 N      press at the first point, slide to the second over N
//                           frames, release there
//   key NAME [N]            an SDL key name ("Space", "Return", "A", "Left"), held N
//                           frames (1); a name with spaces goes in quotes
//   screenshot FILE         a PNG of the screen as it is
//   dump FILE               the active interface elements as JSON
//   expect TARGET           something matching TARGET is active
//   expect-not TARGET       nothing matching TARGET is active
//   wait-for TARGET [T]     frames pass until something matching TARGET is active;
//                           fails after T (frames, or seconds with "s"; default 60s)
//   # comment, blank lines
//
// TARGET is `X Y` in the 1080 x 1920 reference screen, origin at the top-left corner,
// y down (as a picture of the screen is measured), or a "quoted text" that names an
// element or matches the text it shows, ignoring case. Further verbs come from the
// program (PlayStepTable).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/math.h"

namespace engine {

/// Where a pointer step aims.
struct PlayTarget {
    bool byText = false;
    Vec2 point;        ///< reference screen, top-left origin, y down (when !byText)
    std::string text;  ///< the element's name or shown text (when byText)

    /// As written in a script: `540 960` or `"Play"`.
    std::string Describe() const;
};

enum class PlayStepKind {
    Wait,         ///< `frames` frames
    WaitSeconds,  ///< `seconds` of game time
    WaitFor,      ///< until `target` is active, at most `frames` or `seconds`
    Tap,          ///< press, `frames` frames held, release
    Press,
    Release,
    Drag,         ///< from `from` to `to` over `frames`
    Key,
    Screenshot,
    Dump,
    Expect,
    ExpectNot,
    Custom,       ///< a verb of the program's table; `words` after the verb
};

struct PlayStep {
    int line = 0;  ///< 1-based line of the script
    PlayStepKind kind = PlayStepKind::Wait;
    std::string verb;  ///< as written
    PlayTarget target;
    int frames = 1;
    double seconds = 0.0;  ///< WaitSeconds; WaitFor when its limit is in seconds
    Vec2 from, to;         ///< Drag, reference screen
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  ///< Key: the physical key when it has one
    SDL_Keycode keycode = SDLK_UNKNOWN;            ///< Key: otherwise the key of the layout
    std::string keyName;
    std::string file;                ///< Screenshot, Dump
    std::vector<std::string> words;  ///< Custom: the words after the verb
};

/// Verbs the program adds (the developer tools). `check` looks at the words after the
/// verb while the script is read and returns a message when they are wrong (empty when
/// they are good); `run` carries the step out in one frame and returns a message when
/// it cannot (empty on success).
struct PlayStepHandler {
    std::function<std::string(const std::vector<std::string>& words)> check;
    std::function<std::string(const std::vector<std::string>& words)> run;
};
using PlayStepTable = std::map<std::string, PlayStepHandler>;

struct PlayScript {
    std::string file;  ///< as named on the command line; messages start with it
    std::vector<PlayStep> steps;

    /// Whether any step takes a picture (a headless run then draws off screen).
    bool TakesPictures() const;
};

/// A line that cannot be read, or a step that cannot be carried out. what() is
/// "FILE:LINE: message".
class PlayScriptError : public std::runtime_error {
public:
    PlayScriptError(const std::string& file, int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

/// Reads a script from its text. Throws PlayScriptError at the first bad line.
PlayScript ParsePlayScript(std::string_view text, const std::string& file, const PlayStepTable& extra = {});
/// Reads a script file; a file that cannot be read throws with line 0 ("FILE: ...").
PlayScript LoadPlayScript(const std::string& path, const PlayStepTable& extra = {});

/// The reference screen the targets are written in.
inline constexpr Vec2 kPlayScreen{1080.0f, 1920.0f};

}  // namespace engine
