#pragma once
// The analytics event file in the data folder: one JSON object a line,
//   {"seq":12,"session":"9f2c...","ver":"0.9.0","event":"PassStage_2","timeMs":1782...}
// `seq` counts every event this device ever wrote (it goes on across runs), `session`
// names the run. The file is the queue of the sender: an event stays here until the
// backend has acknowledged it, so nothing is lost offline. When the file passes its size
// limit it becomes the one older file ("analytics.1.jsonl", replacing the one before),
// so the two never hold more than twice the limit.
//
// One writer: the game's main thread. Every line is flushed as it is written.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kOldFileName = "analytics.1.jsonl";
    static constexpr size_t kDefaultMaxBytes = 256 * 1024;

    struct Line {
        int64_t seq = 0;
        std::string json;  ///< the line as written
    };

    AnalyticsLog(std::filesystem::path folder, std::string version, size_t maxBytes = kDefaultMaxBytes);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    /// Opens the file for appending and finds the last sequence number written; false
    /// (with the reason) when the folder cannot take it.
    bool Open(std::string& why);
    /// Writes one event; its sequence number, or 0 when it could not be written.
    int64_t Append(const std::string& event, int64_t timeMs);

    /// The events after sequence number `after`, oldest first, at most `max`.
    std::vector<Line> ReadAfter(int64_t after, size_t max) const;

    int64_t lastSeq() const { return seq_; }
    const std::string& session() const { return session_; }
    std::filesystem::path path() const { return folder_ / kFileName; }
    std::filesystem::path oldPath() const { return folder_ / kOldFileName; }
    /// Bytes in the current file and the older one.
    uintmax_t TotalBytes() const;

private:
    bool Reopen(std::string& why);

    std::filesystem::path folder_;
    std::string version_;
    size_t maxBytes_;
    std::FILE* file_ = nullptr;
    size_t fileBytes_ = 0;
    int64_t seq_ = 0;
    std::string session_;
};
