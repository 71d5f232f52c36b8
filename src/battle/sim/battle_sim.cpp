#include "battle/sim/battle_sim.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/hero/hero_skill_state.h"
#include "battle/chars/hero/rally_state.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/core_hooks.h"
#include "core/device_clock.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
#include "data/config_json.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/app_folder.h"
#include "engine/frame_loop.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/f_script.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/recruit_buy.h"
#include "ui/battle/vc_ctr.h"

namespace sim {
namespace {

// The simulated player's feel for distances (world units, squared where they meet the
// game's squared ranges).
constexpr float kArmyLeaveDistance = 2.0f;  // the hero walks back to the army beyond this
constexpr float kArmyArriveDistance = 1.0f; // ... and stands again within this
constexpr float kFightStopShare = 0.6f;     // of the hero's range value: close enough to stand and strike

/// Who an entry of the registries was, kept so that its leaving can be told apart.
struct Known {
    int id = 0;
    engine::GameObject* ob = nullptr;
    bool hero = false;
    int type = 0;  ///< ArmyType of a unit, EnemiesType of an enemy
};

/// The simulated player: buys, steers and presses the skill button; and the tally keeper,
/// who watches the registries change.
class Player {
public:
    Player(const SimOptions& options, SimRun& run) : options_(options), run_(run) {}

    /// Before each frame: buy what the coins allow and fire the skill when it is ready.
    void Act() {
        Recruit();
        if (options_.useSkill && HeroSkillState::IsReady() && HeroSkillState::BtSetSkill()) ++run_.skillsFired;
    }

    /// The joystick: where the hero should go now (zero: stand).
    engine::Vec2 Stick() {
        PlayerCtr* hero = PlayerCtr::ins();
        if (!hero || !hero->_lifeManager->IsActive()) return {};
        const engine::Vec3 me = hero->transform().position();
        if (options_.behaviour == HeroBehaviour::FollowFight) {
            const CharCtr* enemy = NearestEnemy(me);
            if (!enemy) {
                walking_ = false;
                return {};
            }
            const engine::Vec3 at = enemy->transform().position();
            const float d = CharCtr::SqrDistance(me, at);
            // Out of reach: walk; well inside it: stand, so the automatic attack can run.
            if (d >= hero->_distanceAttack) walking_ = true;
            else if (d < hero->_distanceAttack * kFightStopShare) walking_ = false;
            return walking_ ? (at - me).xy().Normalized() : engine::Vec2{};
        }
        // With the army: an enemy within reach is fought where the hero stands; otherwise
        // he keeps near the army's middle.
        if (const CharCtr* enemy = NearestEnemy(me);
            enemy && CharCtr::SqrDistance(me, enemy->transform().position()) < hero->_distanceAttack) {
            walking_ = false;
            return {};
        }
        engine::Vec3 middle{};
        int units = 0;
        for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) {
            if (ob == &hero->gameObject()) continue;
            middle = middle + ob->transform().position();
            ++units;
        }
        if (units == 0) {
            walking_ = false;
            return {};
        }
        middle = middle * (1.0f / static_cast<float>(units));
        const float d = CharCtr::SqrDistance(me, middle);
        if (d > kArmyLeaveDistance * kArmyLeaveDistance) walking_ = true;
        else if (d < kArmyArriveDistance * kArmyArriveDistance) walking_ = false;
        return walking_ ? (middle - me).xy().Normalized() : engine::Vec2{};
    }

    /// The statistics bar's refresh: called on every change of the registries.
    void OnRegistriesChanged() {
        if (!counting_) return;
        CharManagers& chars = MainGamesCtr::_charManager();
        auto gone = [](const LifeRegistry& now, std::vector<Known>& known, auto&& onGone) {
            for (size_t i = 0; i < known.size();) {
                if (now.Contains(known[i].id)) {
                    ++i;
                    continue;
                }
                onGone(known[i]);
                known.erase(known.begin() + static_cast<std::ptrdiff_t>(i));
            }
        };
        gone(chars._enemiesLifes, enemies_, [this](const Known& k) {
            ++run_.kills[static_cast<size_t>(k.type)];
            if (auto* e = k.ob->GetComponent<EnemiesCtr>(); e && e->_enemy) run_.experience += e->_enemy->GetExp();
        });
        gone(chars._alliesLifes, allies_, [this](const Known& k) {
            if (k.hero) run_.heroFell = true;
            else ++run_.lost[static_cast<size_t>(k.type)];
        });
        for (const auto& [id, ob] : chars._enemiesLifes)
            if (!Has(enemies_, id))
                if (auto* e = ob->GetComponent<EnemiesCtr>()) enemies_.push_back({id, ob, false, static_cast<int>(e->_type)});
        for (const auto& [id, ob] : chars._alliesLifes) {
            if (Has(allies_, id)) continue;
            auto* unit = ob->GetComponent<AlliesCtr>();
            allies_.push_back({id, ob, unit == nullptr, unit ? static_cast<int>(unit->_type) : 0});
        }
    }

    /// Counting starts once the battle has begun (its own clearing is no loss).
    void StartCounting() {
        counting_ = true;
        OnRegistriesChanged();
    }

    /// Recruit types that will never be on sale in this battle.
    std::string NotOnSale() const {
        std::string names;
        for (ArmyType t : options_.recruit)
            if (!RecruitBuy::IsOnSale(t)) {
                if (!names.empty()) names += ", ";
                names.append(EnumName(t));
            }
        return names;
    }

private:
    static bool Has(const std::vector<Known>& known, int id) {
        for (const Known& k : known)
            if (k.id == id) return true;
        return false;
    }

    static const CharCtr* NearestEnemy(engine::Vec3 me) {
        const CharCtr* best = nullptr;
        float bestD = std::numeric_limits<float>::infinity();
        for (const auto& [id, ob] : MainGamesCtr::_charManager()._enemiesLifes) {
            const CharCtr* c = CharCtr::Of(ob);
            if (!c || !c->_lifeManager->IsActive()) continue;
            const float d = CharCtr::SqrDistance(me, c->transform().position());
            if (d < bestD) {
                bestD = d;
                best = c;
            }
        }
        return best;
    }

    int LivingUnits() const {
        int n = 0;
        for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes)
            if (ob->GetComponent<AlliesCtr>()) ++n;
        return n;
    }

    /// Buys the types of the policy in turn; waits for the coins of the next one, and
    /// passes over a type that is not on sale.
    void Recruit() {
        const auto& order = options_.recruit;
        if (order.empty()) return;
        for (size_t guard = 0; guard < order.size() * 2; ++guard) {
            if (options_.maxUnits > 0 && LivingUnits() >= options_.maxUnits) return;
            const ArmyType type = order[next_ % order.size()];
            const RecruitResult check = RecruitBuy::Check(type);
            if (check == RecruitResult::Locked) {
                ++next_;
                continue;
            }
            if (check != RecruitResult::Bought) return;  // no coins yet, no hero, no battle
            if (RecruitBuy::BtBuy(type) != RecruitResult::Bought) return;
            ++run_.recruited[static_cast<size_t>(type)];
            ++next_;
        }
    }

    const SimOptions& options_;
    SimRun& run_;
    size_t next_ = 0;  ///< position in the recruit order
    bool walking_ = false;
    bool counting_ = false;
    std::vector<Known> enemies_, allies_;
};

GroupPageDatas::ArmyPages::Armys* ArmyOf(ArmyType type) {
    return DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(type));
}

/// The player's progress as the options describe it, linked to the configuration.
void SetProgress(const SimOptions& options) {
    auto& gd = DTCtr::GD;
    for (int t = 1; t <= 8; ++t) {
        auto* army = ArmyOf(static_cast<ArmyType>(t));
        army->Attack.Level = options.armyLevel;
        army->Health.Level = options.armyLevel;
    }
    for (ArmyType t : options.unlocks)
        if (auto* army = ArmyOf(t)) army->IsUnlock = true;
    auto& heroes = gd.KnightPage.HeroManager;
    heroes.IdHeroUse = options.hero;
    auto* hero = heroes.GetHero(options.hero);
    hero->IsUnlock = true;
    hero->Level.Level = options.heroLevel;
    const int upgrades = options.heroUpgrades >= 0 ? options.heroUpgrades : options.heroLevel;
    hero->Attack.Level = hero->Health.Level = hero->Defence.Level = hero->Skill.Level = upgrades;
    gd.Tutorial.ActFirstGame.TutFirstGame = false;
    // A player on this stage has reached it: the stages before it are cleared.
    auto& stages = gd.BattlePage.Stages;
    stages.StageBest = stages.StageForGift = options.stage - 1;
    stages.WaveBest.assign(static_cast<size_t>(options.stage), 9);
    stages.WaveBest.back() = 0;
    gd.Ini();  // links to the configuration; Gareth's illusions take his stats now
    stages.StageCurrent = options.stage - 1;
    heroes.SetResetHeroSelect();
}

}  // namespace

int SimRun::RecruitedTotal() const {
    int n = 0;
    for (int v : recruited) n += v;
    return n;
}
int SimRun::LostTotal() const {
    int n = 0;
    for (int v : lost) n += v;
    return n;
}
int SimRun::KillsTotal() const {
    int n = 0;
    for (int v : kills) n += v;
    return n;
}

bool LoadConfigText(const SimOptions& options, std::string& text, std::string& error) {
    const std::filesystem::path file = options.configPath.empty()
                                           ? engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json"
                                           : std::filesystem::path(options.configPath);
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the configuration " + file.string();
        return false;
    }
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

void ResetWorld(uint64_t seed) {
    engine::World::Reset();
    engine::FrameLoop::Reset();
    engine::RandomSource::SetRunSeed(seed);
    engine::ResetDefaultRandom();
    LCtr::ResetStatics();
    FScript::ResetStatics();  // the shuffle's source follows the seed
    PoolManagersCtr::ResetStatics();
    GCtr::ResetStatics();
    AudioCtr::ResetStatics();
    vcCtr::ResetStatics();
    DataHooks::Reset();
    DataRoots::Reset();
    DTCtr::ResetStatics();
    MCtr::ResetStatics();
    PlayfabCtr::ResetClock();
    CoreHooks::Reset();
    DeviceClock::Reset();
    MainGamesCtr::ResetStatics();
    PlayerCtr::ResetStatics();
    HeroSkillState::ResetStatics();
    RallyState::ResetStatics();
    BattleHooks::Reset();
}

SimRun RunBattle(const SimOptions& options, const std::string& configText, uint64_t seed, std::string* warning) {
    const auto wallStart = std::chrono::steady_clock::now();
    SimRun run;
    run.seed = seed;
    ResetWorld(seed);
    try {
        DTCtr::GC = datajson::ParseGameConfigs(configText);
    } catch (const std::exception& e) {
        if (warning) *warning = std::string("the configuration cannot be used: ") + e.what();
        run.configError = true;
        return run;
    }
    DTCtr::BindRoots();
    SetProgress(options);
    MCtr::isPlayGame = true;
    scene::BuildBattleScene();
    MainGamesCtr::Ini();

    Player player(options, run);
    BattleHooks::readJoystick = [&player] { return player.Stick(); };
    BattleHooks::refreshStatistics = [&player] { player.OnRegistriesChanged(); };
    int endScreen = -1;  // the end-of-battle screen: 1 victory, 0 defeat
    BattleHooks::showEndBattle = [&endScreen](bool isVictory) { endScreen = isVictory ? 1 : 0; };
    if (warning) {
        const std::string missing = player.NotOnSale();
        *warning = missing.empty() ? "" : "not unlocked, never bought: " + missing;
    }

    auto* hero = DTCtr::GD.KnightPage.HeroManager.GetHero(options.hero);
    const int levelAtStart = hero->Level.Level;
    const double coinsAtStart = DTCtr::GD.Coin.TotalCoin;
    MainGamesCtr::PlayBattle();
    const double start = engine::Time::time();
    player.StartCounting();
    while (MainGamesCtr::_battleIsPlay) {
        if (engine::Time::time() - start >= options.maxSeconds) {
            run.stalled = true;
            break;
        }
        player.Act();
        engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
    }
    run.battleSeconds = engine::Time::time() - start;
    run.victory = endScreen == 1;
    const auto& stages = DTCtr::GD.BattlePage.Stages;
    run.wavesCleared = run.victory ? stages.GetWaveCurrent() + 1 : stages.GetWaveCurrent();
    run.gold = DTCtr::GD.Gold.GetGoldTemp();
    run.gems = DTCtr::GD.Gem.GetGemTemp();
    run.coins = DTCtr::GD.Coin.TotalCoin - coinsAtStart;
    run.heroLevelsGained = hero->Level.Level - levelAtStart;

    ResetWorld(seed);  // nothing of this battle outlives the run
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return run;
}

}  // namespace sim
