// What the game adds to play scripts: the recruit points as targets on the map, and
// the developer's give steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "engine/camera/camera.h"
#include "engine/frame_loop.h"
#include "engine/play/script_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/play/play_steps.h"
#include "scene/stages/map_tap.h"
#include "support/game_world.h"

namespace {

using engine::GameObject;

// Plays short scripts against buttons standing on the map. The buttons record their names in
// clicks, and Play returns the error text, so a test compares plain strings.
class PlaySteps : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Canvas::SetScreenSize({1080, 1920});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        // A half height of 8 gives a half width of 8 * 1080 / 1920 = 4.5, so the points at (-3,
        // -4) and (3, -4) are on screen.
        cam->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
    }
    void TearDown() override {
        // Releases the player while the world still exists; as a member it would otherwise outlive
        // the objects its script worked on.
        player.reset();
        GameWorld::TearDown();
    }

    engine::Button* MapButton(const std::string& name, engine::Vec2 at) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({at, 0});
        auto* b = o->AddComponent<engine::Button>();
        b->onClick.Add([this, name] { clicks.push_back(name); });
        o->AddComponent<MapTap>();
        return b;
    }

    /// Plays `text` with the game's additions; the error, empty when it finished.
    std::string Play(const std::string& text, bool devTools = true) {
        // A test may play several scripts, and the loop below stops on the frame loop's quit flag,
        // so that state is reset before each run.
        engine::FrameLoop::Reset();
        const engine::PlayStepTable steps = scene::DevPlaySteps(devTools);
        try {
            player = std::make_unique<engine::ScriptPlayer>(engine::ParsePlayScript(text, "t.txt", steps), steps);
        } catch (const engine::PlayScriptError& e) {
            // A script that cannot be parsed ends here, before a frame has run. Errors met while
            // playing come from Finish instead.
            return e.what();
        }
        player->AddElementSource(scene::CollectMapButtons);
        player->Start();
        // The limit of 600 frames keeps a script that does not end from hanging the test.
        for (int i = 0; i < 600 && !engine::FrameLoop::quitRequested(); ++i) Frames(1);
        return player->Finish();
    }

    std::vector<std::string> clicks;
    std::unique_ptr<engine::ScriptPlayer> player;
};

TEST_F(PlaySteps, RecruitPointsOnTheMapAreTappedByName) {
    MapButton("PosSpawnAllies1", {-3, -4});
    engine::Button* locked = MapButton("PosSpawnAllies2", {3, -4});
    locked->interactable = false;
    // The first step finds the name in lower case, so names match without regard to case. Tapping
    // the locked point is no script error; it just produces no click.
    EXPECT_EQ(Play("expect \"posspawnallies2\"\ntap \"PosSpawnAllies1\"\ntap \"PosSpawnAllies2\"\n"), "");
    EXPECT_EQ(clicks, (std::vector<std::string>{"PosSpawnAllies1"}));

    // A panel of the interface over the point takes the tap, as it would a finger's.
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* panel = GameObject::Create("Panel", ui);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>();
    clicks.clear();
    EXPECT_EQ(Play("tap \"PosSpawnAllies1\"\n"), "");
    EXPECT_TRUE(clicks.empty());
    std::vector<engine::PlayElement> found;
    scene::CollectMapButtons(found);
    // A covered point stays in the list and is marked as not interactable, so a script can still
    // find it by name.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FALSE(found[0].interactable) << "covered by the panel";
}

// One test covers the gain, the refusal without the tools, malformed amounts and a game not yet
// started. After each refusal the balance must still be the old gold plus 250.
TEST_F(PlaySteps, GiveCreditsCurrencyOnlyWithTheDeveloperTools) {
    DTCtr::BindRoots();
    MCtr::isPlayGame = true;
    const double gold = DTCtr::GD.Gold.GetValueGold(), gems = DTCtr::GD.Gem.GetValueGem();
    EXPECT_EQ(Play("give gold 250\ngive gems 7\ngive coins 30\n"), "");
    EXPECT_EQ(DTCtr::GD.Gold.GetValueGold(), gold + 250);
    EXPECT_EQ(DTCtr::GD.Gem.GetValueGem(), gems + 7);
    EXPECT_EQ(DTCtr::GD.Coin.GetValueCoin(), 30);
    EXPECT_EQ(DTCtr::GD.Gold.TotalGold, 250) << "a gain like any other";

    const std::string refused = Play("wait 1\ngive gold 5\n", false);
    EXPECT_EQ(refused.rfind("t.txt:2: ", 0), 0u) << refused;
    EXPECT_NE(refused.find("--dev-tools"), std::string::npos) << refused;
    // No amount, an unknown currency, a negative, a zero, a fraction and a number too large: all
    // must be refused with the same opening words.
    for (const char* bad : {"give gold", "give silver 5", "give gold -5", "give gold 0", "give gold 2.5",
                            "give gold 99999999"})
        EXPECT_EQ(Play(bad).rfind("t.txt:1: give wants", 0), 0u) << bad;
    EXPECT_EQ(DTCtr::GD.Gold.GetValueGold(), gold + 250);

    // Before the game has started the save is not loaded: the gain would be lost.
    MCtr::isPlayGame = false;
    EXPECT_EQ(Play("give gold 5\n"), "t.txt:1: give: the game has not started yet (wait for the home screen first)");
    EXPECT_EQ(DTCtr::GD.Gold.GetValueGold(), gold + 250);
}

}  // namespace
