/*
 * Plays a single battle without a player at the controls and reports it as a SimRun. RunBattle
 * resets the world, parses the configuration, prepares the player's data, builds the scene, hooks
 * a SimPlayer into the battle and steps the frame loop until the battle ends or runs out of time.
 * It then collects the results and resets the world again. Much of the state lives in statics, so
 * two runs must not overlap in one process.
 */
#include "sim/battle_sim.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "battle/battle_hooks.h"
#include "sim/sim_player.h"
#include "battle/stage_profile.h"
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
#include "game/game_statics.h"
#include "engine/app_folder.h"
#include "engine/frame_loop.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "core/localization_ctr.h"
#include "engine/ui/canvas.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/recruit_buy.h"
#include "ui/battle/vc_ctr.h"

namespace sim {

namespace {

// Relies on Boss1 to Boss5 having consecutive values in the enum.
bool IsBoss(int type) {
    return type >= static_cast<int>(EnemiesType::Boss1) && type <= static_cast<int>(EnemiesType::Boss5);
}

int Total(const std::array<int, 11>& counts) {
    int n = 0;
    for (int v : counts) n += v;
    return n;
}

}  // namespace

int SimRun::BossesMetTotal() const { return Total(bossesMet); }
int SimRun::BossesPlannedTotal() const { return Total(bossesPlanned); }

// Reads victory, wavesCleared and cameOut, so these must be final before the call. Earlier tallies
// in `run` are replaced.
void TallyBosses(SimRun& run, const ConfigDatas::BattlePages::StageManagers::Stages& stage) {
    run.bossesMet = {};
    run.bossesPlanned = {};
    run.bossesSkipped.clear();
    // A victory played every wave; otherwise the wave in progress was played as well.
    const int played = std::min(run.victory ? SimRun::kWaves : run.wavesCleared + 1,
                                static_cast<int>(std::min<size_t>(stage.TotalWaves.size(), SimRun::kWaves)));
    // After a defeat with three waves cleared, w runs from 0 to 3, and the fourth wave counts as
    // planned and met but never as skipped. The limit by TotalWaves keeps a short stage from being
    // read past its end.
    for (int w = 0; w < played; ++w) {
        std::array<int, 11> planned{};
        // The ids are one lower than the slots they count in: id -1 goes to slot 0, and 9 is the
        // highest that fits the eleven slots.
        for (const EnemyInWave& entry : stage.TotalWaves[static_cast<size_t>(w)].TotalEnemys)
            for (int id : entry.GetEnemiesId()) ++planned[static_cast<size_t>(id + 1)];
        const auto& out = run.cameOut[static_cast<size_t>(w)];
        for (int t = 0; t < 11; ++t) {
            if (!IsBoss(t)) continue;
            const auto i = static_cast<size_t>(t);
            run.bossesPlanned[i] += planned[i];
            // Bosses beyond the plan are not counted: with two planned, three arrivals give two
            // met, and one arrival gives one met and, in a cleared wave, one skipped.
            run.bossesMet[i] += std::min(out[i], planned[i]);
            // Only a cleared wave is done bringing its enemies.
            if (w < run.wavesCleared && out[i] < planned[i])
                run.bossesSkipped.push_back({w + 1, static_cast<EnemiesType>(t), planned[i] - out[i]});
        }
    }
}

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

// On failure `error` names the file and `text` stays as it was. An empty configPath selects the
// configuration in the assets folder.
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

namespace {

/// The battle world inside the home screen's interface, as the game builds it: the
/// stages, the HUD, the top bar, the pages and the popups (the end-of-battle screen
/// among them), on the phone's reference screen.
void BuildInterface() {
    // The file is read once per process; only LoadTable below repeats on each call.
    static const std::string table = [] {
        std::ifstream in(engine::AppFolder::AssetsDir() / LocalizationCtr::kTableFile);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    LocalizationCtr::LoadTable(table);
    engine::Canvas::SetScreenSize({1080, 1920});
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildBattleScene();
    scene::BuildMainUi([] {});
}

}  // namespace

void ResetWorld(uint64_t seed) {
    engine::World::Reset();
    engine::FrameLoop::Reset();
    engine::RandomSource::SetRunSeed(seed);
    engine::ResetDefaultRandom();
    ResetGameStatics();
}

SimRun RunBattle(const SimOptions& options, const std::string& configText, uint64_t seed, std::string* warning,
                 const BattleSetup* setup) {
    const auto wallStart = std::chrono::steady_clock::now();
    SimRun run;
    run.seed = seed;
    ResetWorld(seed);
    try {
        DTCtr::GC = datajson::ParseGameConfigs(configText);
    } catch (const std::exception& e) {
        // This early return leaves the results at their defaults, wallSeconds included, so check
        // configError before reading them.
        if (warning) *warning = std::string("the configuration cannot be used: ") + e.what();
        run.configError = true;
        return run;
    }
    DTCtr::BindRoots();
    // A player callback in the setup replaces the profile that the options would apply.
    if (setup && setup->player) setup->player();
    else StageProfiles::Apply(options);
    MCtr::isPlayGame = true;
    const bool withInterface = setup && setup->withInterface;
    if (withInterface) BuildInterface();
    else scene::BuildBattleScene();
    MainGamesCtr::Ini();
    if (withInterface) UiCtr::Ini();

    SimPlayer player(options, run);
    // Both hooks refer to the local player and must not be called after this function returns.
    BattleHooks::readJoystick = [&player] { return player.Stick(); };
    BattleHooks::refreshStatistics = [&player] { player.OnRegistriesChanged(); };
    int endScreen = -1;  // the end-of-battle screen: 1 victory, 0 defeat
    // With the interface the end screen opens as well; without it the battle just ends.
    BattleHooks::showEndBattle = [&endScreen, screen = BattleHooks::showEndBattle](bool isVictory) {
        endScreen = isVictory ? 1 : 0;
        // The capture copied the earlier hook before the assignment replaced it, so this does not
        // call itself; it may be empty, hence the test.
        if (screen) screen(isVictory);
    };
    if (warning) {
        const std::string missing = player.NotOnSale();
        *warning = missing.empty() ? "" : "not unlocked, never bought: " + missing;
    }

    auto* hero = DTCtr::GD.KnightPage.HeroManager.GetHero(options.hero);
    // Level and coins are noted before the battle because the report gives differences: a hero
    // going from level 3 to 5 gained 2.
    const int levelAtStart = hero->Level.Level;
    const double coinsAtStart = DTCtr::GD.Coin.TotalCoin;
    MainGamesCtr::PlayBattle();
    const double start = engine::Time::time();
    player.StartCounting();
    while (MainGamesCtr::_battleIsPlay) {
        // The limit counts engine time, not wall time, so a slow machine does not cut battles
        // short.
        if (engine::Time::time() - start >= options.maxSeconds) {
            run.stalled = true;
            break;
        }
        player.Act();
        engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
    }
    run.battleSeconds = engine::Time::time() - start;
    // A stalled run that showed no end screen still has -1 here and counts as no victory.
    run.victory = endScreen == 1;
    const auto& stages = DTCtr::GD.BattlePage.Stages;
    // The current wave is a zero-based index, so it equals the number of waves before it. At index
    // 4 a defeat has cleared 4 waves, and a victory, which includes the current one, 5.
    run.wavesCleared = run.victory ? stages.GetWaveCurrent() + 1 : stages.GetWaveCurrent();
    run.gold = DTCtr::GD.Gold.GetGoldTemp();
    run.gems = DTCtr::GD.Gem.GetGemTemp();
    run.coins = DTCtr::GD.Coin.TotalCoin - coinsAtStart;
    run.heroLevelsGained = hero->Level.Level - levelAtStart;
    const auto& total = DTCtr::GC.BattlePage->StageManager->TotalStage;
    // Stage numbers in the options start at 1 and the keys at 0. An unknown stage leaves the boss
    // tallies untouched.
    if (auto it = total.find(ConfigDatas::BattlePages::StageManagers::StageKey(options.stage - 1)); it != total.end())
        TallyBosses(run, it->second);
    // Runs before the reset, while the battle's world can still be inspected; wallSeconds is not
    // filled in yet.
    if (setup && setup->afterBattle) setup->afterBattle(run);

    ResetWorld(seed);  // nothing of this battle outlives the run
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return run;
}

}  // namespace sim
