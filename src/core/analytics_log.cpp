/*
 * Appends numbered JSON lines to a file, rolls that file over at a size limit and reads back the
 * lines after a given number. Open has to come first: it draws the session name, recovers the
 * highest number from both files and opens the current one; until then Append returns 0. Reading
 * goes by path and not through the write handle, which works because Append flushes each line.
 */
#include "core/analytics_log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "core/secrets.h"
#include "engine/log.h"

namespace {

constexpr size_t kSessionBytes = 8;

/// The sequence number of a line, or 0 when it is not one of ours (a torn last line).
int64_t SeqOf(const std::string& line) {
    // Parsing without exceptions turns a broken line into a non-object, hence 0. That cannot raise
    // the maximum in Open, and ReadAfter drops it for any mark of 0 or more.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return 0;
    auto it = j.find("seq");
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

template <class F>
void EachLine(const std::filesystem::path& p, F&& f) {
    // A file that does not exist simply yields no lines.
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) f(line);
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path folder, std::string version, size_t maxBytes)
    : folder_(std::move(folder)), version_(std::move(version)), maxBytes_(maxBytes) {}

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

bool AnalyticsLog::Open(std::string& why) {
    try {
        session_ = secrets::RandomHex(kSessionBytes);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    // The older file counts too, as the current one may hold nothing yet: with 40 as its last
    // number, the next event gets 41.
    for (const auto& p : {oldPath(), path()})
        EachLine(p, [this](const std::string& line) { seq_ = std::max(seq_, SeqOf(line)); });
    return Reopen(why);
}

bool AnalyticsLog::Reopen(std::string& why) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path().string().c_str(), "ab");
    if (!file_) {
        why = "cannot write " + path().string();
        return false;
    }
    std::error_code ec;
    // Appending continues an existing file, so its size counts towards the limit from the start.
    const uintmax_t size = std::filesystem::file_size(path(), ec);
    fileBytes_ = ec ? 0 : static_cast<size_t>(size);
    return true;
}

int64_t AnalyticsLog::Append(const std::string& event, int64_t timeMs) {
    if (!file_) return 0;
    nlohmann::ordered_json j;
    j["seq"] = seq_ + 1;
    j["session"] = session_;
    j["ver"] = version_;
    j["event"] = event;
    j["timeMs"] = timeMs;
    const std::string line = j.dump() + "\n";
    // With a limit of 100 and 80 bytes written, a 20-byte line still fits and a 30-byte line
    // rotates first. An empty file takes a line of any length, as rotating would gain nothing.
    if (fileBytes_ > 0 && fileBytes_ + line.size() > maxBytes_) {
        // Closed before the rename because Windows refuses to rename a file held open this way.
        std::fclose(file_);
        file_ = nullptr;
        std::error_code ec;
        std::filesystem::rename(path(), oldPath(), ec);
        std::string why;
        if (ec || !Reopen(why)) {
            engine::LogOnce("analytics-rotate", "analytics: the event file cannot be rotated; events are not kept");
            if (!file_) return 0;
        }
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        engine::LogOnce("analytics-write", "analytics: an event could not be written to " + path().string());
        return 0;
    }
    fileBytes_ += line.size();
    // The number is used up only after a successful flush, so a failed event leaves it to the next
    // one.
    return ++seq_;
}

std::vector<AnalyticsLog::Line> AnalyticsLog::ReadAfter(int64_t after, size_t max) const {
    std::vector<Line> out;
    // Older file first, which keeps the numbers ascending; Flush takes the last line's number as
    // its new mark.
    for (const auto& p : {oldPath(), path()}) {
        EachLine(p, [&](const std::string& line) {
            // This leaves only the callback: remaining lines are still read, but no longer parsed.
            if (out.size() >= max) return;
            const int64_t seq = SeqOf(line);
            if (seq > after) out.push_back(Line{seq, line});
        });
    }
    return out;
}

uintmax_t AnalyticsLog::TotalBytes() const {
    uintmax_t total = 0;
    for (const auto& p : {oldPath(), path()}) {
        std::error_code ec;
        const uintmax_t n = std::filesystem::file_size(p, ec);
        if (!ec) total += n;
    }
    return total;
}
