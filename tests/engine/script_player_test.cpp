// Playing scripts on a live interface: which element a target finds, taps and drags
// arriving through the event system, keys, waits, checks and the dump.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/play/play_targets.h"
#include "engine/play/script_player.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/test_world.h"

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::PlayTargets;
using engine::Vec2;

namespace {

/// Counts the drag events it hears.
class DragCounter : public engine::Behaviour, public engine::IDragHandler {
public:
    // The position is kept as the event gives it, in screen pixels with y up, not in the reference
    // units scripts are written in.
    void OnDrag(engine::PointerEventData& e) override {
        ++drags;
        last = e.position;
    }
    int drags = 0;
    Vec2 last;
};

/// Remembers whether a key went down while it watched.
class KeyWatcher : public engine::Behaviour {
public:
    // Storing the frame number of a press lets a test measure the gap between two presses. The
    // held count includes the frame on which the key goes down.
    void Update() override {
        if (engine::Input::GetKeyDown(SDL_SCANCODE_SPACE)) downs.push_back(engine::Time::frameCount());
        if (engine::Input::GetKey(SDL_SCANCODE_SPACE)) ++heldFrames;
    }
    std::vector<int64_t> downs;
    int heldFrames = 0;
};

// Builds small interfaces, plays script text against them and records which buttons were clicked.
// Elements must exist before Play is called, since it runs the frames itself and returns only when
// the script has ended or the limit is reached.
class ScriptPlayerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Half the reference size: targets are written in 1080 x 1920 and must scale.
        Canvas::SetScreenSize({540, 960});
    }
    void TearDown() override {
        // As a member the player would otherwise live until the fixture is destroyed, after the
        // world has been torn down. The screen size is static state, so it is put back for the
        // tests that follow.
        player_.reset();
        Canvas::SetScreenSize({1080, 1920});
        TestWorld::TearDown();
    }

    // A canvas with a higher `order` lies above one with a lower order, whichever was created
    // first. It carries no graphic of its own, so a bare spot on it counts as empty screen.
    static GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        o->AddComponent<engine::RectTransform>()->Stretch();
        return o;
    }
    /// An element placed by its top-left corner in reference units (y down), as a
    /// script measures it.
    static GameObject* Element(GameObject* parent, const std::string& name, engine::Rect topLeft) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With anchors and pivot at the bottom-left, anchoredPosition is the element's lower-left
        // corner with y up. A top of 1500 and a height of 200 give 1920 - 1500 - 200 = 220. The
        // result matches reference screen coordinates only if the parent's own lower-left corner
        // is at the screen's.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {topLeft.x, 1920.0f - topLeft.y - topLeft.h};
        rt->sizeDelta = {topLeft.w, topLeft.h};
        // The image gives the pointer something to hit, which taps, drags and position checks
        // depend on.
        o->AddComponent<engine::Image>();
        return o;
    }
    // Clicks are recorded under the object's name, never its label. The listener keeps `this`, so
    // the button must not be clicked after the fixture is gone. An empty label creates no child,
    // which changes what a dump lists.
    Button* MakeButton(GameObject* parent, const std::string& name, engine::Rect topLeft, const std::string& label = "") {
        GameObject* o = Element(parent, name, topLeft);
        auto* b = o->AddComponent<Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        if (!label.empty()) {
            GameObject* t = GameObject::Create("Label", o);
            t->AddComponent<engine::RectTransform>()->Stretch();
            auto* text = t->AddComponent<engine::Text>();
            text->text = label;
            // Keeps the label from taking the pointer, so a press on the text hits the button's
            // image beneath it.
            text->raycastTarget = false;
        }
        return b;
    }

    /// Plays `text` until it finishes or fails (at most `limit` frames); the error.
    std::string Play(const std::string& text, int limit = 2000) {
        // Without this a second Play in the same test would find the quit still requested and run
        // no frames.
        engine::FrameLoop::Reset();  // the quit the last script asked for
        player_ = std::make_unique<engine::ScriptPlayer>(engine::ParsePlayScript(text, "t.txt"));
        player_->Start();
        // The player requests a quit when it finishes or fails, which ends the loop before the
        // limit.
        for (int i = 0; i < limit && !engine::FrameLoop::quitRequested(); ++i) Frames(1);
        // An empty string means success. If the limit ended the loop first, Finish reports the
        // step that was still running as the error.
        return player_->Finish();
    }

    // Names in click order. Play does not clear the list, so several scripts in one test add to
    // the same record.
    std::vector<std::string> clicks;
    std::unique_ptr<engine::ScriptPlayer> player_;
};

TEST_F(ScriptPlayerTest, TopmostInteractableMatchWinsIgnoringCase) {
    GameObject* low = MakeCanvas("Low", 10);
    GameObject* high = MakeCanvas("High", 20);
    MakeButton(low, "Play", {0, 0, 200, 200});
    MakeButton(low, "Other", {300, 0, 200, 200}, "PLAY");  // shown text, later child: over "Play"
    Button* disabled = MakeButton(high, "play", {600, 0, 200, 200});
    // Switched off on the button itself, while the next one is blocked by a CanvasGroup on its
    // parent; both must lose to an interactable match on the lower canvas.
    disabled->interactable = false;
    GameObject* group = Element(high, "Group", {0, 400, 1080, 400});
    group->AddComponent<engine::CanvasGroup>()->interactable = false;
    MakeButton(group, "Play", {0, 0, 200, 200});  // on top, but its group is not interactable

    std::vector<engine::PlayElement> all = PlayTargets::Collect();
    auto hit = PlayTargets::Find(all, "pLaY");
    ASSERT_TRUE(hit);
    // The label of "Other" shows PLAY: the topmost interactable match, under "High".
    EXPECT_EQ(hit->path, "Low/Other/Label");
    // The label has no Button of its own; it counts as interactable through the one on its parent.
    EXPECT_TRUE(hit->interactable);

    // With nothing interactable left the topmost match of all is taken.
    low->SetActive(false);
    // The list reflects the moment it was collected, so it has to be gathered again after the
    // canvas is switched off.
    all = PlayTargets::Collect();
    hit = PlayTargets::Find(all, "PLAY");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->path, "High/Group/Play");
    EXPECT_FALSE(hit->interactable);
    EXPECT_FALSE(PlayTargets::Find(all, "Pla"));  // whole names only
}

TEST_F(ScriptPlayerTest, TapsReachButtonsThroughTheEventSystem) {
    GameObject* ui = MakeCanvas("Ui", 0);
    MakeButton(ui, "BtFight", {100, 1500, 400, 200}, "Fight");
    MakeButton(ui, "BtShop", {600, 1500, 400, 200});
    // "fight" matches the label's text, as the button itself is named BtFight. The point 800, 1600
    // is the centre of BtShop, which spans 600 to 1000 and 1500 to 1700. Holding for 10 frames
    // still ends in a click, hence BtShop twice.
    EXPECT_EQ(Play("tap \"fight\"\ntap 800 1600\nhold \"BtShop\" 10\nwait 2\n"), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtFight", "BtShop", "BtShop"}));
    EXPECT_TRUE(player_->finished());
}

TEST_F(ScriptPlayerTest, APressHeldOverTheNextStepsIsReleasedWhereTheScriptSays) {
    GameObject* ui = MakeCanvas("Ui", 0);
    MakeButton(ui, "A", {0, 0, 400, 400});
    MakeButton(ui, "B", {600, 0, 400, 400});
    // Pressed on A, released on B: no click anywhere, as for a finger sliding off.
    EXPECT_EQ(Play("press \"A\"\nwait 5\nrelease \"B\"\npress \"B\" 3\nrelease \"B\"\n"), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));

    EXPECT_EQ(Play("release \"A\"\n"), "t.txt:1: no pointer is down to release; press first");
    EXPECT_EQ(Play("press \"A\"\ntap \"B\"\n"), "t.txt:2: the pointer is still down from line 1; release it first");
}

TEST_F(ScriptPlayerTest, DragSlidesTheWholeWayInTheReferenceScreen) {
    GameObject* ui = MakeCanvas("Ui", 0);
    GameObject* pad = Element(ui, "Pad", {0, 0, 1080, 1920});
    auto* counter = pad->AddComponent<DragCounter>();
    EXPECT_EQ(Play("drag 540 1600 540 400 12\n"), "");
    // Only a lower bound is checked, so the test does not depend on each of the 12 frames raising
    // a drag event.
    EXPECT_GT(counter->drags, 5);
    // Reference (540, 400), top-left origin, is screen (270, 760) on a 540 x 960 screen, y up.
    EXPECT_NEAR(counter->last.x, 270.0f, 0.01f);
    // Halving the reference size gives x = 540 / 2 = 270, and flipping y gives (1920 - 400) / 2 =
    // 760.
    EXPECT_NEAR(counter->last.y, 760.0f, 0.01f);
}

TEST_F(ScriptPlayerTest, KeysAreHeldTheirFramesAndWaitsCountGameTime) {
    auto* watcher = GameObject::Create("Keys")->AddComponent<KeyWatcher>();
    engine::Time::SetTimeScale(0.5f);  // 2 s of game time are 240 frames
    EXPECT_EQ(Play("key Space 4\nwait 2s\nkey Space\n"), "");
    ASSERT_EQ(watcher->downs.size(), 2u);
    // Four frames from the first key step and one from the second, which names no length.
    EXPECT_EQ(watcher->heldFrames, 5);
    const int64_t between = watcher->downs[1] - watcher->downs[0];
    // The gap runs from press to press, so it holds the 4 held frames plus the wait: 2 s at half
    // speed is 4 s of real time, 240 frames at 60 a second. Two more frames are allowed for
    // passing from step to step.
    EXPECT_GE(between, 4 + 240);
    EXPECT_LE(between, 4 + 240 + 2);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScriptPlayerTest, FailedStepsStopTheScriptAtTheirLine) {
    GameObject* ui = MakeCanvas("Ui", 0);
    MakeButton(ui, "TabArmy", {0, 0, 200, 200});
    MakeButton(ui, "Later", {300, 0, 200, 200});

    // The name is misspelt on purpose, so the lookup fails and the error can suggest the real one.
    const std::string miss = Play("wait 2\ntap \"TabAmry\"\ntap \"Later\"\n");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check; the message goes on with the suggestion.
    EXPECT_EQ(miss.rfind("t.txt:2: no active element is named or shows \"TabAmry\"", 0), 0u) << miss;
    EXPECT_NE(miss.find("\"TabArmy\""), std::string::npos) << "the near name is offered: " << miss;
    EXPECT_TRUE(clicks.empty()) << "a step after the failure ran";
    EXPECT_TRUE(engine::FrameLoop::quitRequested());

    struct Case {
        const char* script;
        const char* error;
    };
    // An empty error means the script must pass. The point 100, 100 lies inside TabArmy, while
    // 1000, 1900 lies on bare canvas. The leading wait in the third script shows that the error
    // carries the line of the failing step, not the first line.
    const Case cases[] = {
        {"expect \"TabArmy\"\nexpect-not \"Nothing\"\nexpect 100 100\nexpect-not 1000 1900\n", ""},
        {"expect \"Nothing\"\n", "t.txt:1: expected an active element named or showing \"Nothing\""},
        {"wait 1\nexpect-not \"tabarmy\"\n", "t.txt:2: expected no active element named or showing \"tabarmy\""},
        {"expect 1000 1900\n", "t.txt:1: expected something on the screen at 1000 1900"},
        {"wait-for \"Nothing\" 5\n", "t.txt:1: nothing named or showing \"Nothing\" became active within 5 frames"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), c.error) << c.script;
    }
    // A script cut short by the frame limit fails at the step it was on.
    EXPECT_EQ(Play("wait 1\nwait 100\n", 20), "t.txt:2: the run ended before this step was done (--frames, or the game quit)");
}

TEST_F(ScriptPlayerTest, WaitForReturnsOnceTheElementShows) {
    GameObject* ui = MakeCanvas("Ui", 0);
    Button* later = MakeButton(ui, "Later", {0, 0, 200, 200});
    later->gameObject().SetActive(false);
    // The switch sits on a separate object that stays active, so it can turn on the button while
    // that is still inactive.
    GameObject* timer = GameObject::Create("Timer");
    struct ShowAt : engine::Behaviour {
        GameObject* target = nullptr;
        int64_t at = 0;
        void Update() override {
            // Compares with the absolute frame number, so the player must already be running when
            // frame 40 comes and the count must start low in each test.
            if (engine::Time::frameCount() == at) target->SetActive(true);
        }
    };
    auto* show = timer->AddComponent<ShowAt>();
    show->target = &later->gameObject();
    show->at = 40;
    EXPECT_EQ(Play("wait-for \"Later\" 2s\ntap \"Later\"\n"), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Later"}));
    // The 2 s allowed would be 120 frames. Staying under 50 shows that the wait ended soon after
    // frame 40 rather than running out.
    EXPECT_LT(engine::Time::frameCount(), 50);
}

TEST_F(ScriptPlayerTest, DumpListsActiveElementsInScriptUnits) {
    GameObject* ui = MakeCanvas("Ui", 30);
    MakeButton(ui, "BtFight", {100, 1500, 400, 200}, "Fight");
    Element(ui, "Hidden", {0, 0, 10, 10})->SetActive(false);
    const auto path = std::filesystem::temp_directory_path() / "wavehold-play-dump-test.json";
    // The path is quoted so that a temporary folder with spaces stays one word. The assertion
    // stops the test here on failure, since the lines below read the file.
    ASSERT_EQ(Play("dump \"" + path.string() + "\"\n"), "");
    std::ifstream in(path);
    const nlohmann::json list = nlohmann::json::parse(in);
    std::filesystem::remove(path);
    ASSERT_EQ(list.size(), 3u);  // the canvas, the button and its label; nothing inactive
    // Parents come before their children in the list: 0 is the canvas, 1 the button and 2 its
    // label.
    const nlohmann::json& bt = list[1];
    EXPECT_EQ(bt["path"], "Ui/BtFight");
    EXPECT_EQ(bt["name"], "BtFight");
    // The caption belongs to the label's own entry, so the button's text is empty.
    EXPECT_EQ(bt["text"], "");
    // The same numbers the button was built with, although the screen is half that size: the dump
    // converts back to reference units with y down.
    EXPECT_EQ(bt["rect"], (nlohmann::json{{"x", 100.0}, {"y", 1500.0}, {"w", 400.0}, {"h", 200.0}}));
    EXPECT_EQ(bt["interactable"], true);
    EXPECT_EQ(bt["sortingOrder"], 30);
    EXPECT_EQ(list[2]["text"], "Fight");
    EXPECT_EQ(list[0]["interactable"], false);

    EXPECT_EQ(Play("dump /nonexistent/folder/d.json\n"), "t.txt:1: cannot write /nonexistent/folder/d.json");
}

TEST_F(ScriptPlayerTest, ScreenshotWithoutAPictureIsAnError) {
    const std::string error = Play("screenshot shot.png\n");
    // Only the start of the message is compared, leaving its ending free to change.
    EXPECT_EQ(error.rfind("t.txt:1: screenshot shot.png: nothing is drawn", 0), 0u) << error;
}

TEST_F(ScriptPlayerTest, ProgramStepsRunInTheirFrame) {
    int ran = 0;
    engine::PlayStepTable extra;
    // The function receives the words after the step's name and returns an empty string for
    // success or the error text, to which the player adds file and line.
    extra["bump"] = {nullptr, [&](const std::vector<std::string>& w) {
                         ++ran;
                         return w.empty() ? std::string() : std::string("bump takes no words");
                     }};
    // Built by hand because Play passes no extra steps. The table goes to the parser, which must
    // accept "bump", and to the player, which runs it.
    player_ = std::make_unique<engine::ScriptPlayer>(engine::ParsePlayScript("bump\nbump x\n", "t.txt", extra), extra);
    player_->Start();
    Frames(5);
    // The second call counts as well, since it increments before returning its error.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(player_->error(), "t.txt:2: bump takes no words");
}

}  // namespace
