// The interface's scene files: what a file describes is what the tree holds, in the
// child order the controllers read, and a broken file or a missing element stops with a
// message that names the file and the element.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

namespace scene {
namespace {

using nlohmann::json;

// Writes small JSON scene files into a temporary folder, makes that the scene folder, loads them
// and checks the resulting tree or the error text. Successful loads are inspected through Require,
// RequireChild and RequireComponent, which are under test themselves in the last case. Failed
// loads go through ErrorOf, which turns a SceneFileError into a string to search. The scene folder
// has to be set before a load, and files included by name are written to the same folder.
class SceneFileTest : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        SetSceneFolder(folder_.path().string());
    }
    // The scene folder is set through a free function and so outlives the fixture; it is reset
    // because the temporary folder goes away with this test.
    void TearDown() override {
        SetSceneFolder("");
        GameWorld::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_.path() / name) << text;
    }
    // An empty result means the file loaded. Only SceneFileError is caught; an exception of
    // another type escapes and fails the test.
    std::string ErrorOf(const std::string& file) {
        try {
            LoadSceneFile(file);
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "";
    }
    testing_support::TempFolder folder_{"wavehold-scene"};
};

TEST_F(SceneFileTest, BuildsTheTreeInFileOrderWithItsComponents) {
    Write("popup.json", R"({
      "name": "PopupTest", "canvas": {"order": 5110}, "stretch": true,
      "children": [
        {"name": "Bgr", "stretch": true, "image": {"color": "#000000F2"}, "eventTrigger": true},
        {"name": "Box", "anchor": [0.5, 0.5], "size": [800, 600], "pos": [0, 40], "pivot": [0.5, 0],
         "canvasGroup": {"alpha": 0}, "layout": {"direction": "horizontal", "spacing": 20},
         "children": [
           {"name": "BtClose", "active": false, "size": [120, 120], "image": {}, "button": true,
            "children": [{"name": "Label", "stretch": true, "text": {"text": "Close", "size": 50}}]}
         ]}
      ]})");
    engine::GameObject* root = LoadSceneFile("popup.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "PopupTest");
    EXPECT_EQ(RequireComponent<engine::Canvas>(*root, "a canvas").sortingOrder, 5110);
    // Children are fetched by index on purpose: the order in the JSON array must be the order in
    // the tree.
    engine::GameObject& bgr = RequireChild(*root, 0);
    engine::GameObject& box = RequireChild(*root, 1);
    EXPECT_EQ(bgr.name(), "Bgr");
    // The last two hex digits are the alpha: F2 is 242, and 242 / 255 is about 0.949.
    EXPECT_NEAR(bgr.GetComponent<engine::Image>()->color.a, 0xF2 / 255.0f, 1e-4);
    auto* rt = box.GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta.x, 800.0f);
    EXPECT_EQ(rt->anchoredPosition.y, 40.0f);
    EXPECT_EQ(rt->pivot.y, 0.0f);
    EXPECT_NE(box.GetComponent<engine::HorizontalLayoutGroup>(), nullptr);
    // BtClose is inactive in the file, so this also shows that a lookup by path finds inactive
    // elements.
    engine::GameObject& close = Require(*root, "Box/BtClose");
    EXPECT_FALSE(close.activeSelf());
    EXPECT_NE(close.GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(Require(close, "Label").GetComponent<engine::Text>()->text, "Close");
    EXPECT_TRUE(root->activeInHierarchy());
}

TEST_F(SceneFileTest, AnIncludedFileTakesThePlacementOfTheIncludingElement) {
    Write("confirm.json", R"({"name": "PConfirm", "active": false, "size": [10, 10], "children": [{"name": "Bgr"}]})");
    // Name, active flag and size are given in both files with different values, so each check
    // below tells which one won. The children come from the included file alone.
    Write("main.json", R"({"name": "Main", "children": [
        {"include": "confirm.json", "name": "Confirm", "active": true, "size": [300, 200]}]})");
    engine::GameObject* root = LoadSceneFile("main.json");
    engine::GameObject& confirm = RequireChild(*root, 0);
    EXPECT_EQ(confirm.name(), "Confirm");
    EXPECT_TRUE(confirm.activeSelf());
    EXPECT_EQ(confirm.GetComponent<engine::RectTransform>()->sizeDelta.x, 300.0f);
    EXPECT_EQ(RequireChild(confirm, 0).name(), "Bgr");
}

TEST_F(SceneFileTest, ABrokenFileNamesTheFileTheElementAndTheFault) {
    Write("typo.json", R"({"name": "Main", "children": [{"name": "Box", "sise": [1, 2]}]})");
    Write("color.json", R"({"name": "Main", "image": {"color": "red"}})");
    // The file includes itself, so the loader has to notice the cycle and report it instead of
    // recursing without end.
    Write("loop.json", R"({"name": "Main", "children": [{"include": "loop.json"}]})");
    Write("cut.json", R"({"name": "Main", "children": [)");
    Write("noname.json", R"({"children": []})");
    Write("ease.json", R"({"name": "Main", "animator": {"clips": {"pop": [{"tween": "scale", "to": 1, "time": 1, "ease": "Wobbly"}]}}})");
    Write("step.json", R"({"name": "Main", "animator": {"clips": {"pop": [{"spin": 90}]}}})");
    // The entry names a clip, "show", that is not among the clips; only "pop" is defined.
    Write("entry.json", R"({"name": "Main", "animator": {"entry": "show", "clips": {"pop": [{"wait": 1}]}}})");
    // The step itself is well formed, but the element has no canvasGroup whose alpha could be
    // faded.
    Write("fade.json", R"({"name": "Main", "animator": {"clips": {"pop": [{"tween": "fade", "to": 0, "time": 1}]}}})");
    struct Case {
        const char* file;
        std::vector<std::string> words;
    };
    // Every listed word must occur in the message, whatever its wording. missing.json is
    // deliberately never written, which covers a file that does not exist.
    for (const Case& c : std::vector<Case>{
             {"typo.json", {"typo.json", "Main/Box", "sise"}},
             {"color.json", {"color.json", "'Main'", "color"}},
             {"loop.json", {"loop.json", "include"}},
             {"cut.json", {"cut.json"}},
             {"noname.json", {"noname.json", "name"}},
             {"missing.json", {"missing.json"}},
             {"ease.json", {"ease.json", "'Main'", "Wobbly"}},
             {"step.json", {"step.json", "spin"}},
             {"entry.json", {"entry.json", "show"}},
             {"fade.json", {"fade.json", "fades"}},
         }) {
        std::string error = ErrorOf(c.file);
        SCOPED_TRACE(c.file);
        // A fatal assertion leaves the whole test, so the cases after a file that loads are not
        // tried.
        ASSERT_FALSE(error.empty()) << "loaded without a complaint";
        for (const std::string& w : c.words) EXPECT_NE(error.find(w), std::string::npos) << error;
    }
}

TEST_F(SceneFileTest, AnAnimatorPlaysItsStepsInTurnAndItsEventsReachTheElement) {
    // The clip's timeline is: scale and fade from 0 to 0.5 s, move from 0.5 to 1.0 s, wait until
    // 1.5 s, then the event. The checks fall at about 0.25, 0.75, 1.25 and 1.65 s, away from the
    // step boundaries so that frame rounding cannot tip them over.
    Write("pop.json", R"({"name": "Canvas", "canvas": {"order": 10}, "stretch": true, "children": [
        {"name": "Box", "active": false, "pos": [0, 100], "canvasGroup": {"alpha": 0}, "endAnim": true,
         "animator": {"entry": "appear", "clips": {"appear": [
           {"tween": "scale", "from": 0.5, "to": 1, "time": 0.5, "ease": "Linear"},
           {"tween": "fade", "from": 0, "to": 1, "time": 0.5, "ease": "Linear", "with": true},
           {"tween": "move", "to": [0, 60], "time": 0.5, "ease": "Linear"},
           {"wait": 0.5},
           {"event": "EndAnim"}]}}}]})");
    engine::GameObject* root = LoadSceneFile("pop.json");
    engine::GameObject& box = RequireChild(*root, 0);
    auto* group = box.GetComponent<engine::CanvasGroup>();
    auto* rt = box.GetComponent<engine::RectTransform>();
    // The box starts inactive, so activating it is what starts the entry clip and sets time zero
    // for the checks.
    box.SetActive(true);
    Seconds(0.25);
    // Halfway through the linear tween: 0.5 + 0.5 * 0.5 = 0.75 for the scale, and 0.5 for the
    // alpha.
    EXPECT_NEAR(box.transform().localScale().x, 0.75f, 0.03f) << "scale and fade play together";
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 100.0f) << "the move waits for them";
    Seconds(0.5);
    // Half of the 60 unit move on top of the file's 100 gives 130. The move covers 120 units a
    // second, so the tolerance of 3 allows 0.025 s of drift.
    EXPECT_NEAR(rt->anchoredPosition.y, 130.0f, 3.0f) << "moves are offsets from the file's position";
    Seconds(0.5);
    EXPECT_TRUE(box.activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(box.activeSelf()) << "the event at the end hides the element";
    // The first run left the box at y 160 with full alpha. One frame after reactivation both must
    // be back near their start, or a second move would begin from 160.
    box.SetActive(true);
    Frames(1);
    EXPECT_NEAR(rt->anchoredPosition.y, 100.0f, 0.01f) << "played again from where the file puts it";
    EXPECT_LT(group->alpha, 0.1f);
}

TEST_F(SceneFileTest, AMissingElementNamesTheFileAndBothElements) {
    Write("bar.json", R"({"name": "TabBar", "children": [{"name": "Marker"}]})");
    engine::GameObject* root = LoadSceneFile("bar.json");
    // One failing lookup for each helper: a path that does not exist, an index past the single
    // child, and a component that Marker lacks. The last must still mention TabBar, the parent of
    // the element it fails on.
    for (auto lookup : std::vector<std::function<void()>>{
             [&] { Require(*root, "Group/Bt0"); },
             [&] { RequireChild(*root, 2); },
             [&] { RequireComponent<engine::Button>(RequireChild(*root, 0), "a button"); }}) {
        try {
            lookup();
            ADD_FAILURE() << "no error";
        } catch (const SceneFileError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("bar.json"), std::string::npos) << m;
            EXPECT_NE(m.find("TabBar"), std::string::npos) << m;
        }
    }
}

}  // namespace
}  // namespace scene
