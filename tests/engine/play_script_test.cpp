// Reading play scripts: every step form, and the line a bad step is reported on.

#include <gtest/gtest.h>

#include <string>

#include "engine/play/play_script.h"

using engine::ParsePlayScript;
using engine::PlayScriptError;
using engine::PlayStepKind;

namespace {

/// The message of the error a script throws, or "" when it reads.
std::string ErrorOf(const std::string& text, const engine::PlayStepTable& extra = {}) {
    // The parsed script is thrown away, since only the message matters. Just PlayScriptError is
    // caught here, so an exception of another type leaves this helper and fails the calling test.
    try {
        ParsePlayScript(text, "s.txt", extra);
    } catch (const PlayScriptError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(PlayScript, ReadsEveryStepFormWithItsLine) {
    const std::string text =
        "# a comment\n"
        "\n"
        "wait 30\n"
        "wait 2.5s   # game seconds\n"
        "tap 540 960\n"
        "tap \"tabARMY\" 4\n"
        "hold \"BtUpgrade\"\n"
        "press 10.5 20\n"
        "release \"say \\\"hi\\\"\"\r\n"
        "drag 540 1200 540 600 20\n"
        "key Space\n"
        "key Keypad Enter 3\n"
        "key \"Left Shift\" 2\n"
        "screenshot \"my shot.png\"\n"
        "dump home.json\n"
        "expect \"Pages\"\n"
        "expect-not 0 0\n"
        "wait-for \"BtFight\" 2s\n";
    const engine::PlayScript s = ParsePlayScript(text, "s.txt");
    // This must be an ASSERT, because the checks below index up to st[15] and would read past the
    // end of a shorter list.
    ASSERT_EQ(s.steps.size(), 16u);
    const auto& st = s.steps;
    EXPECT_EQ(st[0].line, 3);
    EXPECT_EQ(st[0].kind, PlayStepKind::Wait);
    EXPECT_EQ(st[0].frames, 30);
    // A wait with an "s" suffix keeps its length in seconds and has a kind of its own, while a
    // bare number such as 30 is a count of frames.
    EXPECT_EQ(st[1].kind, PlayStepKind::WaitSeconds);
    EXPECT_DOUBLE_EQ(st[1].seconds, 2.5);
    EXPECT_EQ(st[2].kind, PlayStepKind::Tap);
    EXPECT_FALSE(st[2].target.byText);
    EXPECT_EQ(st[2].target.point, (engine::Vec2{540, 960}));
    EXPECT_EQ(st[2].frames, 1);
    EXPECT_TRUE(st[3].target.byText);
    EXPECT_EQ(st[3].target.text, "tabARMY");
    EXPECT_EQ(st[3].frames, 4);
    EXPECT_EQ(st[4].kind, PlayStepKind::Tap);  // a hold is a long tap
    // With no count given, a hold lasts 60 frames where a plain tap lasts 1.
    EXPECT_EQ(st[4].frames, 60);
    EXPECT_EQ(st[5].kind, PlayStepKind::Press);
    EXPECT_EQ(st[5].target.point, (engine::Vec2{10.5f, 20}));
    EXPECT_EQ(st[6].kind, PlayStepKind::Release);
    // The script's line ends in \r\n, so this also checks that the carriage return does not upset
    // the reading of the closing quote. Inside the quotes, \" stands for a plain quote mark.
    EXPECT_EQ(st[6].target.text, "say \"hi\"");
    EXPECT_EQ(st[7].kind, PlayStepKind::Drag);
    EXPECT_EQ(st[7].from, (engine::Vec2{540, 1200}));
    EXPECT_EQ(st[7].to, (engine::Vec2{540, 600}));
    EXPECT_EQ(st[7].frames, 20);
    EXPECT_EQ(st[8].scancode, SDL_SCANCODE_SPACE);
    EXPECT_EQ(st[8].frames, 1);
    // A key name may hold a space without being quoted: "Keypad Enter 3" splits into the name
    // "Keypad Enter" and 3 frames.
    EXPECT_EQ(st[9].scancode, SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(st[9].frames, 3);
    EXPECT_EQ(st[10].scancode, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(st[10].frames, 2);
    EXPECT_EQ(st[11].kind, PlayStepKind::Screenshot);
    EXPECT_EQ(st[11].file, "my shot.png");
    EXPECT_EQ(st[12].kind, PlayStepKind::Dump);
    EXPECT_EQ(st[13].kind, PlayStepKind::Expect);
    EXPECT_EQ(st[14].kind, PlayStepKind::ExpectNot);
    EXPECT_EQ(st[15].kind, PlayStepKind::WaitFor);
    // Unlike wait, wait-for turns its seconds into frames at 60 a second, so 2s becomes 120.
    EXPECT_EQ(st[15].frames, 120);
    EXPECT_EQ(st[15].line, 18);
    EXPECT_TRUE(s.TakesPictures());
}

// A final number is ambiguous. "Keypad 5" as a whole names a key, so the 5 stays in the name and
// frames falls back to 1; "5 10" names none, so 10 is the frame count.
TEST(PlayScript, KeyNameEndingInADigitIsTheKeyNotItsFrames) {
    const engine::PlayScript s = ParsePlayScript("key Keypad 5\nkey 5\nkey 5 10\n", "s.txt");
    EXPECT_EQ(s.steps[0].scancode, SDL_SCANCODE_KP_5);
    EXPECT_EQ(s.steps[0].frames, 1);
    EXPECT_EQ(s.steps[1].scancode, SDL_SCANCODE_5);
    EXPECT_EQ(s.steps[2].scancode, SDL_SCANCODE_5);
    EXPECT_EQ(s.steps[2].frames, 10);
}

TEST(PlayScript, BadLinesNameTheirLineAndTheFault) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each second string is only a fragment that the message must contain, so the rest of the
    // wording can change freely. The last row is unknown because no table of extra steps is
    // passed, though the next test makes the same line valid.
    const Case cases[] = {
        {"tapp 1 2", "unknown step 'tapp'"},
        {"wait", "wait wants"},
        {"wait 0", "from 1"},
        {"wait -3", "frames"},
        {"wait 1.5", "frames"},
        {"wait 0s", "seconds above 0"},
        {"wait xs", "seconds"},
        {"tap", "tap wants"},
        {"tap Play", "'Play' is not a target"},
        {"tap 540", "wants a Y"},
        {"tap 540 960 1 2", "tap wants"},
        {"tap 1200 100", "outside the 1080 x 1920 screen"},
        {"tap 100 -1", "outside"},
        {"tap \"\"", "empty"},
        {"tap \"Play", "not closed"},
        {"tap \"Play\"x", "followed by a space"},
        {"hold \"A\" 0", "from 1"},
        {"drag 0 0 10 10", "drag wants"},
        {"drag 0 0 10 10 0", "from 1"},
        {"key", "key wants"},
        {"key Spaec", "unknown key 'Spaec'"},
        {"key Space 0", "from 1"},
        {"screenshot", "FILE"},
        {"dump a.json b.json", "FILE"},
        {"expect", "wants a target"},
        {"expect \"A\" \"B\"", "one target"},
        {"wait-for \"A\" 0s", "seconds above 0"},
        {"\"tap\" 1 2", "starts with a step name"},
        {"give gold 5", "unknown step 'give'"},
    };
    for (const Case& c : cases) {
        // Two good lines first: the fault is reported on line 3.
        const std::string error = ErrorOf(std::string("# start\nwait 1\n") + c.line + "\nwait 1\n");
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix check. A bad line that reads without error gives "", which fails here too.
        EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(PlayScript, ProgramStepsAreCheckedWhileReading) {
    engine::PlayStepTable extra;
    std::vector<std::string> seen;
    // The check receives the words after the verb, without the verb itself. An empty return
    // accepts the step; other text becomes the error, with file and line put in front. It writes
    // to seen by reference, so seen has to outlive each parse that uses this table.
    extra["give"] = {[&](const std::vector<std::string>& w) {
                         seen = w;
                         return w.size() == 2 ? std::string() : std::string("give wants two words");
                     },
                     nullptr};
    const engine::PlayScript s = ParsePlayScript("give gold 5\n", "s.txt", extra);
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].kind, PlayStepKind::Custom);
    EXPECT_EQ(s.steps[0].verb, "give");
    // Compare seen before the next parse: reading "give gold" below overwrites it with the single
    // word "gold".
    EXPECT_EQ(seen, (std::vector<std::string>{"gold", "5"}));
    EXPECT_EQ(ErrorOf("wait 1\ngive gold\n", extra), "s.txt:2: give wants two words");
    // The program's verbs are named among the known steps.
    EXPECT_NE(ErrorOf("gvie gold 5\n", extra).find("give"), std::string::npos);
}

TEST(PlayScript, AMissingFileIsNamed) {
    try {
        engine::LoadPlayScript("/nonexistent/wavehold/script.txt");
        // Reached only if loading did not throw; without it, a load that wrongly succeeded would
        // pass the test unnoticed.
        FAIL() << "a missing script read";
    } catch (const PlayScriptError& e) {
        // The whole message is compared: path and reason, with no line number, unlike the errors
        // for a bad step.
        EXPECT_EQ(std::string(e.what()), "/nonexistent/wavehold/script.txt: cannot open the script");
    }
}
