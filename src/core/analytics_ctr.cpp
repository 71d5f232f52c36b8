/*
 * Moves events from the event log to a sender in batches and remembers how far the receiver has
 * confirmed them. Track only appends to the log; Pump decides each frame whether a batch is due
 * and Flush builds and sends it. All state sits in one State object, where inFlight keeps a second
 * batch from starting before the first is answered. The sent mark advances in the answer callback,
 * so unconfirmed events are read again from the log.
 */
#include "core/analytics_ctr.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "core/playfab_ctr.h"
#include "engine/app_folder.h"
#include "engine/log.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

struct State {
    std::unique_ptr<AnalyticsLog> log;
    bool allowed = false;
    int64_t acked = 0;
    bool inFlight = false;
    SteadyClock::time_point nextSend{};
    AnalyticsCtr::Sender sender;
};

State& S() {
    static State s;
    return s;
}

std::filesystem::path SentPath() { return engine::AppFolder::DataDir() / AnalyticsCtr::kSentFile; }

int64_t ReadAcked() {
    // A missing, unreadable or non-positive mark counts as 0, which makes every event still in the
    // log unsent.
    std::ifstream in(SentPath());
    long long n = 0;
    if (in >> n && n > 0) return n;
    return 0;
}

/// Written next to the mark and renamed over it, so a crash leaves the old mark or the
/// new one, never half of one.
void WriteAcked(int64_t acked) {
    const std::filesystem::path tmp = SentPath().string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << acked << "\n";
        // On a failed write the old mark stays; the cost is only that events go out again after a
        // restart. The block closes the stream before the rename.
        if (!out.flush()) return;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, SentPath(), ec);
}

bool BackendSender(const std::string& body, std::function<void(bool ok)> done) {
    return PlayfabCtr::SendPlayerCall("POST", "events", body, [done = std::move(done)](const BackendAnswer& a) {
        if (!a.ok()) engine::Log().info("analytics: a batch was not taken (status {}); it goes again later", a.status);
        done(a.ok());
    });
}

}  // namespace

bool AnalyticsCtr::Start(std::string& why) {
    State& s = S();
    // Opened in a local first, so a failed Start leaves the state as it was.
    auto log = std::make_unique<AnalyticsLog>(engine::AppFolder::DataDir(), WAVEHOLD_VERSION, maxBytes);
    if (!log->Open(why)) return false;
    s.log = std::move(log);
    s.acked = ReadAcked();
    return true;
}

bool AnalyticsCtr::IsStarted() { return S().log != nullptr; }

void AnalyticsCtr::Track(const std::string& name) {
    State& s = S();
    if (!s.log) return;
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    s.log->Append(name, ms);
}

void AnalyticsCtr::SetSendingAllowed(bool allowed) {
    S().allowed = allowed;
    // The zero time point lies in the past, so the next Pump need not wait.
    S().nextSend = {};
}

bool AnalyticsCtr::SendingAllowed() { return S().allowed; }

void AnalyticsCtr::SetSender(Sender sender) { S().sender = std::move(sender); }

void AnalyticsCtr::Pump() {
    State& s = S();
    if (!s.allowed || s.inFlight || !s.log || SteadyClock::now() < s.nextSend) return;
    // Compares two numbers in memory, so idle frames do not read the event file.
    if (s.log->lastSeq() <= s.acked) return;
    Flush();
}

bool AnalyticsCtr::Flush() {
    State& s = S();
    // The pause is not checked here, so a direct call can send earlier than Pump would.
    if (!s.allowed || s.inFlight || !s.log) return false;
    const std::vector<AnalyticsLog::Line> lines = s.log->ReadAfter(s.acked, kBatch);
    if (lines.empty()) return false;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& l : lines) events.push_back(nlohmann::json::parse(l.json, nullptr, false));
    const std::string body = nlohmann::json{{"events", events}}.dump();
    const int64_t last = lines.back().seq;
    // Set before the outcome is known, so a refused send also waits: refused at 0 s, Pump tries
    // again at 10 s by default.
    s.nextSend = SteadyClock::now() + sendEvery;
    // The conditional yields a copy, so the function stays alive during the call even if SetSender
    // replaces the stored one.
    const Sender& send = s.sender ? s.sender : Sender(BackendSender);
    // Must be set before the call, because a sender may answer through done before it returns; set
    // afterwards, the flag would stay on.
    s.inFlight = true;
    const bool sent = send(body, [last](bool ok) {
        State& st = S();
        st.inFlight = false;
        if (!ok) return;
        // The mark never moves back. With the mark at 100 and a full batch of 101 to 200, success
        // moves it to 200.
        if (last > st.acked) {
            st.acked = last;
            WriteAcked(last);
        }
        // More waiting: the next batch goes at once.
        if (st.log && st.log->lastSeq() > st.acked) st.nextSend = {};
    });
    if (!sent) s.inFlight = false;
    return sent;
}

int64_t AnalyticsCtr::Acked() { return S().acked; }

AnalyticsLog* AnalyticsCtr::EventLog() { return S().log.get(); }

void AnalyticsCtr::ResetStatics() {
    S() = State();
    maxBytes = AnalyticsLog::kDefaultMaxBytes;
    sendEvery = std::chrono::milliseconds(10'000);
}
