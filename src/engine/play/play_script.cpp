/*
 * Turns the text of a play script into a list of PlaySteps. LoadPlayScript reads the file and
 * hands its text to ParsePlayScript, which cuts it into lines, splits each into words and gives
 * each non-blank one to ParseLine. ParseLine chooses by the verb and takes the arguments through a
 * LineReader, whose checks throw a PlayScriptError with file and line. The first error ends the
 * parse, so a caller gets a complete script or none. Nothing is carried from one line to the next
 * but the line number.
 */
#include "engine/play/play_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

/// A word of a line; `quoted` when it was written in double quotes.
struct Word {
    std::string text;
    // Kept because the parser treats a quoted word differently: "540" in quotes is a text to look
    // for, while a bare 540 is a coordinate or a frame count.
    bool quoted = false;
};

/// Splits a line into words: runs of non-blanks, or "quoted texts" (\" and \\ inside
/// them stand for " and \). A # outside quotes at the start of a word ends the line.
std::vector<Word> SplitWords(std::string_view line, std::string& error) {
    // A failure returns no words, just as a blank line does, so the caller has to look at `error`
    // before it looks at the words.
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The cast matters for UTF-8 text: std::isspace is undefined for the negative values that
        // bytes above 127 have where char is signed.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Reached only where a word begins, so "wait 30 # pause" gives two words, while the # in
        // "dump a#b.json" stays part of the name.
        if (c == '#') break;
        Word w;
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Any other backslash is kept as it stands, so "shots\one" needs no doubling. The
                // bounds check keeps a backslash at the very end of the line from reading past it.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                w.text += q;
            }
            if (!closed) {
                error = "a quoted text is not closed (a \" is missing)";
                return {};
            }
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                error = "a quoted text must be followed by a space";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w.text += line[i++];
        }
        // An empty "" is pushed as well and counts as a word; Target and File refuse it later with
        // their own messages.
        words.push_back(std::move(w));
    }
    return words;
}

// The whole text must be a number: "12px" fails although from_chars reads the 12, and `out` may
// already be written then, so it counts only on true. from_chars takes no leading plus, hence the
// skip, but does read "inf" and "nan", which isfinite turns away.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* begin = s.data();
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Takes no plus sign and no fraction: "2.5" stops at the dot and fails. A number too large for int
// comes back as an error from from_chars, not as a wrapped value.
bool ParseWhole(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

/// The longest a step may last: an hour of frames.
constexpr int kMaxFrames = 60 * 60 * 60;

// One line's words with checks that fail in the line's name. It needs at least one word, since
// verb() reads the first and count() subtracts it. The file name is held by reference, so a reader
// must not outlive the string it was given.
class LineReader {
public:
    LineReader(const std::string& file, int line, std::vector<Word> words)
        : file_(file), line_(line), words_(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& message) const { throw PlayScriptError(file_, line_, message); }

    const std::string& verb() const { return words_[0].text; }
    bool verbQuoted() const { return words_[0].quoted; }
    size_t count() const { return words_.size() - 1; }  ///< words after the verb
    // Counts from the word after the verb and checks no range: for "tap 540 960", at(0) is 540 and
    // at(2) lies past the end. Callers compare with count() first.
    const Word& at(size_t i) const { return words_[i + 1]; }

    void WantCount(size_t min, size_t max, const char* usage) const {
        if (count() < min || count() > max) Fail(verb() + " wants: " + usage);
    }

    int Frames(size_t i, int min, const char* what) const {
        int n = 0;
        if (at(i).quoted || !ParseWhole(at(i).text, n) || n < min || n > kMaxFrames)
            Fail(what + std::string(" must be a whole number of frames from ") + std::to_string(min) + " to " +
                 std::to_string(kMaxFrames) + ", not '" + at(i).text + "'");
        return n;
    }

    /// A point of the reference screen from words i and i + 1.
    Vec2 Point(size_t i) const {
        // Both words must exist before the call. The edges belong to the screen, so 0 0 and 1080
        // 1920 pass.
        double x = 0, y = 0;
        if (at(i).quoted || at(i + 1).quoted || !ParseNumber(at(i).text, x) || !ParseNumber(at(i + 1).text, y))
            Fail("'" + at(i).text + " " + at(i + 1).text + "' is not a point X Y (numbers)");
        if (x < 0 || y < 0 || x > kPlayScreen.x || y > kPlayScreen.y)
            Fail("the point " + at(i).text + " " + at(i + 1).text + " lies outside the 1080 x 1920 screen");
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    /// A target starting at word i; sets `used` to the words it took (1 or 2).
    PlayTarget Target(size_t i, size_t& used) const {
        if (i >= count()) Fail(verb() + " wants a target: X Y or a \"quoted text\"");
        PlayTarget t;
        if (at(i).quoted) {
            if (at(i).text.empty()) Fail("an empty \"\" matches nothing; write the element's name or text");
            t.byText = true;
            t.text = at(i).text;
            used = 1;
            return t;
        }
        double x = 0;
        // The number is parsed here only to choose the message; Point reads it again. "tap Play"
        // is told to use quotes and "tap 540" to add a Y. That second check must come before
        // Point, which reads word i + 1 without looking at the count.
        if (!ParseNumber(at(i).text, x))
            Fail("'" + at(i).text + "' is not a target: write X Y, or put a text in quotes");
        if (i + 1 >= count()) Fail("the point " + at(i).text + " wants a Y as well: X Y");
        t.point = Point(i);
        used = 2;
        return t;
    }

    const std::string& File(size_t i) const {
        if (at(i).text.empty()) Fail(verb() + " wants a file name");
        return at(i).text;
    }

private:
    const std::string& file_;
    int line_;
    std::vector<Word> words_;
};

void ParseTargetStep(const LineReader& r, PlayStep& s, int defaultFrames, int minFrames, bool framesAllowed,
                     const char* usage) {
    if (r.count() == 0) r.Fail(r.verb() + " wants: " + usage);
    size_t used = 0;
    s.target = r.Target(0, used);
    s.frames = defaultFrames;
    // `used` is also the index of the word after the target. "tap 540 960 5" has three words and a
    // target of two, so word 2 holds the frames; with "Play" as the target they are word 1. Any
    // other surplus gets the usage message.
    if (r.count() == used + 1 && framesAllowed) s.frames = r.Frames(used, minFrames, "the frames");
    else if (r.count() != used) r.Fail(r.verb() + " wants: " + usage);
}

void ParseKey(const LineReader& r, PlayStep& s) {
    if (r.count() == 0) r.Fail("key wants: NAME [FRAMES], e.g. key Space or key \"Left Shift\" 30");
    // A name of several words ("Keypad Enter") may go unquoted; a last whole number is
    // the frames when what stands before it is a key ("key Keypad 5" is the key itself).
    std::vector<std::string> parts;
    for (size_t i = 0; i < r.count(); ++i) parts.push_back(r.at(i).text);
    auto join = [&](size_t n) {
        std::string name;
        for (size_t i = 0; i < n; ++i) name += (i ? " " : "") + parts[i];
        return name;
    };
    // Writes straight into the step, setting both codes on each call, so a second try leaves
    // nothing of a failed first one. The keycode is looked up only when the name has no scancode.
    auto resolve = [&](const std::string& name) {
        s.scancode = SDL_GetScancodeFromName(name.c_str());
        s.keycode = s.scancode == SDL_SCANCODE_UNKNOWN ? SDL_GetKeyFromName(name.c_str()) : SDLK_UNKNOWN;
        return s.scancode != SDL_SCANCODE_UNKNOWN || s.keycode != SDLK_UNKNOWN;
    };
    int n = 0;
    // "key Left Shift 30" tries "Left Shift" first, finds it and holds it for 30 frames. "key 5"
    // has a single part, so the 5 is the key. Quoting the last word also keeps it in the name.
    bool lastIsFrames = parts.size() >= 2 && !r.at(parts.size() - 1).quoted && ParseWhole(parts.back(), n);
    if (lastIsFrames && resolve(join(parts.size() - 1))) {
        s.keyName = join(parts.size() - 1);
        // Frames checks the range that ParseWhole did not, so "key Space 0" fails here instead of
        // being tried as a key named "Space 0".
        s.frames = r.Frames(parts.size() - 1, 1, "the frames held");
        return;
    }
    s.keyName = join(parts.size());
    s.frames = 1;
    if (!resolve(s.keyName))
        r.Fail("unknown key '" + s.keyName + "' (SDL key names: A, Space, Return, Escape, Left, F5, \"Left Shift\")");
}

// Needs at least one word; ParsePlayScript passes no blank lines. Each branch checks its word
// count before it reads words by index.
PlayStep ParseLine(const std::string& file, int lineNo, std::vector<Word> words, const PlayStepTable& extra) {
    LineReader r(file, lineNo, std::move(words));
    PlayStep s;
    s.line = lineNo;
    s.verb = r.verb();
    const std::string& v = s.verb;
    if (r.verbQuoted()) r.Fail("a line starts with a step name, not a quoted text");

    if (v == "wait") {
        r.WantCount(1, 1, "FRAMES or SECONDSs, e.g. wait 30 or wait 2.5s");
        const std::string& arg = r.at(0).text;
        // The final s decides the unit: "2.5s" is parsed as 2.5 seconds, "30" as frames. The upper
        // limit is the same for both, as kMaxFrames / 60 is 3600 seconds.
        if (!arg.empty() && arg.back() == 's') {
            double sec = 0;
            if (!ParseNumber(arg.substr(0, arg.size() - 1), sec) || sec <= 0 || sec > kMaxFrames / 60.0)
                r.Fail("'" + arg + "' is not a number of seconds above 0 and at most 3600, e.g. 2.5s");
            s.kind = PlayStepKind::WaitSeconds;
            // Stays in seconds under a kind of its own, unlike the limit of wait-for, which is
            // turned into frames.
            s.seconds = sec;
        } else {
            s.kind = PlayStepKind::Wait;
            s.frames = r.Frames(0, 1, "wait");
        }
    } else if (v == "wait-for") {
        s.kind = PlayStepKind::WaitFor;
        if (r.count() == 0) r.Fail("wait-for wants: TARGET [FRAMES or SECONDSs]");
        size_t used = 0;
        s.target = r.Target(0, used);
        s.frames = 60 * 60;  // a minute
        if (r.count() == used + 1) {
            const std::string& arg = r.at(used).text;
            double sec = 0;
            if (!arg.empty() && arg.back() == 's') {
                if (!ParseNumber(arg.substr(0, arg.size() - 1), sec) || sec <= 0 || sec > kMaxFrames / 60.0)
                    r.Fail("'" + arg + "' is not a number of seconds above 0 and at most 3600, e.g. 30s");
                // Counted at 60 frames a second, so 2.5s becomes 150. A tiny limit such as 0.001s
                // rounds to 0 and is raised to one frame. The limit lives in `frames`; `seconds`
                // stays 0.
                s.frames = std::max(1, static_cast<int>(std::lround(sec * 60.0)));
            } else {
                s.frames = r.Frames(used, 1, "the longest wait");
            }
        } else if (r.count() != used) {
            r.Fail("wait-for wants: TARGET [FRAMES or SECONDSs]");
        }
    } else if (v == "tap") {
        s.kind = PlayStepKind::Tap;
        ParseTargetStep(r, s, 1, 1, true, "TARGET [FRAMES], e.g. tap 540 960 or tap \"TabArmy\"");
    } else if (v == "hold") {
        // The same kind as tap, differing only in the default of 60 frames; `verb` still tells
        // which one was written.
        s.kind = PlayStepKind::Tap;
        ParseTargetStep(r, s, 60, 1, true, "TARGET [FRAMES], e.g. hold \"BtUpgrade\" 90");
    } else if (v == "press") {
        s.kind = PlayStepKind::Press;
        ParseTargetStep(r, s, 1, 1, true, "TARGET [FRAMES]");
    } else if (v == "release") {
        s.kind = PlayStepKind::Release;
        ParseTargetStep(r, s, 1, 1, true, "TARGET [FRAMES]");
    } else if (v == "drag") {
        s.kind = PlayStepKind::Drag;
        // The exact count has to come first, because the two points and the frames below read
        // words 0 to 4 unchecked.
        r.WantCount(5, 5, "X1 Y1 X2 Y2 FRAMES, e.g. drag 540 1200 540 600 20");
        s.from = r.Point(0);
        s.to = r.Point(2);
        s.frames = r.Frames(4, 1, "the frames of the drag");
    } else if (v == "key") {
        s.kind = PlayStepKind::Key;
        ParseKey(r, s);
    } else if (v == "screenshot" || v == "dump") {
        s.kind = v == "dump" ? PlayStepKind::Dump : PlayStepKind::Screenshot;
        r.WantCount(1, 1, "FILE (a name with spaces goes in quotes)");
        s.file = r.File(0);
    } else if (v == "expect" || v == "expect-not") {
        s.kind = v == "expect" ? PlayStepKind::Expect : PlayStepKind::ExpectNot;
        size_t used = 0;
        s.target = r.Target(0, used);
        if (r.count() != used) r.Fail(v + " wants one target: X Y or a \"quoted text\"");
    } else if (auto it = extra.find(v); it != extra.end()) {
        // Looked up after the built-in verbs, so a table entry named "wait" would never be
        // reached.
        s.kind = PlayStepKind::Custom;
        for (size_t i = 0; i < r.count(); ++i) s.words.push_back(r.at(i).text);
        // A handler may leave `check` empty, and then its words are accepted as they are. `run` is
        // not called while the script is read.
        if (it->second.check) {
            std::string why = it->second.check(s.words);
            if (!why.empty()) r.Fail(why);
        }
    } else {
        std::string known = "wait, wait-for, tap, hold, press, release, drag, key, screenshot, dump, expect, expect-not";
        for (const auto& [name, handler] : extra) known += ", " + name;
        r.Fail("unknown step '" + v + "' (steps: " + known + ")");
    }
    return s;
}

// A stream drops trailing zeros, giving "540" where std::to_string would give "540.000000".
std::string FormatPoint(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::string PlayTarget::Describe() const {
    if (byText) return "\"" + text + "\"";
    return FormatPoint(point.x) + " " + FormatPoint(point.y);
}

bool PlayScript::TakesPictures() const {
    return std::any_of(steps.begin(), steps.end(), [](const PlayStep& s) { return s.kind == PlayStepKind::Screenshot; });
}

// A line of 0 stands for the file as a whole and is left out of the message: "a.txt:12: ..."
// against "a.txt: ...".
PlayScriptError::PlayScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message),
      line_(line) {}

PlayScript ParsePlayScript(std::string_view text, const std::string& file, const PlayStepTable& extra) {
    PlayScript script;
    script.file = file;
    int lineNo = 0;
    size_t start = 0;
    // `<=` lets an empty text, or the empty rest after a final newline, pass once as a blank line;
    // the break below then ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNo;
        std::string error;
        std::vector<Word> words = SplitWords(line, error);
        // Must come before the test for no words, or a line with an unclosed quote would be
        // skipped like a blank one.
        if (!error.empty()) throw PlayScriptError(file, lineNo, error);
        if (!words.empty()) script.steps.push_back(ParseLine(file, lineNo, std::move(words), extra));
        if (end == text.size()) break;
        start = end + 1;
    }
    return script;
}

PlayScript LoadPlayScript(const std::string& path, const PlayStepTable& extra) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PlayScriptError(path, 0, "cannot open the script");
    std::ostringstream text;
    // Inserting an empty file sets the fail bit of `text`, not the bad bit of `in`, so an empty
    // file gives a script without steps and no error.
    text << in.rdbuf();
    if (in.bad()) throw PlayScriptError(path, 0, "cannot read the script");
    return ParsePlayScript(text.str(), path, extra);
}

}  // namespace engine
