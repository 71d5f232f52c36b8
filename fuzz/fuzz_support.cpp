/*
 * Gives the fuzz targets their common footing: logging is silenced before the first input, a
 * per-process folder is made on first use, and a broken property ends the process. The folder's
 * name carries the process id, which ties the steps together: making a folder sweeps out those of
 * dead processes, and a failed property deletes its own before aborting.
 */
#include "fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr const char* kScratchPrefix = "wavehold-fuzz-";

/// The fuzzer ends a run without the exit handlers, so each start removes the folders of
/// earlier runs whose process is gone.
void SweepEarlierScratch(const fs::path& base) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kScratchPrefix, 0) != 0) continue;
        const std::string digits = name.substr(std::strlen(kScratchPrefix));
        // The rest of the name must be digits alone, so "wavehold-fuzz-12a" is left untouched.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and only probes: ESRCH means no such process, while EPERM
        // means one that runs under another user, so its folder stays. Zero is ruled out first,
        // since kill would take it as the caller's own process group.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) fs::remove_all(entry.path(), ec);
    }
}

fs::path MakeScratch() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                          : fs::temp_directory_path();
    SweepEarlierScratch(base);
    fs::path dir = base / (kScratchPrefix + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "fuzz: cannot make the scratch folder %s: %s\n", dir.c_str(), ec.message().c_str());
        std::abort();
    }
    return dir;
}

void RemoveScratch() {
    std::error_code ec;
    fs::remove_all(ScratchFolder(), ec);
}

/// A long text shown whole would bury the report; its start and length say enough.
std::string Shown(std::string_view s) {
    // A text of 700 bytes shows its first 600, then "... (700 bytes)"; one of exactly 600 is shown
    // whole.
    constexpr size_t kShown = 600;
    if (s.size() <= kShown) return std::string(s);
    return std::string(s.substr(0, kShown)) + "... (" + std::to_string(s.size()) + " bytes)";
}

}  // namespace

void QuietGame() {
    engine::Log().set_level(spdlog::level::off);
    engine::ResetLogOnce();
}

void ForgetLoggedOnce() { engine::ResetLogOnce(); }

const fs::path& ScratchFolder() {
    static const fs::path dir = MakeScratch();
    return dir;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void Fail(const char* property, std::string_view expected, std::string_view got) {
    std::fprintf(stderr, "\n==== property broken: %s\n", property);
    // FUZZ_CHECK passes neither side, so its report is the property alone.
    if (!expected.empty() || !got.empty()) {
        std::fprintf(stderr, "---- expected:\n%s\n---- got:\n%s\n", Shown(expected).c_str(), Shown(got).c_str());
    }
    std::fflush(stderr);
    // abort() runs no destructors or exit handlers, so the folder has to go first.
    RemoveScratch();
    std::abort();
}

}  // namespace fuzz

// Called once by the fuzzer before the first input, in every target.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietGame();
    return 0;
}
