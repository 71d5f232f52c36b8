#pragma once
// What every fuzz target shares: a quiet log (the readers log every refusal, which would
// drown the fuzzer's own output and slow it down), a scratch folder for readers that
// take a path, and a property check that stops the run with a message the fuzzer keeps
// beside the input that broke it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// Logging off, and the one-time warnings forgotten so they cannot pile up over a run
/// (done for every target before its first input).
void QuietGame();
/// Forgets the keys of one-time warnings (call once per input where the reader uses them).
void ForgetLoggedOnce();

/// A folder of this process for files a reader opens by path, removed by the next run once
/// this process is gone. In memory (/dev/shm) when the machine has it, so a file per input
/// costs no disk.
const std::filesystem::path& ScratchFolder();
/// Replaces the file at `path` with exactly `bytes`.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Reports a broken property with the two sides that disagree, then aborts, so the
/// fuzzer saves the input as a crash.
[[noreturn]] void Fail(const char* property, std::string_view expected = {}, std::string_view got = {});

}  // namespace fuzz

/// A property of the reader that must hold for every input.
#define FUZZ_CHECK(cond, property)               \
    do {                                         \
        if (!(cond)) ::fuzz::Fail(property);     \
    } while (0)
#define FUZZ_CHECK_EQ(expected, got, property)                          \
    do {                                                                \
        if (!((expected) == (got))) ::fuzz::Fail(property, expected, got); \
    } while (0)
