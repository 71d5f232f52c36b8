// Time to read and write the shipped configuration and a full player data file.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data/config_json.h"
#include "data/data_roots.h"
#include "data/game_datas_json.h"
#include "engine/app_folder.h"
#include "support/shipped_config.h"

namespace {

using bench_support::ShippedConfigText;

/// A player well into the game: every unit, hero and stage touched.
ClientDatas::GameDatas FullPlayer() {
    ClientDatas::GameDatas p;
    p.Ini();
    p.Gold.GoldValue = 123456.5;
    p.Gem.GemValue = 789.0;
    int i = 0;
    for (auto* a : {&p.ArmyPage.ArmyManager.Swordsman, &p.ArmyPage.ArmyManager.Archer, &p.ArmyPage.ArmyManager.Horseman,
                    &p.ArmyPage.ArmyManager.Mage, &p.ArmyPage.ArmyManager.Crossbowman, &p.ArmyPage.ArmyManager.Pikemen,
                    &p.ArmyPage.ArmyManager.Ballista, &p.ArmyPage.ArmyManager.Catapult}) {
        a->IsUnlock = true;
        a->Attack.Level = 20 + i;
        // The increment sits in the last statement that uses i, so both levels of a unit come from
        // the same value: Swordsman gets 20 and 18, Catapult, the eighth, 27 and 25.
        a->Health.Level = 18 + i++;
    }
    for (int h = 0; h < 4; ++h) {
        // The pointer is used without a null check, so GetHero must know each id from 0 to 3;
        // their levels come out as 30 to 33.
        auto* hero = p.KnightPage.HeroManager.GetHero(h);
        hero->IsUnlock = true;
        hero->Level.Level = 30 + h;
        hero->Level.Exp = 12.5f;
        hero->Attack.Level = hero->Health.Level = hero->Defence.Level = hero->Skill.Level = 25;
    }
    p.BattlePage.Stages.StageBest = 4;
    p.BattlePage.Stages.WaveBest = {9, 9, 9, 9, 6, 0, 0, 0};
    p.StorePage.StarterPack.IsUnlock = true;
    return p;
}

void BM_ParseConfig(benchmark::State& state) {
    // Fetched once before the loop, so the timing covers only the parse and the destruction of its
    // result.
    const std::string text = ShippedConfigText();
    for (auto _ : state) benchmark::DoNotOptimize(datajson::ParseGameConfigs(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseConfig)->Unit(benchmark::kMicrosecond);

void BM_WriteConfig(benchmark::State& state) {
    const auto gc = datajson::ParseGameConfigs(ShippedConfigText());
    // Kept outside the loop because each output string dies with its iteration; the same gc is
    // written every time, so the last size stands for all of them in the byte total.
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = datajson::WriteGameConfigs(gc);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteConfig)->Unit(benchmark::kMicrosecond);

void BM_ParsePlayerData(benchmark::State& state) {
    // The input is the writer's own output for FullPlayer, so a change to WriteGameDatas or to
    // that player also changes what is parsed here and its byte count.
    const std::string text = datajson::WriteGameDatas(FullPlayer());
    for (auto _ : state) benchmark::DoNotOptimize(datajson::ParseGameDatas(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParsePlayerData)->Unit(benchmark::kMicrosecond);

void BM_WritePlayerData(benchmark::State& state) {
    // Built once and const, so filling in the player is not timed and every iteration writes the
    // same data.
    const auto p = FullPlayer();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = datajson::WriteGameDatas(p);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WritePlayerData)->Unit(benchmark::kMicrosecond);

}  // namespace
