#pragma once
// The store in a PostgreSQL database (libpq), for hosting: several servers may share one
// database; the revision check of a write holds across all of them because the row is
// locked while it is compared and replaced.

#include <memory>
#include <string>

#include "server/store.h"

namespace backend {

class PostgresStore : public Store {
public:
    /// Connects `connections` times to the database at `uri` (a libpq address,
    /// "postgresql://USER@HOST:PORT/DB" or with "?host=/socket/folder") and makes the
    /// tables when they are missing; throws StoreError.
    explicit PostgresStore(const std::string& uri, int connections = 8);
    ~PostgresStore() override;

    std::string Kind() const override { return "postgresql"; }
    LoginRow FindOrCreateAccount(const std::string& customIdHash, const std::string& newPlayerId,
                                 const std::string& displayName, int64_t now) override;
    std::optional<AccountRow> GetAccount(const std::string& playerId) override;
    void SetDisplayName(const std::string& playerId, const std::string& name) override;
    void SetAvatarUrl(const std::string& playerId, const std::string& url) override;
    void CreateSession(const std::string& ticketHash, const std::string& playerId, int64_t now) override;
    std::optional<SessionRow> FindSession(const std::string& ticketHash) override;
    void TouchSession(const std::string& ticketHash, int64_t now) override;
    int64_t PurgeSessions(int64_t idleBefore, int64_t createdBefore) override;
    std::optional<TitleDataRow> GetTitleData() override;
    bool InstallTitleData(int ver, const std::string& cf, int64_t now) override;
    std::optional<PlayerDataRow> GetPlayerData(const std::string& playerId) override;
    WriteRow WritePlayerData(const std::string& playerId, int64_t replacesRevision, const std::string& text,
                             int64_t now, int keepRevisions) override;
    std::vector<PlayerDataRow> PlayerDataHistory(const std::string& playerId) override;
    int64_t AppendEvents(const std::string& playerId, const std::vector<EventRow>& events, int64_t now) override;
    std::vector<EventRow> PlayerEvents(const std::string& playerId) override;
    bool Healthy() override;
    bool IsEmpty() override;
    StoreDump Export() override;
    void Import(const StoreDump& dump) override;

private:
    struct Pool;
    std::unique_ptr<Pool> pool_;
};

}  // namespace backend
