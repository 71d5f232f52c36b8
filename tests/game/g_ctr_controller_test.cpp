/*
 * Checks how GCtr turns a gain into flying pieces and at what moment the balance grows. The plain
 * TEST cases call its tables and arithmetic with no world around them; the TEST_F cases run in a
 * world with object pools, a sound recorder and a counter object for pieces to reach. There a
 * SetCreate...OnScreen call puts pieces in the air, simulated seconds carry them to their target,
 * and the balances in DataRoots are compared before and after. Flags such as MCtr::isPlayGame are
 * static, so the order in which a test sets them and calls the controller matters.
 */
#include <gtest/gtest.h>

#include "battle/pools/pool_managers_ctr.h"
#include "core/l_ctr.h"
#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"
#include "scene/pool_scene.h"
#include "support/game_world.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"

namespace {

// The loop pins key equal to value in the four tables, and the sizes catch an entry added or
// dropped. A lookup with at() throws on an absent key, which also fails the test.
TEST(GCtrTables, EveryEntryMapsToItself) {
    for (const auto* table : {&GCtr::strTag, &GCtr::strCommons, &GCtr::strNameAnims, &GCtr::strNameSpines})
        for (const auto& [k, v] : *table) EXPECT_EQ(k, v);
    EXPECT_EQ(GCtr::strTag.at("Enemie"), "Enemie");
    EXPECT_EQ(GCtr::strCommons.size(), 11u);
    EXPECT_EQ(GCtr::strNameSpines.size(), 10u);
    EXPECT_EQ(GCtr::strCommons.at("{0} {1}-{2}"), "{0} {1}-{2}");
}

// Up to 20 the gain flies as pieces worth 1 each; above that the count stays at 20 and the worth
// grows. So 50 gives 20 pieces of 50 / 20 = 2.5, and 21 gives 20 pieces of 1.05. In the positive
// cases pieces times worth gives the quantity back, which keeps a split gain whole.
TEST(GCtrFlyOuts, CalculateQuantitySplitsIntoAtMostTwentyPieces) {
    struct Case {
        long quantity;
        int pieces;
        float worth;
    };
    // Zero and -5 both expect no pieces and a worth of 0, so a caller gets a plain number and not
    // the result of dividing by zero pieces.
    for (const Case c : {Case{7, 7, 1.0f}, Case{20, 20, 1.0f}, Case{50, 20, 2.5f}, Case{21, 20, 1.05f},
                         Case{1, 1, 1.0f}, Case{0, 0, 0.0f}, Case{-5, 0, 0.0f}}) {
        const auto q = GCtr::CalculateQuantity(c.quantity);
        EXPECT_EQ(q.pieces, c.pieces) << c.quantity;
        EXPECT_FLOAT_EQ(q.worth, c.worth) << c.quantity;
    }
}

// The counter is raised before it is returned, so a fresh object answers 1 first and 0 turns up
// only after a wrap. Setting it to 999 reaches the edge quickly: the next calls give 1000, 0 and
// 1.
TEST(GCtrSources, TheRunningCounterWrapsFromThousandToZero) {
    GENERAL_SOURCES s;
    EXPECT_EQ(s.GetNumberCount(), 1);
    EXPECT_EQ(s.GetNumberCount(), 2);
    s._nCount = 999;
    EXPECT_EQ(s.GetNumberCount(), 1000);
    EXPECT_EQ(s.GetNumberCount(), 0);
    EXPECT_EQ(s.GetNumberCount(), 1);
    EXPECT_FLOAT_EQ(s.szBar.x, 97.2f);
    EXPECT_FLOAT_EQ(s.szBar.y, 31.18f);
}

// An argument of 0 picks the tall table and 1 the other. These two inputs are the ones pinned;
// where the choice flips between them is not tested here.
TEST(GCtrLayout, TallScreensGetTheirOwnTable) {
    const auto tall = GCtr::LayoutFor(0.0f);
    EXPECT_FLOAT_EQ(tall.topBarPosY, -257.0f);
    EXPECT_FLOAT_EQ(tall.armyBottomHeight, 1534.9f);
    EXPECT_FLOAT_EQ(tall.knightBottomHeight, 1371.3f);
    const auto other = GCtr::LayoutFor(1.0f);
    EXPECT_FLOAT_EQ(other.topBarPosY, -188.0f);
    EXPECT_FLOAT_EQ(other.battleStagePosY, 1012.0f);
    EXPECT_FLOAT_EQ(other.knightTopHeight, 750.16f);
}

// The world for the flying tests: fresh data, filled pools, an AudioCtr and one counter. The
// helpers read the pool and the recorder directly, so a test sees what was really launched and
// played.
class GameController : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DataRoots::Reset();
        scene::BuildPoolManager();
        engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
        // Cleared after the scene is built, so that SoundCount and the checks for silence see just
        // what the test itself causes.
        engine::Audio::recorder()->ClearPlays();
        counter = engine::GameObject::Create("GoldBox");
        // The counter has no interface parent, so pieces sent to it fly to this world position
        // itself.
        counter->transform().SetPosition({3, 8, 0});
    }
    void TearDown() override {
        // The data roots are static and would otherwise carry the balances of this test into the
        // next one.
        DataRoots::Reset();
        GameWorld::TearDown();
    }
    // The pool keeps landed pieces in its list as inactive objects, so the size of the list would
    // count too many; only active ones are in flight. The result of Find is used unchecked, so the
    // pool for the kind must have been built.
    int ActivePieces(PoolObjName kind) {
        int n = 0;
        for (auto* o : PoolManagersCtr::ins()->_commons.Find(kind)->objects()) n += o->activeSelf() ? 1 : 0;
        return n;
    }
    int SoundCount(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    engine::GameObject* counter = nullptr;
};

// Fifty gold leaves as 20 pieces of 2.5 with one sound for the whole gain, not one per piece.
TEST_F(GameController, GoldFliesInTwentyPiecesAndIsCreditedOnArrival) {
    const double before = DataRoots::GD().Gold.GoldValue;
    GCtr::SetCreateGoldsOnScreen(true, 50, {0, 0}, counter, true, OrderLayerType::CreateFromPopup);
    EXPECT_EQ(ActivePieces(PoolObjName::C_ObFlyGold), 20);
    EXPECT_EQ(SoundCount("goldReward"), 1);
    EXPECT_DOUBLE_EQ(DataRoots::GD().Gold.GoldValue, before);  // nothing yet: credited on arrival
    // Half a second in, part of the gain must still be in the air, so the balance is strictly
    // below the full sum. At 1.5 seconds all pieces are back in the pool and the 20 shares add up
    // to 50.
    Seconds(0.5);
    EXPECT_LT(DataRoots::GD().Gold.GoldValue, before + 50.0);
    Seconds(1.0);
    EXPECT_EQ(ActivePieces(PoolObjName::C_ObFlyGold), 0);
    EXPECT_NEAR(DataRoots::GD().Gold.GoldValue, before + 50.0, 1e-3);
}

TEST_F(GameController, PiecesFlyToTheWorldPointUnderAnInterfaceCounter) {
    // A gem counter of a screen-space top bar, its centre at (980, 1820) of 1080 x 1920;
    // through a camera of size 5 at the origin that is the world point (2.29, 4.48).
    engine::Canvas::SetScreenSize({1080, 1920});
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
    auto* bar = engine::GameObject::Create("TopBar");
    bar->AddComponent<engine::Canvas>()->sortingOrder = 5000;
    auto* gemCounter = engine::GameObject::Create("GemCounter", bar);
    auto* rt = gemCounter->AddComponent<engine::RectTransform>();
    // Anchored to the top right corner of the full-screen bar: 1080 - 100 = 980 and 1920 - 100 =
    // 1820.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->anchoredPosition = {-100, -100};
    rt->sizeDelta = {100, 100};

    // An interface element has no useful world position of its own, so FlyTargetOf hands out a
    // separate world object standing for it. Asking again must give the same object, or repeated
    // gains would pile up targets.
    engine::GameObject* target = GCtr::FlyTargetOf(gemCounter);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, gemCounter);
    EXPECT_EQ(GCtr::FlyTargetOf(gemCounter), target) << "one target per counter";
    EXPECT_EQ(GCtr::FlyTargetOf(counter), counter) << "a world object is its own target";
    EXPECT_EQ(GCtr::FlyTargetOf(nullptr), nullptr);
    // The half height of the view is 5 and the half width 5 * 1080 / 1920 = 2.8125. So x = (980 -
    // 540) / 540 * 2.8125 = 2.2917 and y = (1820 - 960) / 960 * 5 = 4.4792.
    EXPECT_NEAR(target->transform().position().x, 2.2917f, 1e-3f);
    EXPECT_NEAR(target->transform().position().y, 4.4792f, 1e-3f);

    const double before = DataRoots::GD().Gem.GemValue;
    GCtr::SetCreateGemsOnScreen(false, 4, {-2, -3}, gemCounter, false, OrderLayerType::CreateFromPopup);
    auto pieces = PoolManagersCtr::ins()->_commons.Find(PoolObjName::C_ObFlyGem)->objects();
    // Four objects in the whole pool means that the loops below look at the pieces of this flight
    // and no others.
    ASSERT_EQ(pieces.size(), 4u);
    for (auto* p : pieces) EXPECT_EQ(p->GetComponent<obFlysCtr>()->_targetPos.get(), target);
    Seconds(1.5);
    EXPECT_NEAR(DataRoots::GD().Gem.GemValue, before + 4.0, 1e-6);
    for (auto* p : pieces) {
        EXPECT_FALSE(p->activeSelf());
        // A landed piece keeps its last position while inactive, so it can still be measured. The
        // tolerance of 0.6 is small against the flight, which started at (-2, -3).
        EXPECT_NEAR(p->transform().position().x, 2.29f, 0.6f) << "ends at the counter";
        EXPECT_NEAR(p->transform().position().y, 4.48f, 0.6f) << "ends at the counter";
    }
}

// The recorder is checked after all three calls: the coins fly silently, and gains of 0 and -3
// play nothing although their flags match the gold call that does sound. The final 7 is an
// absolute balance, so it relies on the data reset in SetUp.
TEST_F(GameController, CoinsNeverSoundAndNothingFliesForNothing) {
    GCtr::SetCreateCoinsOnScreen(7, {0, 0}, counter, true, OrderLayerType::CreateFromChar);
    EXPECT_EQ(ActivePieces(PoolObjName::C_ObFlyCoin), 7);
    GCtr::SetCreateGemsOnScreen(true, 0, {0, 0}, counter, true, OrderLayerType::CreateFromPopup);
    GCtr::SetCreateGoldsOnScreen(true, -3, {0, 0}, counter, true, OrderLayerType::CreateFromPopup);
    EXPECT_TRUE(engine::Audio::recorder()->plays().empty());
    Seconds(1.5);
    EXPECT_NEAR(DataRoots::GD().Coin.coin(), 7.0, 1e-6);
}

TEST_F(GameController, APieceTakenBackBeforeItArrivesAddsNothing) {
    const double before = DataRoots::GD().Gem.GemValue;
    GCtr::SetCreateGemsOnScreen(false, 3, {0, 0}, counter, false, OrderLayerType::CreateFromPopup);
    auto pieces = PoolManagersCtr::ins()->_commons.Find(PoolObjName::C_ObFlyGem)->objects();
    ASSERT_EQ(pieces.size(), 3u);
    // The credit belongs to the arrival of a piece. Switching one off in flight drops its share of
    // 1, so 3 gems become 2.
    pieces[0]->SetActive(false);
    Seconds(1.5);
    EXPECT_NEAR(DataRoots::GD().Gem.GemValue, before + 2.0, 1e-6);
}

// The three fields must change together: a group that is invisible but still blocks rays would
// swallow taps meant for what lies behind it.
TEST_F(GameController, SetShowUiSwitchesAlphaInputAndRays) {
    auto* group = engine::GameObject::Create("Box")->AddComponent<engine::CanvasGroup>();
    GCtr::SetShowUi(*group, false);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    GCtr::SetShowUi(*group, true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

// StartGame is static but obeys the flag on the GCtr component, so the component is created and
// marked first. The check needs isPlayGame to be false when the test begins.
TEST_F(GameController, StartGameWithResetSetStartsNothing) {
    auto* g = engine::GameObject::Create("GCtr")->AddComponent<GCtr>();
    g->_isReset = true;
    GCtr::StartGame();
    EXPECT_FALSE(MCtr::isPlayGame);
}

TEST_F(GameController, StartGameStartsTheGameAndOpensPagesByTheirRules) {
    engine::GameObject::Create("GCtr")->AddComponent<GCtr>();
    GCtr::StartGame();
    EXPECT_TRUE(MCtr::isPlayGame);
    auto& gd = DataRoots::GD();
    // The rule is asked rather than assumed, so the test holds whether or not a new player may
    // enter the store. Passing true below then opens all three pages whatever the rule answered.
    const bool storeRule = gd.StorePage.UnlockConditions();
    EXPECT_EQ(gd.StorePage.IsUnlock, storeRule);
    GCtr::CheckUnlockFunctions(true);
    EXPECT_TRUE(gd.StorePage.IsUnlock);
    EXPECT_TRUE(gd.ArmyPage.IsUnlock);
    EXPECT_TRUE(gd.KnightPage.IsUnlock);
}

}  // namespace

#include "engine/ui/button.h"

namespace {

// The same call is made on both sides of the flag. The count stays 0 while no game runs and
// reaches 1 afterwards, so the silence comes from the flag and not from a dead button.
TEST_F(GameController, TheSettingsButtonClicksOnlyWhileTheGameIsActive) {
    MCtr::isPlayGame = false;
    GCtr::BtShowSetting();
    EXPECT_EQ(SoundCount("click"), 0);
    MCtr::isPlayGame = true;
    GCtr::BtShowSetting();
    EXPECT_EQ(SoundCount("click"), 1);
    MCtr::isPlayGame = false;
}

TEST_F(GameController, TheTestButtonIsADeveloperAidBehindItsSetting) {
    // The button is assigned before the next frame runs, because by the end of that frame the
    // controller has decided whether to show it.
    auto makeController = [] {
        auto* g = engine::GameObject::Create("GCtr")->AddComponent<GCtr>();
        g->_btnTestNoti = engine::GameObject::Create("BtnTest")->AddComponent<engine::Button>();
        return g;
    };
    auto& heroes = DataRoots::GD().KnightPage.HeroManager;
    // Copied as plain numbers, since the click changes the hero's level data in place.
    const float exp0 = heroes.GetHero(heroes.IdHeroUse)->Level.Exp;
    const int level0 = heroes.GetHero(heroes.IdHeroUse)->Level.Level;

    GCtr* hidden = makeController();
    Frames(1);
    EXPECT_FALSE(hidden->_btnTestNoti->gameObject().activeSelf());

    // Set before the second controller is made, so that its first frame already sees the setting.
    GCtr::showTestButton = true;
    GCtr* shown = makeController();
    Frames(1);
    ASSERT_TRUE(shown->_btnTestNoti->gameObject().activeSelf());
    shown->_btnTestNoti->onClick.Invoke();
    const auto& lv = heroes.GetHero(heroes.IdHeroUse)->Level;
    // Either change counts: experience that fills a level may raise Level and leave Exp at any
    // value, even the old one.
    EXPECT_TRUE(lv.Exp != exp0 || lv.Level != level0);
}

}  // namespace
