// Quick notices as the player sees them: boxes used in turn, the newest drawn on top,
// texts in the chosen language, and boxes that hide themselves when their animation ends.

#include <gtest/gtest.h>

#include "battle/battle_hooks.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"
#include "util/f_script.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/end_anim.h"
#include "ui/feedback/quick_noti_on_screen.h"

namespace {

using engine::GameObject;

// Shows short notices from a small text table and checks which box took each one, how it is drawn
// and what it says. Show takes a text number and a colour number and leaves its result in the
// static _notiTemp, which the tests read right after the call. The three boxes are used in turn,
// and a box hides itself at the end of its animation. Time runs frame by frame with the game
// paused, so the notices must animate on real time. This marker line splits the shared log, so
// that messages from earlier tests are not counted.
constexpr const char* kMarker = "---- notice test begins ----";

class QuickNotices : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Log().info("{}", kMarker);
        // The first row holds the package id and the language names. The rows after it hold a text
        // id, the English and the French text, so language 1 is French.
        LocalizationCtr::LoadTable(std::string(FScript::kPackageId) +
                                   ",English,Français\n"
                                   "tx46,\"Not enough coins!\",\"Pas assez de pièces !\"\n"
                                   "tx47,\"Not enough gold\",\"Pas assez d'or\"\n"
                                   "tx48,\"Not enough gems!\",\"Pas assez de gemmes !\"\n"
                                   "tx35,\"Coming soon\",\"Bientôt\"\n");
        // The notices come after the table here, as in the game: their texts are there at once.
        root = scene::LoadSceneFile("notices.json");
        root->AddComponent<QuickNotiOnScreen>();
        Frames(1);
        // Notices run on real time: they play while the game is paused.
        engine::Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    // Relies on the text being the first child of its box in the scene file.
    static engine::Text& TextOf(GameObject* box) { return *box->GetChild(0)->GetComponent<engine::Text>(); }
    /// The active boxes in the order they are drawn (the last one on top).
    std::vector<GameObject*> DrawnBoxes() {
        std::vector<GameObject*> drawn;
        // The walk visits nodes in drawing order, and only the direct children of the root are the
        // boxes. Returning true keeps the walk going.
        engine::UiTree::Walk(*root->GetComponent<engine::Canvas>(), [&](const engine::UiNode& n) {
            if (n.object->parent() == root) drawn.push_back(n.object);
            return true;
        });
        return drawn;
    }
    static int LoggedCount(const std::string& fragment) {
        const std::vector<std::string> lines = engine::RecentLogLines();
        // Steps back from the newest line until the one before it is the marker, so counting
        // starts just after the latest marker. With no marker in reach it starts at the oldest
        // line kept.
        auto it = lines.end();
        while (it != lines.begin() && (it - 1)->find(kMarker) == std::string::npos) --it;
        return static_cast<int>(std::count_if(
            it, lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }

    GameObject* root = nullptr;
};

TEST_F(QuickNotices, ThreeInARowStackNewestOnTopAndAFourthReusesTheOldest) {
    ASSERT_EQ(root->childCount(), 3);
    QuickNotiOnScreen::Show(0, 0);
    // Read before the next Show, which overwrites it.
    GameObject* first = QuickNotiOnScreen::_notiTemp._box;
    Frames(2);
    QuickNotiOnScreen::Show(1, 0);
    GameObject* second = QuickNotiOnScreen::_notiTemp._box;
    Frames(2);
    QuickNotiOnScreen::Show(2, 0);
    GameObject* third = QuickNotiOnScreen::_notiTemp._box;
    Frames(2);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    EXPECT_EQ(DrawnBoxes(), (std::vector<GameObject*>{first, second, third}));
    EXPECT_EQ(TextOf(first).text, "Not enough coins!");
    EXPECT_EQ(TextOf(third).text, "Not enough gems!");

    // All three boxes are still showing, so the turn comes back to the first. It also has to move
    // from the bottom of the drawing order to the top: second, third, first.
    QuickNotiOnScreen::Show(3, 0);
    Frames(2);
    EXPECT_EQ(QuickNotiOnScreen::_notiTemp._box, first) << "every box is busy: the oldest restarts";
    EXPECT_EQ(DrawnBoxes(), (std::vector<GameObject*>{second, third, first}));
    EXPECT_EQ(TextOf(first).text, "Coming soon");
}

TEST_F(QuickNotices, ABoxHidesWhenItsAnimationEndsAndAppearsInPlaceNextTime) {
    QuickNotiOnScreen::Show(0, 0);
    GameObject* box = QuickNotiOnScreen::_notiTemp._box;
    Frames(30);  // half a second of real time at time scale 0: fully shown
    auto shown = engine::UiTree::NodeOf(*box);
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(shown->alpha, 1.0f);
    // Remembered while the box is fully shown, to be compared with its place on the next showing.
    const engine::Rect placed = shown->DrawnBounds();

    Seconds(2.0);
    EXPECT_FALSE(box->activeSelf()) << "the animation's end hides the box";
    // Hiding also moves the box away to the parking spot, so the next showing has to bring it
    // back.
    EXPECT_EQ(box->transform().position().x, Exten::kParking.x);

    // Shown again, the parked box comes back where the scene file puts it.
    for (int i = 0; i < 3; ++i) QuickNotiOnScreen::Show(1, 0);
    ASSERT_EQ(QuickNotiOnScreen::_notiTemp._box, box);
    Frames(30);
    auto again = engine::UiTree::NodeOf(*box);
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->DrawnBounds().x, placed.x, 0.5f);
    EXPECT_NEAR(again->DrawnBounds().y, placed.y, 0.5f);
}

TEST_F(QuickNotices, ColoursComeFromTheTableAndBadNumbersAreLoggedOnceAndIgnored) {
    // The second argument picks the colour, here entry 2 of the colour table.
    QuickNotiOnScreen::Show(0, 2);
    GameObject* box = QuickNotiOnScreen::_notiTemp._box;
    EXPECT_EQ(TextOf(box).color, FScript::GetHexColor("#FF1400"));

    const QuickNotiOnScreen::NOTI_INFO before = QuickNotiOnScreen::_notiTemp;
    // Every bad call is made twice, yet each message may appear once only, so a repeated mistake
    // cannot fill the log.
    for (int i = 0; i < 2; ++i) {
        QuickNotiOnScreen::Show(7, 0);
        QuickNotiOnScreen::Show(-1, 0);
        // The text number is valid here and only the colour is not. The notice is still refused
        // whole, and no box is taken.
        QuickNotiOnScreen::Show(0, 5);
    }
    Frames(1);
    EXPECT_EQ(QuickNotiOnScreen::_notiTemp._box, before._box) << "no box was taken";
    int active = 0;
    for (GameObject* b : root->children()) active += b->activeSelf();
    // The one active box is that of the first, valid notice.
    EXPECT_EQ(active, 1);
    EXPECT_EQ(LoggedCount("quick notice 7 does not exist"), 1);
    EXPECT_EQ(LoggedCount("quick notice -1 does not exist"), 1);
    EXPECT_EQ(LoggedCount("quick notice colour 5 does not exist"), 1);
}

TEST_F(QuickNotices, TextsAreThereFromTheStartAndAChangeOfLanguageReachesTheNextNotice) {
    // The list has seven entries, so 0 to 6 are the numbers Show accepts and 7 is the first one
    // refused.
    EXPECT_EQ(QuickNotiOnScreen::_strContent,
              (std::vector<std::string>{"Not enough coins!", "Not enough gold", "Not enough gems!", "Coming soon", "", "", ""}));
    QuickNotiOnScreen::Show(0, 0);
    GameObject* first = QuickNotiOnScreen::_notiTemp._box;
    EXPECT_EQ(TextOf(first).text, "Not enough coins!");
    DTCtr::GS.IdLanguage = 1;
    // Changing the number alone is not enough; this call passes the new language on to the texts,
    // including one already on screen.
    LocalizationCtr::AddOrChangeLibrary();
    EXPECT_EQ(TextOf(first).text, "Pas assez de pièces !") << "the notice on screen says it again at once";
    QuickNotiOnScreen::Show(2, 0);
    EXPECT_EQ(TextOf(QuickNotiOnScreen::_notiTemp._box).text, "Pas assez de gemmes !");
}

// A fixture of its own, because the notices must come from the main interface here and not from a
// scene file loaded by the test.
class HomeNotices : public testing_support::GameWorld {};

TEST_F(HomeNotices, TheHomeScreenShowsNoticesAboveItsPopupsWhenTheBattleAsks) {
    DTCtr::BindRoots();
    GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::MainUi ui = scene::BuildMainUi([] {});
    Frames(1);
    ASSERT_NE(ui.notices, nullptr);
    // Popups use draw orders up to 5149, so the notice canvas has to lie strictly above that.
    EXPECT_GT(ui.notices->GetComponent<engine::Canvas>()->sortingOrder, 5149) << "above the highest popup";
    // Building the main interface is what sets this hook. It is checked first because the next
    // line calls it.
    ASSERT_TRUE(BattleHooks::showQuickNotice);
    BattleHooks::showQuickNotice(4);
    EXPECT_TRUE(QuickNotiOnScreen::_notiTemp._box->activeInHierarchy());
    // Shows that the call went to the interface's own notice canvas.
    EXPECT_EQ(QuickNotiOnScreen::_notiTemp._box->parent(), ui.notices);
}

}  // namespace
