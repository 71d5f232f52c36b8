// Cost of saving the player data: the whole SaveAllGameData as the game saves again
// and again in a run (JSON, cipher, durable write), the first save of a run (which also
// checks the file in place and keeps it as the backup), the JSON and cipher alone, and
// the flush of the same bytes to disk alone.
// The files go to a fresh folder under $WAVEHOLD_BENCH_DIR (default: the system's
// temporary folder), so the flush figures are those of that disk.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/dt_ctr.h"
#include "core/save_file.h"
#include "data/game_datas_json.h"
#include "engine/app_folder.h"
#include "support/bench_data_folder.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

/// A player far into the game: every currency and total in the millions.
void FillPlayerData() {
    auto& gd = DTCtr::GD;
    gd.Gold.GoldValue = 12'345'678;
    gd.Gold.TotalGold = 98'765'432;
    gd.Gem.GemValue = 4'321;
    gd.Gem.TotalGem = 54'321;
    gd.Coin.TotalCoin = 1'234'567;
    gd.System.TimeQuitTick = 639'000'000'000'000'000;
    gd.Tutorial.ActFirstGame = {};
    gd.Tutorial.ActFirstGame.TutFirstGame = false;
    gd.Tutorial.ActFirstGame.TutUpgradeKnight = false;
    gd.StorePage.UnstoppablePack.IsUnlock = true;
    gd.StorePage.FreeGem.TimeToFreeGem.timeTick = 639'000'000'600'000'000;
}

/// The benchmark's data folder, holding a full player's data.
struct Folder : bench_support::BenchDataFolder {
    Folder() {
        DTCtr::ResetStatics();
        FillPlayerData();
    }
};

void BM_SaveAllGameData(benchmark::State& state) {
    Folder folder;
    DTCtr::SaveAllGameData(false);  // a file in place, so every round also keeps a backup
    for (auto _ : state) DTCtr::SaveAllGameData(false);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(DTCtr::PATH_GAME_DATA()));
}
BENCHMARK(BM_SaveAllGameData)->Unit(benchmark::kMicrosecond);

// The first save of a run: the file the run starts from is checked and kept as the
// backup, and the folder is flushed for the backup's name. Later saves skip all three.
void BM_FirstSaveOfRun(benchmark::State& state) {
    Folder folder;
    DTCtr::SaveAllGameData(false);
    for (auto _ : state) {
        SaveFile::ForgetSession();  // as if the game had started again
        DTCtr::SaveAllGameData(false);
    }
}
BENCHMARK(BM_FirstSaveOfRun)->Unit(benchmark::kMicrosecond);

void BM_JsonAndCipherOnly(benchmark::State& state) {
    Folder folder;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string framed = SaveFile::FileBytes(DTCtr::AESEncryption(datajson::WriteGameDatas(DTCtr::GD)));
        bytes = framed.size();
        benchmark::DoNotOptimize(framed);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonAndCipherOnly)->Unit(benchmark::kMicrosecond);

void BM_FlushToDiskOnly(benchmark::State& state) {
    Folder folder;
    const std::string framed = SaveFile::FileBytes(DTCtr::AESEncryption(datajson::WriteGameDatas(DTCtr::GD)));
    const fs::path path = folder.dir / "flush.tmp";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, framed.data(), framed.size()) != static_cast<ssize_t>(framed.size())) {
            state.SkipWithError("cannot write the benchmark file");
            break;
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.counters["file_bytes"] = static_cast<double>(framed.size());
}
BENCHMARK(BM_FlushToDiskOnly)->Unit(benchmark::kMicrosecond);

// A durable replace done the plain way, for comparison: the same bytes to a new
// temporary file, flushed, and renamed over the file in place (what every save did
// before saves wrote over the file the last one swapped out).
void BM_TempFileAndRenameOnly(benchmark::State& state) {
    Folder folder;
    const std::string framed = SaveFile::FileBytes(DTCtr::AESEncryption(datajson::WriteGameDatas(DTCtr::GD)));
    const fs::path path = folder.dir / "replace.jto", temp = folder.dir / "replace.jto.tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || ::write(fd, framed.data(), framed.size()) != static_cast<ssize_t>(framed.size())) {
            state.SkipWithError("cannot write the benchmark file");
            break;
        }
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), path.c_str());
    }
    state.counters["file_bytes"] = static_cast<double>(framed.size());
}
BENCHMARK(BM_TempFileAndRenameOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadLocalData(benchmark::State& state) {
    Folder folder;
    DTCtr::SaveLocalData();
    for (auto _ : state) DTCtr::LoadLocalData();  // read, decrypt, parse, write back
}
BENCHMARK(BM_LoadLocalData)->Unit(benchmark::kMicrosecond);

}  // namespace
