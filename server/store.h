#pragma once
// The backend's storage: accounts, session tickets, the title data (configuration and
// its version) and each player's saved data with its revisions. The service speaks only
// to this interface; SQLite serves one machine, PostgreSQL several servers on one
// database. Every operation is safe to call from many request threads at once, and
// every change is one transaction: a write either lands whole or not at all.
//
// Secrets never reach the store in the clear: custom ids and tickets arrive as hashes.
// Times are Unix milliseconds.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

/// The store cannot do what was asked (connection lost, disk full, a damaged file).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AccountRow {
    std::string playerId;
    std::string customIdHash;  ///< hash of the login id; the id itself is never kept
    std::string displayName;
    std::string avatarUrl;
    int64_t createdAt = 0;
};

struct LoginRow {
    AccountRow account;
    bool created = false;  ///< this login made the account
};

struct SessionRow {
    std::string ticketHash;
    std::string playerId;
    int64_t createdAt = 0;
    int64_t lastSeen = 0;
};

struct TitleDataRow {
    int ver = 0;
    std::string cf;  ///< the configuration JSON text
    int64_t installedAt = 0;
};

struct PlayerDataRow {
    std::string playerId;
    int64_t revision = 0;  ///< 1 for the first write, one more for every later one
    std::string text;      ///< the player data JSON text ("GDT")
    int64_t updatedAt = 0;
};

struct WriteRow {
    bool written = false;        ///< false: the named revision was not the current one
    int64_t revision = 0;        ///< the new revision, or the current one when refused
};

/// One analytics event of a player, as the game wrote it on the device.
struct EventRow {
    std::string session;  ///< the run of the game that wrote it
    int64_t seq = 0;      ///< the device's running number of the event
    std::string name;     ///< "PassStage_2"
    std::string ver;      ///< the game's version
    int64_t timeMs = 0;   ///< when the device wrote it
    int64_t receivedAt = 0;
};

/// Everything a store holds but the session tickets (players log in again after a move).
struct StoreDump {
    std::vector<AccountRow> accounts;
    std::vector<PlayerDataRow> playerData;  ///< current copies
    std::vector<PlayerDataRow> history;     ///< earlier revisions kept
    std::optional<TitleDataRow> titleData;
};

class Store {
public:
    virtual ~Store() = default;

    /// "sqlite" or "postgresql".
    virtual std::string Kind() const = 0;

    /// The account of a login id, made with `newPlayerId` and `displayName` when there is
    /// none yet. Two servers logging in the same new id at once end with one account.
    virtual LoginRow FindOrCreateAccount(const std::string& customIdHash, const std::string& newPlayerId,
                                         const std::string& displayName, int64_t now) = 0;
    virtual std::optional<AccountRow> GetAccount(const std::string& playerId) = 0;
    virtual void SetDisplayName(const std::string& playerId, const std::string& name) = 0;
    virtual void SetAvatarUrl(const std::string& playerId, const std::string& url) = 0;

    virtual void CreateSession(const std::string& ticketHash, const std::string& playerId, int64_t now) = 0;
    virtual std::optional<SessionRow> FindSession(const std::string& ticketHash) = 0;
    /// Marks the session used at `now` (its idle expiry starts again).
    virtual void TouchSession(const std::string& ticketHash, int64_t now) = 0;
    /// Removes sessions idle since before `idleBefore` or made before `createdBefore`.
    virtual int64_t PurgeSessions(int64_t idleBefore, int64_t createdBefore) = 0;

    virtual std::optional<TitleDataRow> GetTitleData() = 0;
    /// Installs a configuration with its version; refused (false) unless `ver` is above
    /// the installed one. Version and text always change together.
    virtual bool InstallTitleData(int ver, const std::string& cf, int64_t now) = 0;

    virtual std::optional<PlayerDataRow> GetPlayerData(const std::string& playerId) = 0;
    /// Replaces the player's data when `replacesRevision` is the current revision (0: the
    /// player has none yet). The replaced copy joins the history, of which the newest
    /// `keepRevisions` stay.
    virtual WriteRow WritePlayerData(const std::string& playerId, int64_t replacesRevision,
                                     const std::string& text, int64_t now, int keepRevisions) = 0;
    /// Earlier copies of the player's data, newest first.
    virtual std::vector<PlayerDataRow> PlayerDataHistory(const std::string& playerId) = 0;

    /// Keeps the events a player sent; an event already kept (the same session and number)
    /// is kept once. Returns how many were new.
    virtual int64_t AppendEvents(const std::string& playerId, const std::vector<EventRow>& events, int64_t now) = 0;
    /// A player's events, in the order of their numbers.
    virtual std::vector<EventRow> PlayerEvents(const std::string& playerId) = 0;

    /// The store answers a simple query.
    virtual bool Healthy() = 0;

    /// No accounts and no title data.
    virtual bool IsEmpty() = 0;
    virtual StoreDump Export() = 0;
    /// Loads a dump into an empty store, in one transaction.
    virtual void Import(const StoreDump& dump) = 0;
};

/// Opens "sqlite:FILE" or "postgresql://..." (also "postgres://...", with `connections`
/// connections to the database); throws StoreError with a message for the operator. The
/// address's password is never part of a message.
std::unique_ptr<Store> OpenStore(const std::string& address, int connections = 8);

/// The address with any password replaced by "***", for log lines.
std::string RedactStoreAddress(const std::string& address);

}  // namespace backend
