#include "sim/career.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <utility>

#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "data/data_hooks.h"
#include "data/game_datas_json.h"
#include "engine/frame_loop.h"
#include "engine/time.h"
#include "sim/career_policy.h"
#include "ui/battle/p_end_battle_ctr.h"

namespace sim {
namespace {

constexpr int kStages = 5;
constexpr int kGiftsPerStage = 3;
// The end-of-battle screen as a player meets it: it opens, he looks at the roll for a
// moment and taps the claim somewhere in this window (seconds after it is fully open).
constexpr double kTapWindowSeconds = 3.0;
constexpr double kOpenWaitSeconds = 3.0;  ///< the screen opens well within this
constexpr double kHomeSeconds = 3.0;      ///< the claim's delay and the pieces' flight

/// The career's own draws (the tap on the roll), apart from the battles' random sources
/// so that a change in a battle does not move every later tap.
class CareerRandom {
public:
    explicit CareerRandom(uint64_t seed) : gen_(seed) {}
    double Uniform() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 gen_;
};

void StepSeconds(double seconds) {
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
}

template <class Done>
void StepUntil(Done done, double atMostSeconds) {
    const double until = engine::Time::time() + atMostSeconds;
    while (!done() && engine::Time::time() < until) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
}

/// The end screen: the player waits for it to open, taps the claim when his finger
/// lands (the roll keeps swinging meanwhile) or goes home when there is nothing to
/// roll for, and the game pays and goes home. Returns the zone the claim stopped on.
int ClaimEndScreen(CareerRandom& rng) {
    PEndBattleCtr* end = PEndBattleCtr::ins();
    if (!end) return -1;
    StepUntil([end] { return end->IsFullyOpen(); }, kOpenWaitSeconds);
    StepSeconds(rng.Uniform() * kTapWindowSeconds);
    int zone = -1;
    if (PEndBattleCtr::_goldInGame > 0) {
        end->BtClaim();
        zone = PEndBattleCtr::_nPick;
    } else {
        end->BtHome();
    }
    StepSeconds(kHomeSeconds);
    return zone;
}

/// The wave gifts of the battle page: every gift that can be claimed, the offer moving
/// on to the next stage after its third. The data grants them itself (no rewards popup).
void ClaimGifts() {
    auto& stages = DTCtr::GD.BattlePage.Stages;
    const auto showRewards = std::exchange(DataHooks::showRewards, nullptr);
    const auto flyGems = std::exchange(DataHooks::flyGemsToBar, nullptr);
    for (int round = 0; round < kStages * kGiftsPerStage; ++round) {
        const int stageBefore = stages.StageForGift;
        bool claimed = false;
        for (int id = 0; id < kGiftsPerStage; ++id) {
            if (!stages.IsPassWaveCheck(id) || !stages.IsCanClaimGift(id)) continue;
            stages.SetClaimGift(id);
            claimed = true;
            if (stages.StageForGift != stageBefore) break;  // the offer moved on
        }
        if (!claimed) break;
    }
    DataHooks::showRewards = showRewards;
    DataHooks::flyGemsToBar = flyGems;
}

/// The first-game guides at home: each hands over the gold of the upgrade it then
/// points at, and the player presses it (the knight's attack after the first battle,
/// the swordsman's attack once the army page opens and once the store opens).
struct Guides {
    bool knight = true, army = true, store = true;

    void Run() {
        auto& gd = DTCtr::GD;
        auto& heroes = gd.KnightPage.HeroManager;
        auto* hero = heroes.GetHero(heroes.IdHeroUse);
        auto* swordsman = gd.ArmyPage.ArmyManager.GetArmy(static_cast<int>(ArmyType::Swordman));
        if (knight && hero) {
            knight = false;
            gd.Gold.SetGold(hero->Attack.GetGoldCostToUpgrade());
            hero->Attack.SetUpgrade();
        }
        gd.ArmyPage.CheckSetUnlock(false);
        if (!knight && army && swordsman && gd.ArmyPage.UnlockConditions()) {
            army = false;
            gd.Gold.SetGold(swordsman->Attack.GetGoldCostToUpgrade());
            swordsman->Attack.SetUpgrade();
        }
        if (!army && store && swordsman && gd.StorePage.UnlockConditions()) {
            store = false;
            gd.Gold.SetGold(swordsman->Attack.GetGoldCostToUpgrade());
            swordsman->Attack.SetUpgrade();
        }
    }
};

int MeanLevelDown(int sum, int n) { return n > 0 ? sum / n : 0; }

void RecordLevels(CareerBattle& b) {
    auto& gd = DTCtr::GD;
    auto& heroes = gd.KnightPage.HeroManager;
    if (auto* hero = heroes.GetHero(heroes.IdHeroUse)) {
        b.heroLevel = hero->Level.Level;
        b.heroStatLevel = MeanLevelDown(hero->Attack.Level + hero->Health.Level + hero->Defence.Level + hero->Skill.Level, 4);
    }
    int sum = 0, types = 0;
    for (int t = 1; t <= 8; ++t) {
        auto* army = gd.ArmyPage.ArmyManager.GetArmy(t);
        if (!army || !army->GetIsUnlock()) continue;
        sum += army->Attack.Level + army->Health.Level;
        ++types;
    }
    b.armyTypes = types;
    b.armyLevel = MeanLevelDown(sum, 2 * types);
    b.gold = std::nearbyint(gd.Gold.GetValueGold());
    b.gems = std::nearbyint(gd.Gem.GetValueGem());
}

/// The player's progress as a battle of the career starts from it: the saved data (a
/// new player's before the first battle), the first-game guides left to the career.
void LoadPlayer(const std::string& saved) {
    auto& gd = DTCtr::GD;
    gd = saved.empty() ? ClientDatas::GameDatas{} : datajson::ParseGameDatas(saved);
    auto& tut = gd.Tutorial.ActFirstGame;
    tut.TutFirstGame = tut.TutUpgradeKnight = tut.TutArmyUnlock = tut.TutStoreUnlock = false;
}

/// The hero trials of `stage`, from the progress the career won it with: every hero in
/// turn takes the place of the hero in use with his levels (experience level, attack,
/// health, defence, skill) and fights with the career's army. The same seeds serve every
/// hero, so the four face the same draws; none of them touches the career's own seeds or
/// progress.
void PlayHeroTrials(const CareerOptions& co, const std::string& configText, const std::string& saved, int stage,
                    Career& career) {
    career.heroTrials = co.heroTrials;
    for (int hero = 0; hero < 4; ++hero) {
        for (int r = 0; r < co.heroTrials; ++r) {
            SimOptions o;
            o.stage = stage;
            o.maxSeconds = co.maxSeconds;
            o.configPath = co.configPath;
            o.hero = hero;
            BattleSetup setup;
            setup.player = [&] {
                LoadPlayer(saved);
                auto& heroes = DTCtr::GD.KnightPage.HeroManager;
                const auto* used = heroes.GetHero(heroes.IdHeroUse);
                auto* trial = heroes.GetHero(hero);
                if (used && trial && trial != used) {
                    trial->IsUnlock = true;
                    trial->Level.Level = used->Level.Level;
                    trial->Attack.Level = used->Attack.Level;
                    trial->Health.Level = used->Health.Level;
                    trial->Defence.Level = used->Defence.Level;
                    trial->Skill.Level = used->Skill.Level;
                }
                heroes.IdHeroUse = hero;
                DTCtr::GD.Ini();  // after the levels: Gareth's illusions take his stats here
                heroes.SetResetHeroSelect();
                o.recruit = OwnedRecruitOrder();
            };
            setup.afterBattle = [&](SimRun& run) {
                if (MainGamesCtr::_battleIsPlay) MainGamesCtr::CheckSetDefeat(true);
                if (run.victory) ++career.trialWins[static_cast<size_t>(hero)][static_cast<size_t>(stage - 1)];
            };
            const uint64_t seed = career.seed * 1000 + 500 + static_cast<uint64_t>((stage - 1) * 100 + r);
            RunBattle(o, configText, seed, nullptr, &setup);
        }
    }
}

}  // namespace

const char* PolicyName(SpendPolicy p) { return p == SpendPolicy::Cheapest ? "cheapest" : "balanced"; }

bool ParsePolicy(const std::string& text, SpendPolicy& out) {
    std::string s = text;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "cheapest") out = SpendPolicy::Cheapest;
    else if (s == "balanced") out = SpendPolicy::Balanced;
    else return false;
    return true;
}

Career RunCareer(const CareerOptions& co, const std::string& configText, int index) {
    Career career;
    career.seed = co.seed + static_cast<uint64_t>(index);
    career.heroTarget = co.heroPolicy == HeroPolicy::Rotate ? index % 4 : co.hero;
    CareerRandom rng(career.seed);
    Guides guides;
    std::string saved;  // the player's progress between battles, as the game saves it
    int battleNo = 0;
    for (int stage = 1; stage <= kStages; stage = career.stagesCleared + 1) {
        if (career.tries[static_cast<size_t>(stage - 1)] >= co.maxTries) {
            career.gaveUp = true;
            break;
        }
        SimOptions o;
        o.stage = stage;
        o.maxSeconds = co.maxSeconds;
        o.configPath = co.configPath;
        CareerBattle b;
        b.stage = stage;
        b.attempt = ++career.tries[static_cast<size_t>(stage - 1)];
        const std::string before = co.heroTrials > 0 ? saved : std::string();
        double goldAtStart = 0.0, gemsAtStart = 0.0;

        BattleSetup setup;
        setup.withInterface = true;
        setup.player = [&] {
            auto& gd = DTCtr::GD;
            // The guides are the career's own (above); the guided first battle plays as
            // an ordinary one.
            LoadPlayer(saved);
            gd.Ini();
            gd.KnightPage.HeroManager.SetResetHeroSelect();
            o.hero = gd.KnightPage.HeroManager.IdHeroUse;
            o.recruit = OwnedRecruitOrder();
            goldAtStart = gd.Gold.GetValueGold();
            gemsAtStart = gd.Gem.GetValueGem();
        };
        setup.afterBattle = [&](SimRun& run) {
            auto& gd = DTCtr::GD;
            // A battle given up is left through the settings' retreat.
            if (MainGamesCtr::_battleIsPlay) MainGamesCtr::CheckSetDefeat(true);
            b.hero = o.hero;
            b.victory = run.victory;
            b.stalled = run.stalled;
            b.wavesCleared = run.wavesCleared;
            b.battleSeconds = run.battleSeconds;
            b.goldDropped = run.gold;
            b.payZone = ClaimEndScreen(rng);
            // Home again, every piece has landed: the last drops as well as the pay.
            b.goldPaid = static_cast<int>(std::nearbyint(gd.Gold.GetValueGold() - goldAtStart)) - b.goldDropped;
            const double goldBeforeGifts = gd.Gold.GetValueGold();
            ClaimGifts();
            guides.Run();
            b.goldGifts = static_cast<int>(std::nearbyint(gd.Gold.GetValueGold() - goldBeforeGifts));
            b.gemsEarned = static_cast<int>(std::nearbyint(gd.Gem.GetValueGem() - gemsAtStart));
            for (std::string& name : SpendGems(co.policy, career.heroTarget, b.gemsSpent)) {
                if (auto t = ParseEnum<ArmyType>(name)) career.armyBought[static_cast<size_t>(*t)] = true;
                b.unlocked.push_back(std::move(name));
            }
            b.upgrades = SpendGold(co.policy, career.heroTarget, b.goldSpent);
            RecordLevels(b);
            saved = datajson::WriteGameDatas(gd);
        };
        std::string warning;
        const SimRun run = RunBattle(o, configText, career.seed * 1000 + static_cast<uint64_t>(battleNo++), &warning, &setup);
        if (run.configError) {
            career.configError = true;
            career.error = warning;
            break;
        }
        career.battleSeconds += b.battleSeconds;
        if (b.victory && co.heroTrials > 0) PlayHeroTrials(co, configText, before, stage, career);
        if (b.victory) career.stagesCleared = stage;
        career.battles.push_back(std::move(b));
    }
    return career;
}

}  // namespace sim
