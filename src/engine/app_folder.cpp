/*
 * Works out the data and assets folders on first request and remembers them in two static paths.
 * An empty path means not decided yet, so a folder set beforehand wins and Reset() makes the next
 * call choose again.
 */
#include "engine/app_folder.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/log.h"

namespace engine {

std::filesystem::path AppFolder::DataDir() {
    if (dataDir_.empty()) {
        char* pref = SDL_GetPrefPath("Wavehold", "Wavehold");
        if (pref) {
            // SDL allocates the string, so it is copied into the path and then released with
            // SDL_free.
            dataDir_ = pref;
            SDL_free(pref);
        } else {
            dataDir_ = std::filesystem::current_path() / "wavehold-data";
            Log().warn("no per-user data folder available ({}); using {}", SDL_GetError(), dataDir_.string());
        }
    }
    // Runs on every call, so a folder given to SetDataDir or deleted meanwhile is made too. A
    // failure is only logged, and the path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log().error("cannot create the data folder {}: {}", dataDir_.string(), ec.message());
    return dataDir_;
}

void AppFolder::SetDataDir(const std::filesystem::path& dir) { dataDir_ = dir; }

std::optional<std::string> AppFolder::CheckUsable(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return "it is a file, not a folder";
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return "it cannot be made (" + ec.message() + ")";
    }
    // A folder that takes no new file (no permission, a read-only disk) loses every save.
    const std::filesystem::path probe = dir / (".wavehold-write-check-" + std::to_string(::getpid()));
    // O_EXCL fails if the name is already taken, so the probe never opens, and the unlink never
    // removes, a file that was there before.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("no file can be written in it (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::filesystem::path AppFolder::AssetsDir() {
    if (!assetsDir_.empty()) return assetsDir_;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("WAVEHOLD_ASSETS"); env && *env) return assetsDir_ = env;
    std::error_code ec;
    // Stored as an absolute path so that a later change of working directory does not move it.
    if (std::filesystem::is_directory("assets", ec)) return assetsDir_ = std::filesystem::absolute("assets");
    return assetsDir_ = WAVEHOLD_ASSETS_DIR;
}

void AppFolder::SetAssetsDir(const std::filesystem::path& dir) { assetsDir_ = dir; }

void AppFolder::Reset() {
    dataDir_.clear();
    assetsDir_.clear();
}

}  // namespace engine
