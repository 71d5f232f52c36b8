// Cost of the game's analytics on the main thread: one event written to the event file
// (a JSON line, written and flushed), the per-second play-time check once every mark is
// sent, and the event file after an hour of play simulated second by second (a battle
// every three minutes, each with a rewarded video, the stages passed one by one), whose
// size the last benchmark reports as "file_bytes".
// The files go to a fresh folder under $WAVEHOLD_BENCH_DIR (default: the system's
// temporary folder).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/analytics_ctr.h"
#include "core/device_clock.h"
#include "core/game_ticks.h"
#include "core/m_ctr.h"
#include "core/plugin_managers_ctr.h"
#include "engine/app_folder.h"
#include "support/bench_data_folder.h"

namespace {

namespace fs = std::filesystem;

/// The benchmark's data folder, with the analytics and the video service started afresh.
struct Folder : bench_support::BenchDataFolder {
    Folder() {
        AnalyticsCtr::ResetStatics();
        PluginManagersCtr::ResetStatics();
    }
    ~Folder() {
        AnalyticsCtr::ResetStatics();
        PluginManagersCtr::ResetStatics();
    }
};

void BM_TrackEvent(benchmark::State& state) {
    Folder folder;
    std::string why;
    if (!AnalyticsCtr::Start(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) AnalyticsCtr::Track("PlayTime_30s");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrackEvent);

/// The device clock of the simulation, in ticks.
int64_t g_now = game_ticks::FromCivil(2026, 7, 1, 9, 0, 0);

void BM_PlayTimeCheckWithEveryMarkSent(benchmark::State& state) {
    Folder folder;
    DeviceClock::SetSource([] { return g_now; }, 0);
    PluginManagersCtr::CheckLoadAnalytics();
    MCtr::SetGameRuntime();
    g_now += 91 * game_ticks::kPerMinute;
    PluginManagersCtr::SetTrackingPlayTime();
    for (auto _ : state) PluginManagersCtr::SetTrackingPlayTime();
    DeviceClock::Reset();
}
BENCHMARK(BM_PlayTimeCheckWithEveryMarkSent);

void BM_HourOfPlay(benchmark::State& state) {
    constexpr int kSeconds = 3600;
    constexpr int kBattleSeconds = 180;
    constexpr int kStages = 5;
    uintmax_t bytes = 0;
    int64_t events = 0;
    for (auto _ : state) {
        Folder folder;
        DeviceClock::SetSource([] { return g_now; }, 0);
        PluginManagersCtr::CheckLoadAnalytics();
        MCtr::SetGameRuntime();
        int stage = 0;
        for (int s = 1; s <= kSeconds; ++s) {
            g_now += game_ticks::kPerSecond;
            PluginManagersCtr::SetTrackingPlayTime();
            if (s % kBattleSeconds == 0) {
                if (stage < kStages) PluginManagersCtr::SetTrackingPassStage(++stage);
                PluginManagersCtr::SetVideoCount();
            }
        }
        bytes = AnalyticsCtr::EventLog()->TotalBytes();
        events = AnalyticsCtr::EventLog()->lastSeq();
        DeviceClock::Reset();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_HourOfPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
