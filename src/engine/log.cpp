/*
 * Builds one spdlog logger that writes to both stderr and an in-memory ring, so recent lines can
 * be read back. The logger and ring live in function-local statics and stay null until InitLogging
 * fills them, which the first Log() call does if nobody has. The once-only keys are kept apart
 * under their own mutex.
 */
#include "engine/log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& Ring() {
    static std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring;
    return ring;
}

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger;
    return logger;
}

std::mutex& OnceMutex() {
    static std::mutex m;
    return m;
}

std::unordered_set<std::string>& OnceKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

}  // namespace

void InitLogging(bool quiet, size_t ringSize) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
    // A second call installs a fresh ring, so RecentLogLines no longer returns earlier lines.
    Ring() = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(ringSize);
    Ring()->set_level(spdlog::level::debug);
    auto logger = std::make_shared<spdlog::logger>("wavehold", spdlog::sinks_init_list{console, Ring()});
    // The logger filters before its sinks do, and spdlog's default of info would keep debug lines
    // out of the ring.
    logger->set_level(spdlog::level::debug);
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->flush_on(spdlog::level::warn);
    Logger() = logger;
}

spdlog::logger& Log() {
    if (!Logger()) InitLogging(false);
    return *Logger();
}

std::vector<std::string> RecentLogLines(size_t limit) {
    if (!Ring()) return {};
    // A limit of 0 returns everything the ring holds.
    return Ring()->last_formatted(limit);
}

void LogOnce(const std::string& key, const std::string& message) {
    {
        // The lock covers only the key lookup and is released before the warning is written.
        std::lock_guard lock(OnceMutex());
        if (!OnceKeys().insert(key).second) return;
    }
    // Passing the message as an argument keeps braces in it from being parsed as a format string.
    Log().warn("{}", message);
}

void ResetLogOnce() {
    std::lock_guard lock(OnceMutex());
    OnceKeys().clear();
}

}  // namespace engine
