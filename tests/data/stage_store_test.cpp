// Stage progress, wave gifts, offer packs and the store's free gems.

#include <gtest/gtest.h>

#include "data/data_hooks.h"
#include "data/game_datas_json.h"
#include "data_world.h"

namespace {

using data_test::DataWorld;

// Checks how stages, waves, gifts, offer packs and free gems move the player forward. Most tests
// place the player on a stage, pass waves with PlayWaves and then claim or unlock something,
// comparing the saved fields with the expected progress. Hooks take the place of the popups, tab
// dots, analytics and flying gems, and whether a hook is set can decide if a reward is credited at
// once or left to the display.
class StageStore : public DataWorld {
protected:
    GroupPageDatas::BattlePages::StageManager& stages() { return gd().BattlePage.Stages; }
    // Starts again at wave index 0 and moves on n times, so n waves are passed and the player
    // stands in wave n. A stage has nine waves, so 8 reaches the last one without winning it.
    void PlayWaves(int n) {
        stages().ResetWave();
        for (int i = 0; i < n; ++i) stages().SetNextWave();
    }
};

TEST_F(StageStore, ANewPlayerStartsOnTheFirstStage) {
    EXPECT_TRUE(gd().BattlePage.IsUnlock);
    EXPECT_EQ(stages().WaveBest, std::vector<int>{0});
    EXPECT_EQ(stages().RewardCheck, std::vector<bool>(3, false));
    EXPECT_EQ(stages().StageCurrent, 0);
}

TEST_F(StageStore, EveryStartOpensOnTheBestStage) {
    stages().StageBest = 3;
    stages().StageCurrent = 1;
    stages().Ini();
    EXPECT_EQ(stages().StageCurrent, 3);
    EXPECT_EQ(stages().WaveBest, std::vector<int>{0});  // not a new player: kept
}

TEST_F(StageStore, ASavedStageOutsideTheMapIsBroughtBackWhenTheDataLoads) {
    struct Case {
        int best, current, forGift;
        int wantBest, wantForGift;
    };
    // StageBest is held between 0 and 5, and StageForGift between 0 and StageBest: 12 becomes 5,
    // -3 becomes 0, and a gift stage of 4 with a best of 3 becomes 3. The saved StageCurrent does
    // not matter, as the game opens on the best stage.
    const Case cases[] = {{12, 40, 9, 5, 5}, {-3, -1, -7, 0, 0}, {3, 1, 4, 3, 3}, {2, 2, 1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " / " + std::to_string(c.forGift));
        ClientDatas::GameDatas saved;
        saved.BattlePage.Stages.StageBest = c.best;
        saved.BattlePage.Stages.StageCurrent = c.current;
        saved.BattlePage.Stages.StageForGift = c.forGift;
        saved.BattlePage.Stages.WaveBest = {9, 9, 9, 4};
        saved.BattlePage.Stages.RewardCheck = {true, false, false};
        // The values pass through the written text before Ini, as they would when loaded from a
        // saved file.
        gd() = datajson::ParseGameDatas(datajson::WriteGameDatas(saved));
        gd().Ini();
        EXPECT_EQ(stages().StageBest, c.wantBest);
        EXPECT_EQ(stages().StageCurrent, c.wantBest);
        EXPECT_EQ(stages().StageForGift, c.wantForGift);
    }
}

TEST_F(StageStore, NextWaveAtTheEnds) {
    PlayWaves(7);
    // Index 8 is the last of the nine waves. The step from 7 to 8 still succeeds, and the next one
    // returns false and changes nothing.
    EXPECT_TRUE(stages().SetNextWave());
    EXPECT_EQ(stages().GetWaveCurrent(), 8);
    EXPECT_FALSE(stages().SetNextWave());
    EXPECT_EQ(stages().GetWaveCurrent(), 8);
    EXPECT_EQ(stages().WaveBest[0], 8);
}

TEST_F(StageStore, WavesCountOnlyOnTheBestStage) {
    std::vector<std::pair<int, float>> hands;
    DataHooks::showHandAct = [&](int id, float delay) { hands.emplace_back(id, delay); };
    stages().WaveBest = {9, 9, 2};
    stages().StageBest = 2;
    stages().StageCurrent = 0;
    PlayWaves(5);
    stages().SetUnlockNewStage();
    EXPECT_EQ(stages().WaveBest, (std::vector<int>{9, 9, 2}));
    EXPECT_EQ(stages().StageBest, 2);
    // The hand is asked for on each new wave, also when an older stage is replayed, while the
    // progress stays untouched.
    EXPECT_EQ(hands.size(), 5u);
    EXPECT_EQ(hands[0], std::make_pair(5, 2.0f));  // the rally hand, two seconds into the wave

    stages().StageCurrent = 2;
    PlayWaves(3);
    // On the best stage, passing 3 waves beats the recorded 2.
    EXPECT_EQ(stages().WaveBest[2], 3);
}

TEST_F(StageStore, VictoryOnTheBestStageOpensTheNext) {
    std::vector<std::string> events;
    DataHooks::sendAnalyticsEvent = [&](const std::string& e) { events.push_back(e); };
    for (int s = 0; s < 5; ++s) {
        // Eight steps record only 8 waves. The victory call makes it 9, adds a 0 for the next
        // stage and moves StageCurrent there, so the loop can simply play on.
        PlayWaves(8);
        stages().SetUnlockNewStage();
    }
    EXPECT_EQ(stages().StageBest, 5);
    EXPECT_EQ(stages().StageCurrent, 5);
    EXPECT_TRUE(stages().IsComingSoon());
    EXPECT_EQ(stages().WaveBest, (std::vector<int>{9, 9, 9, 9, 9, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"PassStage_1", "PassStage_2", "PassStage_3", "PassStage_4",
                                                "PassStage_5"}));
    stages().SetUnlockNewStage();  // nothing beyond the fifth stage
    EXPECT_EQ(stages().StageBest, 5);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(StageStore, StageChoiceStaysBetweenTheFirstAndTheBest) {
    stages().SetChangeStage(false);
    EXPECT_EQ(stages().StageCurrent, 0);
    stages().SetChangeStage(true);
    EXPECT_EQ(stages().StageCurrent, 0);
    stages().StageBest = 2;
    // false steps forward. Three steps from 0 with a best stage of 2 must stop at 2.
    stages().SetChangeStage(false);
    stages().SetChangeStage(false);
    stages().SetChangeStage(false);
    EXPECT_EQ(stages().StageCurrent, 2);
}

TEST_F(StageStore, GiftsOpenWithTheWavesPassedAndMoveOnAfterTheThirdClaim) {
    std::vector<Gift> shown;
    // Returning true tells the claim that the popup has taken the gift over.
    DataHooks::showRewards = [&](const Gift& g) {
        shown.push_back(g);
        return true;
    };
    const auto& gifts = *gc().BattlePage->StageManager->TotalStage.at("Stage1").GiftPassWave;

    stages().SetClaimGift(1);  // nothing passed yet
    EXPECT_TRUE(shown.empty());
    // Gifts 0, 1 and 2 need 3, 6 and 9 waves passed, so three waves open only the first.
    PlayWaves(3);
    EXPECT_TRUE(stages().IsPassWaveCheck(0));
    EXPECT_FALSE(stages().IsPassWaveCheck(1));
    stages().SetClaimGift(1);
    EXPECT_TRUE(shown.empty());

    PlayWaves(8);
    // PlayWaves(8) alone would leave the third gift closed, since the ninth wave counts only with
    // the victory.
    stages().SetUnlockNewStage();  // all nine passed
    stages().SetClaimGift(2);
    stages().SetClaimGift(2);  // claimed already
    stages().SetClaimGift(0);
    // Gifts can be claimed in any order. With two of three taken the gift stage stays, and the
    // third claim moves it on and clears the three marks.
    EXPECT_EQ(stages().StageForGift, 0);
    stages().SetClaimGift(1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Quantity, gifts.GiftPassWave9->Quantity);
    EXPECT_EQ(shown[1].Quantity, gifts.GiftPassWave3->Quantity);
    EXPECT_EQ(shown[2].Quantity, gifts.GiftPassWave6->Quantity);
    EXPECT_EQ(stages().StageForGift, 1);
    EXPECT_EQ(stages().RewardCheck, std::vector<bool>(3, false));
    EXPECT_FALSE(stages().IsPassWaveCheck(0));  // the second stage has no waves passed yet
}

TEST_F(StageStore, WithoutTheRewardsPopupAClaimedGiftIsCreditedAtOnce) {
    // This is a reference into the configuration, so the claim below pays out the changed gift.
    auto& gift = *gc().BattlePage->StageManager->TotalStage.at("Stage1").GiftPassWave->GiftPassWave3;
    gift.ResourceType = "gold";
    gift.Quantity = 150;
    PlayWaves(3);
    stages().SetClaimGift(0);
    EXPECT_EQ(gd().Gold.GoldValue, 150.0);
}

TEST_F(StageStore, PacksAreTakenOnceAndRaiseTheGoldIncome) {
    int refreshes = 0;
    DataHooks::refreshStorePage = [&] { ++refreshes; };
    auto& pack = gd().StorePage.StarterPack;
    EXPECT_FLOAT_EQ(pack.GetValueGoldIncome(), 1.0f);
    pack.SetUnlock();
    pack.SetUnlock();
    EXPECT_EQ(gd().Gem.GemValue, 400.0);  // gems credited once
    EXPECT_EQ(refreshes, 1);
    // The income factor of a pack is 1 until it is taken, and only then the offered value.
    // GoldIncome gives the offered value even for a pack that is not taken.
    EXPECT_FLOAT_EQ(pack.GetValueGoldIncome(), 2.0f);
    EXPECT_FLOAT_EQ(gd().StorePage.ExpertPack.GoldIncome(), 3.0f);
    EXPECT_EQ(gd().StorePage.UnstoppablePack.GemReward(), 150);
}

TEST_F(StageStore, GemsFlyToTheBarWhenTheFlyOutsAreThere) {
    int flown = 0;
    // With this hook set, the pack hands over the amount and leaves the balance alone. The lambda
    // only counts, so the gems stay at 0.
    DataHooks::flyGemsToBar = [&](int gem) { flown += gem; };
    gd().StorePage.ExpertPack.SetUnlock();
    EXPECT_EQ(flown, 600);
    EXPECT_EQ(gd().Gem.GemValue, 0.0);  // credited by the pieces as they arrive
}

TEST_F(StageStore, FreeGemsOfANewPlayerAreReady) {
    std::vector<std::pair<int, bool>> dots;
    DataHooks::showTabRedDot = [&](int tab, bool show) { dots.emplace_back(tab, show); };
    gd().StorePage.CheckShowRedNoti(false);
    EXPECT_TRUE(gd().StorePage.isShowRedNoti());
    // false works the dot out from the waiting free gems, and true switches it off. Each change is
    // passed to tab 0.
    gd().StorePage.CheckShowRedNoti(true);
    EXPECT_FALSE(gd().StorePage.isShowRedNoti());
    EXPECT_EQ(dots, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    gd().StorePage.FreeGem.FreeGemSetupTime();
    EXPECT_EQ(gd().StorePage.FreeGem.TimeToFreeGem.maxTimer(), 10);
    EXPECT_FALSE(gd().StorePage.FreeGem.FreeGemSetUi());  // not running: the task ends
}

TEST_F(StageStore, StoreAndArmyOpenWithTheBrowsedHerosLevel) {
    auto& hero = gd().KnightPage.HeroManager.Arthur.Level;
    EXPECT_FALSE(gd().ArmyPage.UnlockConditions());
    // Levels are stored from 0. Stored level 1 is the second level, which opens the army page, and
    // stored level 2 is the third, which opens the store.
    hero.Level = 1;
    EXPECT_TRUE(gd().ArmyPage.UnlockConditions());
    EXPECT_FALSE(gd().StorePage.UnlockConditions());
    hero.Level = 2;
    EXPECT_TRUE(gd().StorePage.UnlockConditions());
}

}  // namespace
