#pragma once
// The backend service: logins with a custom id, session tickets, the title data, each
// player's saved data with revisions, display names and avatar addresses, the server's
// time. It knows nothing of HTTP: the API (api.h) turns requests into these calls, for
// the server program and for the service the game embeds alike.
//
// A custom id and a ticket are secrets: only their SHA-256 hashes are stored, and no
// message or log line holds them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/store.h"

namespace backend {

/// A request the service refuses, with the HTTP status and a short code for clients.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status_(status), code_(std::move(code)) {}
    int status() const { return status_; }
    const std::string& code() const { return code_; }

private:
    int status_;
    std::string code_;
};

/// A write that names a revision other than the current one (409).
class StaleRevision : public ApiError {
public:
    explicit StaleRevision(int64_t current)
        : ApiError(409, "stale_revision", "the player data has changed since that revision"), current_(current) {}
    int64_t current() const { return current_; }

private:
    int64_t current_;
};

struct ServiceLimits {
    size_t minCustomIdLength = 16;
    size_t maxCustomIdLength = 128;
    size_t maxDisplayNameLength = 32;   ///< characters (UTF-8 code points)
    size_t maxAvatarUrlLength = 512;    ///< bytes
    size_t maxPlayerDataBytes = 200 * 1024;
    size_t maxEventsPerCall = 200;      ///< analytics events in one request
    size_t maxEventNameLength = 64;     ///< bytes of an event name, a session id or a version
    int64_t ticketIdleMs = 2LL * 60 * 60 * 1000;       ///< a ticket unused this long expires
    int64_t ticketLifetimeMs = 24LL * 60 * 60 * 1000;  ///< and every ticket after this long
    int keepRevisions = 20;  ///< earlier copies of each player's data kept
};

struct LoginResult {
    std::string ticket;  ///< the session ticket, shown once
    std::string playerId;
    std::string displayName;
    std::string avatarUrl;
    bool created = false;
    int64_t serverTimeMs = 0;
};

class Service {
public:
    using Clock = std::function<int64_t()>;  ///< Unix milliseconds

    Service(std::unique_ptr<Store> store, ServiceLimits limits = {}, Clock clock = nullptr);

    /// Logs in with a custom id, making the account (display name: the player id) when
    /// it is new; hands out a fresh ticket.
    LoginResult Login(const std::string& customId);
    /// The player a ticket belongs to; 401 for a missing, unknown or expired ticket.
    std::string Authenticate(const std::string& ticket);
    /// 403 unless `ticketPlayer` is `playerId`.
    static void RequireOwner(const std::string& ticketPlayer, const std::string& playerId);

    std::optional<TitleDataRow> TitleData();
    std::optional<PlayerDataRow> PlayerData(const std::string& playerId);
    /// Replaces the player's data; throws StaleRevision when `replacesRevision` is not the
    /// current one, ApiError 400 when `text` is not player data or is too large.
    int64_t WritePlayerData(const std::string& playerId, int64_t replacesRevision, const std::string& text);
    /// Returns the name as stored; 400 for an empty, too long or unprintable name.
    std::string SetDisplayName(const std::string& playerId, const std::string& name);
    void SetAvatarUrl(const std::string& playerId, const std::string& url);

    /// Keeps a batch of the player's analytics events (each once); returns how many were
    /// new. ApiError 400 for an empty or too large batch or a malformed event.
    int64_t AddEvents(const std::string& playerId, const std::vector<EventRow>& events);

    /// The operator's new configuration: checked with the game's configuration check,
    /// installed only with a version above the current one. Throws ApiError 400/409.
    void InstallConfig(const std::string& configText, int ver);

    int64_t NowMs() const;
    Store& store() { return *store_; }
    const ServiceLimits& limits() const { return limits_; }

private:
    std::unique_ptr<Store> store_;
    ServiceLimits limits_;
    Clock clock_;
};

/// The number of UTF-8 code points in `text`; -1 when it is not valid UTF-8 or holds a
/// control character.
long PrintableLength(const std::string& text);

}  // namespace backend
