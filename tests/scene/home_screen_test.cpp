// The home screen as a player meets it: five tabs, one page at a time, the chosen tab
// wider and raised with the marker under it, red dots, locked looks, and the pages'
// own checks each time they are shown.

#include <gtest/gtest.h>

#include "core/dt_ctr.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/pages/page_origin_ui.h"

#include <fstream>

namespace {

using engine::GameObject;

// Both arrays share one index, the position in the bar: 0 store, 1 army, 2 battle, 3 knight, 4
// dungeon. The helpers and the bare numbers in the tests rely on this order.
const char* kPages[] = {"Store", "Army", "Battle", "Knight", "Dungeon"};
const char* kTabs[] = {"TabStore", "TabArmy", "TabBattle", "TabKnight", "TabDungeon"};

// Builds the main interface with the first-game tutorial off and drives it by injected pointer
// events, so a tap goes through hit testing and layout as a finger's would.
class HomeScreen : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DTCtr::BindRoots();
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        // Stands in for starting a battle: the interface calls it and the test just counts.
        ui = scene::BuildMainUi([this] { ++fights; });
        UiCtr::Ini();
        Frames(2);
        engine::Audio::recorder()->ClearPlays();
    }
    GameObject& Tab(int i) { return scene::Require(*ui.gameCanvas, std::string("TabBar/Group/") + kTabs[i]); }
    GameObject& Page(int i) { return scene::Require(*ui.gameCanvas, std::string("Pages/") + kPages[i]); }
    // Aims at the drawn bounds, because the chosen tab is wider and shifts its neighbours. The
    // point lies halfway across and 0.3 of the height from the top of the rectangle's y range. A
    // failed ASSERT leaves this helper alone, not the calling test.
    void TapTab(int i) {
        auto node = engine::UiTree::NodeOf(Tab(i));
        ASSERT_TRUE(node);
        engine::Rect r = node->DrawnBounds();
        engine::Vec2 c{r.x + r.w / 2, r.y + r.h * 0.3f};
        // Press and release fall in different frames, since input is read once per frame and both
        // in one frame could hide the press.
        engine::Input::InjectPointer(0, c, true);
        Frames(1);
        engine::Input::InjectPointer(0, c, false);
        Frames(2);
    }
    int Clicks() {
        int n = 0;
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == "click";
        return n;
    }
    // Asks activeInHierarchy, so a page under a hidden parent counts as hidden too. Returning a
    // list catches two pages shown at once as well as none.
    std::vector<int> ShownPages() {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (Page(i).activeInHierarchy()) shown.push_back(i);
        return shown;
    }

    scene::MainUi ui;
    int fights = 0;
};

TEST_F(HomeScreen, OpensOnTheBattleTab) {
    EXPECT_EQ(UiCtr::TabManager().tabType(), TabType::BattleTab);
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    EXPECT_TRUE(DTCtr::GD.KnightPage.IsUnlock) << "the knight page opens with the first visit home";
    auto* rt = Tab(2).GetComponent<engine::RectTransform>();
    // The chosen tab is 60 wider than the usual 204, which makes the 264 used in the next test.
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 204.0f + 60.0f);
}

TEST_F(HomeScreen, ChoosingTheArmyTabShowsOnlyItsPageAndMovesTheLook) {
    DTCtr::GD.ArmyPage.IsUnlock = true;
    DTCtr::GD.ArmyPage.CheckSetUnlock(false);
    DTCtr::GD.ArmyPage.CheckShowRedNoti(false);
    // The dot is set by hand and confirmed, so that its absence after the tap proves that choosing
    // the tab cleared it.
    UiCtr::TabManager().btTabs()[1].SetShowRedNoti(true);
    ASSERT_TRUE(UiCtr::TabManager().btTabs()[1].isRedNotiShown());

    TapTab(1);
    EXPECT_EQ(UiCtr::TabManager().tabType(), TabType::ArmyTab);
    EXPECT_EQ(ShownPages(), std::vector<int>{1});
    EXPECT_FALSE(UiCtr::TabManager().btTabs()[1].isRedNotiShown());
    EXPECT_EQ(Clicks(), 1);

    GameObject* marker = UiCtr::TabManager().obSelect();
    // There is one marker, moved under the chosen tab as its child; its -50 is therefore measured
    // from that tab and needs no change per tab.
    EXPECT_EQ(marker->parent(), &Tab(1));
    EXPECT_FLOAT_EQ(marker->GetComponent<engine::RectTransform>()->anchoredPosition.y, -50.0f);
    EXPECT_FLOAT_EQ(Tab(1).GetComponent<engine::RectTransform>()->sizeDelta.x, 264.0f);
    EXPECT_FLOAT_EQ(Tab(2).GetComponent<engine::RectTransform>()->sizeDelta.x, 204.0f);
    // The chosen tab sorts two above the other, so its wider, raised look is drawn over its
    // neighbours. The old tab must drop back to 4601, or the two would compete.
    EXPECT_EQ(Tab(1).GetComponent<engine::Canvas>()->sortingOrder, 4603);
    EXPECT_EQ(Tab(2).GetComponent<engine::Canvas>()->sortingOrder, 4601);
    GameObject& icon = scene::Require(Tab(1), "Icons/Icon");
    EXPECT_FLOAT_EQ(icon.transform().localPosition().y, 45.0f);
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(scene::Require(Tab(2), "Icons/Icon").transform().localPosition().y, 0.0f);

    TapTab(1);
    EXPECT_EQ(Clicks(), 1) << "the tab already chosen plays no click";
}

// None is a real choice with its own look. Choosing a tab afterwards must bring back both the bar
// and the page within the call itself, as no frame runs before the last two checks.
TEST_F(HomeScreen, NoTabHidesTheBarAndEveryPageUntilATabIsChosenAgain) {
    UiCtr::TabManager().BtSetChangeTab(TabType::None);
    Frames(1);
    EXPECT_FALSE(scene::Require(*ui.gameCanvas, "TabBar").activeInHierarchy());
    EXPECT_TRUE(ShownPages().empty());
    UiCtr::TabManager().BtSetChangeTab(TabType::BattleTab);
    EXPECT_TRUE(scene::Require(*ui.gameCanvas, "TabBar").activeInHierarchy());
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
}

// The lock changes the look of the tab, not its use: the tap still leads to the store page. The
// first ASSERT makes sure that the data starts locked, or the looks below would prove nothing.
TEST_F(HomeScreen, ALockedTabLooksLockedAndStillOpensItsPage) {
    ASSERT_FALSE(DTCtr::GD.StorePage.IsUnlock);
    EXPECT_TRUE(scene::Require(Tab(0), "Locked").activeSelf());
    EXPECT_FALSE(scene::Require(Tab(0), "Icons").activeSelf());
    TapTab(0);
    EXPECT_EQ(ShownPages(), std::vector<int>{0});

    // No frame passes before the checks, so the change has to reach the bar during this call.
    DTCtr::GD.StorePage.CheckSetUnlock(true);  // the data tells the bar
    EXPECT_FALSE(scene::Require(Tab(0), "Locked").activeSelf());
    EXPECT_TRUE(scene::Require(Tab(0), "Icons").activeSelf());
    EXPECT_TRUE(UiCtr::TabManager().btTabs()[0].isRedNotiShown()) << "a page that opens marks its tab";
}

TEST_F(HomeScreen, TheDungeonShowsItsLockCoverAndNothingElse) {
    TapTab(4);
    EXPECT_EQ(ShownPages(), std::vector<int>{4});
    EXPECT_TRUE(scene::Require(Page(4), "BoxUnlock").activeInHierarchy());
}

TEST_F(HomeScreen, TheBattlePagesFightButtonStartsTheChosenStage) {
    DTCtr::GD.BattlePage.Ini();  // the battle page is always open once the data is prepared
    // The page checks its data when it is shown, so it is shown again after the data changed; the
    // frame that follows lays out the button before its bounds are read.
    UiCtr::PageManager().SetChangePage();
    Frames(1);
    auto node = engine::UiTree::NodeOf(scene::Require(Page(2), "BoxStage/BtFight"));
    ASSERT_TRUE(node);
    engine::Rect r = node->DrawnBounds();
    engine::Input::InjectPointer(0, {r.x + r.w / 2, r.y + r.h / 2}, true);
    Frames(1);
    engine::Input::InjectPointer(0, {r.x + r.w / 2, r.y + r.h / 2}, false);
    Frames(1);
    // One press and release must start one battle, not one for each pointer event.
    EXPECT_EQ(fights, 1);
}

// Replaces the two hooks that PageOrigin runs on a show with counters, so the test can see how
// often the base class calls them.
class CountingPage : public GroupPageUis::PageOrigin {
public:
    using PageOrigin::PageOrigin;
    int checks = 0, refreshes = 0;
    void SetUi() override { ++refreshes; }

protected:
    void CheckUnlock() override { ++checks; }
};

// The second show comes while the page is already visible and still counts, giving 2 and 2. Pages
// rely on this to pick up data that changed while they were open. This test has no fixture, so it
// resets the world itself at both ends.
TEST(PageOrigin, EveryShowChecksAndRefreshesAndAHideDoesNeither) {
    testing_support::ResetAll();
    GameObject* root = GameObject::Create("Page");
    CountingPage page(root, nullptr);
    page.SetShow(true);
    page.SetShow(true);
    page.SetShow(false);
    EXPECT_EQ(page.checks, 2);
    EXPECT_EQ(page.refreshes, 2);
    EXPECT_FALSE(page.GetIsShow());
    EXPECT_FALSE(root->activeSelf());
    testing_support::ResetAll();
}

// The file is valid JSON with both canvases, but UiGame holds nothing except Pages. The build must
// stop with an error that names the file and the place, so that a broken layout can be found.
TEST(MainUiFile, AMissingElementStopsTheStartNamingTheFileAndTheElement) {
    testing_support::ResetAll();
    testing_support::ResetGame();
    testing_support::TempFolder folder("wavehold-ui");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before BuildMainUi reads it.
    std::ofstream(folder.path() / "main_ui.json")
        << R"({"name": "MainUi", "children": [{"name": "UiGame", "canvas": {}, "children": [{"name": "Pages"}]},
                                               {"name": "UiPopup", "canvas": {}}]})";
    scene::SetSceneFolder(folder.path().string());
    try {
        scene::BuildMainUi({});
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test too.
        ADD_FAILURE() << "built without its elements";
    } catch (const scene::SceneFileError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("main_ui.json"), std::string::npos) << m;
        EXPECT_NE(m.find("UiGame"), std::string::npos) << m;
    }
    // The folder setting is static and would otherwise point later tests at this temporary folder.
    scene::SetSceneFolder("");
    testing_support::ResetGame();
    testing_support::ResetAll();
}

}  // namespace
