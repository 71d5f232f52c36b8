#pragma once
// The game's analytics: events written to the event file of the data folder
// (analytics_log.h) and sent from there to the backend in batches, once the player has
// agreed to it. The backend acknowledges a batch; only then does the sent mark
// ("analytics.sent", the last sequence number acknowledged) move on. A batch that gets
// no answer is sent again later; the backend keeps each event once.
//
// Before the player's answer, and after a "no", nothing leaves the device.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/analytics_log.h"

class AnalyticsCtr {
public:
    static constexpr const char* kLoginEvent = "login";  ///< first event of every run
    static constexpr const char* kSentFile = "analytics.sent";
    static constexpr size_t kBatch = 100;  ///< events per request at most

    /// Sends a batch (the request body) and answers once through `done`; false when it
    /// cannot be sent now (offline, not logged in).
    using Sender = std::function<bool(const std::string& body, std::function<void(bool ok)> done)>;

    /// Size limit of the event file (read at Start).
    static inline size_t maxBytes = AnalyticsLog::kDefaultMaxBytes;
    /// Pause between two sends, and after a failure (real time).
    static inline std::chrono::milliseconds sendEvery{10'000};

    /// Opens the event file in the data folder; false with the reason.
    static bool Start(std::string& why);
    static bool IsStarted();
    /// Writes event `name` (nothing before Start). Costs one short file write.
    static void Track(const std::string& name);

    /// The player's consent: only then do events leave the device.
    static void SetSendingAllowed(bool allowed);
    static bool SendingAllowed();
    /// The way batches go out (default: the backend client).
    static void SetSender(Sender sender);

    /// Once a frame: sends the next batch when one is waiting and the pause is over.
    static void Pump();
    /// Sends the next batch now if it can; false when nothing went out.
    static bool Flush();
    /// The last sequence number the backend acknowledged.
    static int64_t Acked();
    static AnalyticsLog* EventLog();

    static void ResetStatics();
};
