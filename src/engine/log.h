#pragma once
// Logging: spdlog to the console and to a ring buffer that the in-game log viewer reads.

#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace engine {

/// The game's logger (created on first use).
spdlog::logger& Log();
/// Sets up the console and ring sinks; `quiet` keeps the console to warnings and errors.
void InitLogging(bool quiet = false, size_t ringSize = 512);
/// The most recent log lines, oldest first, as the viewer shows them.
std::vector<std::string> RecentLogLines(size_t limit = 0);
/// Logs `message` as a warning only the first time `key` is seen in this run.
void LogOnce(const std::string& key, const std::string& message);
/// Forgets the keys of LogOnce (for tests).
void ResetLogOnce();

}  // namespace engine
