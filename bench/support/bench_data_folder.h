#pragma once
// A data folder of its own for a benchmark: made under WAVEHOLD_BENCH_DIR (to measure a
// given disk) or the system's temporary folder, made the game's data folder, and removed
// with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/app_folder.h"

namespace bench_support {

struct BenchDataFolder {
    std::filesystem::path dir;

    BenchDataFolder() {
        const char* base = std::getenv("WAVEHOLD_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()).string() +
            "/wavehold-bench-XXXXXX";
        dir = mkdtemp(pattern.data());
        engine::AppFolder::SetDataDir(dir);
    }
    ~BenchDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::AppFolder::Reset();
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;
};

}  // namespace bench_support
