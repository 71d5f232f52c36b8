#pragma once
// Where the game keeps its files: the app data folder (saves, caches) and the folder
// of shipped assets.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class AppFolder {
public:
    /// The app data folder: --data-dir when given, otherwise SDL's per-user folder for
    /// Wavehold. Created on first use.
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    /// Why `dir` cannot hold the game's files (it cannot be made, is not a folder, or
    /// takes no new file), or nothing when it can. Makes the folder when it is missing.
    static std::optional<std::string> CheckUsable(const std::filesystem::path& dir);
    /// The shipped assets (WAVEHOLD_ASSETS env var, then ./assets, then the source tree's).
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(const std::filesystem::path& dir);
    static void Reset();

private:
    static inline std::filesystem::path dataDir_;
    static inline std::filesystem::path assetsDir_;
};

}  // namespace engine
