// The PostgreSQL store. A small pool of connections serves the request threads; each
// operation takes one connection for its whole transaction. A connection that broke is
// opened again on its next use, so a database restart costs only the requests in flight.

#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace backend {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    player_id      TEXT PRIMARY KEY,
    custom_id_hash TEXT NOT NULL UNIQUE,
    display_name   TEXT NOT NULL DEFAULT '',
    avatar_url     TEXT NOT NULL DEFAULT '',
    created_at     BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    ticket_hash TEXT PRIMARY KEY,
    player_id   TEXT NOT NULL REFERENCES accounts(player_id),
    created_at  BIGINT NOT NULL,
    last_seen   BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_last_seen ON sessions(last_seen);
CREATE TABLE IF NOT EXISTS title_data (
    id           INTEGER PRIMARY KEY CHECK (id = 1),
    ver          INTEGER NOT NULL,
    cf           TEXT NOT NULL,
    installed_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS player_data (
    player_id  TEXT PRIMARY KEY REFERENCES accounts(player_id),
    revision   BIGINT NOT NULL,
    data       TEXT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS player_data_history (
    player_id  TEXT NOT NULL,
    revision   BIGINT NOT NULL,
    data       TEXT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, revision)
);
CREATE TABLE IF NOT EXISTS analytics_events (
    player_id   TEXT NOT NULL REFERENCES accounts(player_id),
    session     TEXT NOT NULL,
    seq         BIGINT NOT NULL,
    name        TEXT NOT NULL,
    ver         TEXT NOT NULL,
    time_ms     BIGINT NOT NULL,
    received_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, session, seq)
);
)sql";

/// Key of the advisory lock that keeps two servers from making the tables at once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7302451)";

class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    int rows() const { return PQntuples(r_); }
    std::string text(int row, int col) const { return PQgetvalue(r_, row, col); }
    int64_t number(int row, int col) const { return std::stoll(PQgetvalue(r_, row, col)); }
    int64_t changed() const {
        const char* n = PQcmdTuples(r_);
        return n && *n ? std::stoll(n) : 0;
    }

private:
    PGresult* r_;
};

/// One connection, checked out of the pool for one operation.
class Conn {
public:
    explicit Conn(PGconn* c) : c_(c) {}

    /// Runs `sql` with text parameters; throws StoreError on any failure (the message
    /// names what was being done, never a parameter).
    Result Run(const char* what, const char* sql, const std::vector<std::string>& params = {}) {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const std::string& p : params) values.push_back(p.c_str());
        PGresult* r = PQexecParams(c_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::string msg = std::string("postgresql: ") + what + ": " + PQresultErrorMessage(r);
            PQclear(r);
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
            throw StoreError(msg);
        }
        return Result(r);
    }
    /// Several statements without parameters (the schema).
    void RunScript(const char* what, const char* sql) {
        PGresult* r = PQexec(c_, sql);
        const ExecStatusType st = PQresultStatus(r);
        std::string msg = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK ? "" : PQresultErrorMessage(r);
        PQclear(r);
        if (!msg.empty()) throw StoreError(std::string("postgresql: ") + what + ": " + msg);
    }

private:
    PGconn* c_;
};

/// BEGIN ... COMMIT, rolled back when the operation throws.
template <class F>
auto InTransaction(Conn& c, F&& f) -> decltype(f()) {
    c.Run("begin", "BEGIN");
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            c.Run("commit", "COMMIT");
        } else {
            auto out = f();
            c.Run("commit", "COMMIT");
            return out;
        }
    } catch (...) {
        try {
            c.Run("rollback", "ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
}

std::string N(int64_t v) { return std::to_string(v); }

AccountRow AccountAt(const Result& r, int i) {
    return AccountRow{r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.number(i, 4)};
}
PlayerDataRow DataAt(const Result& r, int i) { return PlayerDataRow{r.text(i, 0), r.number(i, 1), r.text(i, 2), r.number(i, 3)}; }

constexpr const char* kAccountSelect =
    "SELECT player_id, custom_id_hash, display_name, avatar_url, created_at FROM accounts ";

}  // namespace

struct PostgresStore::Pool {
    std::string uri;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<PGconn*> idle;
    std::vector<PGconn*> all;

    ~Pool() {
        for (PGconn* c : all) PQfinish(c);
    }

    PGconn* Open() {
        PGconn* c = PQconnectdb(uri.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::string msg = PQerrorMessage(c);
            PQfinish(c);
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
            throw StoreError("postgresql: cannot connect: " + msg);
        }
        // The server's notices ("relation already exists, skipping") are not for the log.
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        return c;
    }

    /// Runs `f(Conn&)` on an idle connection, waiting for one; a broken one is reopened.
    template <class F>
    auto With(F&& f) -> decltype(f(std::declval<Conn&>())) {
        PGconn* c = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex);
            freed.wait(lock, [&] { return !idle.empty(); });
            c = idle.back();
            idle.pop_back();
        }
        struct Return {
            Pool& p;
            PGconn* c;
            ~Return() {
                std::lock_guard<std::mutex> lock(p.mutex);
                p.idle.push_back(c);
                p.freed.notify_one();
            }
        } give{*this, c};
        if (PQstatus(c) != CONNECTION_OK) PQreset(c);
        if (PQstatus(c) != CONNECTION_OK) throw StoreError("postgresql: the connection is lost and cannot be made again");
        Conn conn(c);
        return f(conn);
    }
};

PostgresStore::PostgresStore(const std::string& uri, int connections) : pool_(std::make_unique<Pool>()) {
    pool_->uri = uri;
    for (int i = 0; i < std::max(1, connections); ++i) {
        PGconn* c = pool_->Open();
        pool_->all.push_back(c);
        pool_->idle.push_back(c);
    }
    pool_->With([](Conn& c) {
        InTransaction(c, [&] {
            c.Run("schema lock", kSchemaLock);
            c.RunScript("make tables", kSchema);
        });
    });
}

PostgresStore::~PostgresStore() = default;

LoginRow PostgresStore::FindOrCreateAccount(const std::string& customIdHash, const std::string& newPlayerId,
                                            const std::string& displayName, int64_t now) {
    return pool_->With([&](Conn& c) {
        const Result ins = c.Run("login",
                                 "INSERT INTO accounts (player_id, custom_id_hash, display_name, avatar_url, created_at) "
                                 "VALUES ($1, $2, $3, '', $4) ON CONFLICT (custom_id_hash) DO NOTHING",
                                 {newPlayerId, customIdHash, displayName, N(now)});
        const Result q = c.Run("login", (std::string(kAccountSelect) + "WHERE custom_id_hash = $1").c_str(), {customIdHash});
        if (q.rows() != 1) throw StoreError("postgresql: the account just made is not there");
        return LoginRow{AccountAt(q, 0), ins.changed() == 1};
    });
}

std::optional<AccountRow> PostgresStore::GetAccount(const std::string& playerId) {
    return pool_->With([&](Conn& c) -> std::optional<AccountRow> {
        const Result q = c.Run("read account", (std::string(kAccountSelect) + "WHERE player_id = $1").c_str(), {playerId});
        if (q.rows() == 0) return std::nullopt;
        return AccountAt(q, 0);
    });
}

void PostgresStore::SetDisplayName(const std::string& playerId, const std::string& name) {
    pool_->With([&](Conn& c) {
        c.Run("set display name", "UPDATE accounts SET display_name = $1 WHERE player_id = $2", {name, playerId});
    });
}

void PostgresStore::SetAvatarUrl(const std::string& playerId, const std::string& url) {
    pool_->With([&](Conn& c) {
        c.Run("set avatar", "UPDATE accounts SET avatar_url = $1 WHERE player_id = $2", {url, playerId});
    });
}

void PostgresStore::CreateSession(const std::string& ticketHash, const std::string& playerId, int64_t now) {
    pool_->With([&](Conn& c) {
        c.Run("make session",
              "INSERT INTO sessions (ticket_hash, player_id, created_at, last_seen) VALUES ($1, $2, $3, $3)",
              {ticketHash, playerId, N(now)});
    });
}

std::optional<SessionRow> PostgresStore::FindSession(const std::string& ticketHash) {
    return pool_->With([&](Conn& c) -> std::optional<SessionRow> {
        const Result q = c.Run("read session",
                               "SELECT ticket_hash, player_id, created_at, last_seen FROM sessions WHERE ticket_hash = $1",
                               {ticketHash});
        if (q.rows() == 0) return std::nullopt;
        return SessionRow{q.text(0, 0), q.text(0, 1), q.number(0, 2), q.number(0, 3)};
    });
}

void PostgresStore::TouchSession(const std::string& ticketHash, int64_t now) {
    pool_->With([&](Conn& c) {
        c.Run("touch session", "UPDATE sessions SET last_seen = $1 WHERE ticket_hash = $2 AND last_seen < $1",
              {N(now), ticketHash});
    });
}

int64_t PostgresStore::PurgeSessions(int64_t idleBefore, int64_t createdBefore) {
    return pool_->With([&](Conn& c) {
        return c.Run("purge sessions", "DELETE FROM sessions WHERE last_seen < $1 OR created_at < $2",
                     {N(idleBefore), N(createdBefore)})
            .changed();
    });
}

std::optional<TitleDataRow> PostgresStore::GetTitleData() {
    return pool_->With([&](Conn& c) -> std::optional<TitleDataRow> {
        const Result q = c.Run("read title data", "SELECT ver, cf, installed_at FROM title_data WHERE id = 1");
        if (q.rows() == 0) return std::nullopt;
        return TitleDataRow{static_cast<int>(q.number(0, 0)), q.text(0, 1), q.number(0, 2)};
    });
}

bool PostgresStore::InstallTitleData(int ver, const std::string& cf, int64_t now) {
    return pool_->With([&](Conn& c) {
        return c.Run("install title data",
                     "INSERT INTO title_data (id, ver, cf, installed_at) VALUES (1, $1, $2, $3) "
                     "ON CONFLICT (id) DO UPDATE SET ver = excluded.ver, cf = excluded.cf, "
                     "installed_at = excluded.installed_at WHERE excluded.ver > title_data.ver",
                     {N(ver), cf, N(now)})
                   .changed() == 1;
    });
}

std::optional<PlayerDataRow> PostgresStore::GetPlayerData(const std::string& playerId) {
    return pool_->With([&](Conn& c) -> std::optional<PlayerDataRow> {
        const Result q = c.Run("read player data",
                               "SELECT player_id, revision, data, updated_at FROM player_data WHERE player_id = $1",
                               {playerId});
        if (q.rows() == 0) return std::nullopt;
        return DataAt(q, 0);
    });
}

WriteRow PostgresStore::WritePlayerData(const std::string& playerId, int64_t replacesRevision, const std::string& text,
                                        int64_t now, int keepRevisions) {
    return pool_->With([&](Conn& c) {
        return InTransaction(c, [&]() -> WriteRow {
            // The row stays locked until the commit: a second server's write waits, then
            // finds the new revision and is refused.
            const Result cur = c.Run("write player data",
                                     "SELECT player_id, revision, data, updated_at FROM player_data "
                                     "WHERE player_id = $1 FOR UPDATE",
                                     {playerId});
            if (cur.rows() == 0) {
                if (replacesRevision != 0) return WriteRow{false, 0};
                const Result ins = c.Run("write player data",
                                         "INSERT INTO player_data (player_id, revision, data, updated_at) "
                                         "VALUES ($1, 1, $2, $3) ON CONFLICT (player_id) DO NOTHING",
                                         {playerId, text, N(now)});
                if (ins.changed() == 1) return WriteRow{true, 1};
                const Result again = c.Run("write player data", "SELECT revision FROM player_data WHERE player_id = $1",
                                           {playerId});
                return WriteRow{false, again.rows() ? again.number(0, 0) : 0};
            }
            const PlayerDataRow old = DataAt(cur, 0);
            if (old.revision != replacesRevision) return WriteRow{false, old.revision};
            c.Run("keep history",
                  "INSERT INTO player_data_history (player_id, revision, data, updated_at) VALUES ($1, $2, $3, $4) "
                  "ON CONFLICT (player_id, revision) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at",
                  {playerId, N(old.revision), old.text, N(old.updatedAt)});
            c.Run("trim history", "DELETE FROM player_data_history WHERE player_id = $1 AND revision <= $2",
                  {playerId, N(old.revision - keepRevisions)});
            c.Run("write player data",
                  "UPDATE player_data SET revision = $2, data = $3, updated_at = $4 WHERE player_id = $1",
                  {playerId, N(old.revision + 1), text, N(now)});
            return WriteRow{true, old.revision + 1};
        });
    });
}

std::vector<PlayerDataRow> PostgresStore::PlayerDataHistory(const std::string& playerId) {
    return pool_->With([&](Conn& c) {
        const Result q = c.Run("read history",
                               "SELECT player_id, revision, data, updated_at FROM player_data_history "
                               "WHERE player_id = $1 ORDER BY revision DESC",
                               {playerId});
        std::vector<PlayerDataRow> rows;
        for (int i = 0; i < q.rows(); ++i) rows.push_back(DataAt(q, i));
        return rows;
    });
}

int64_t PostgresStore::AppendEvents(const std::string& playerId, const std::vector<EventRow>& events, int64_t now) {
    return pool_->With([&](Conn& c) {
        return InTransaction(c, [&]() -> int64_t {
            int64_t added = 0;
            for (const EventRow& e : events) {
                const Result r = c.Run("keep events",
                                       "INSERT INTO analytics_events (player_id, session, seq, name, ver, time_ms, "
                                       "received_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
                                       "ON CONFLICT (player_id, session, seq) DO NOTHING",
                                       {playerId, e.session, N(e.seq), e.name, e.ver, N(e.timeMs), N(now)});
                added += r.changed();
            }
            return added;
        });
    });
}

std::vector<EventRow> PostgresStore::PlayerEvents(const std::string& playerId) {
    return pool_->With([&](Conn& c) {
        const Result q = c.Run("read events",
                               "SELECT session, seq, name, ver, time_ms, received_at FROM analytics_events "
                               "WHERE player_id = $1 ORDER BY seq, session",
                               {playerId});
        std::vector<EventRow> rows;
        for (int i = 0; i < q.rows(); ++i)
            rows.push_back(EventRow{q.text(i, 0), q.number(i, 1), q.text(i, 2), q.text(i, 3), q.number(i, 4), q.number(i, 5)});
        return rows;
    });
}

bool PostgresStore::Healthy() {
    try {
        return pool_->With([](Conn& c) { return c.Run("health", "SELECT 1").rows() == 1; });
    } catch (const StoreError&) {
        return false;
    }
}

bool PostgresStore::IsEmpty() {
    return pool_->With([](Conn& c) {
        return c.Run("count", "SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM title_data)").number(0, 0) == 0;
    });
}

StoreDump PostgresStore::Export() {
    return pool_->With([](Conn& c) {
        c.Run("export", "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        StoreDump d;
        try {
            const Result a = c.Run("export", (std::string(kAccountSelect) + "ORDER BY created_at").c_str());
            for (int i = 0; i < a.rows(); ++i) d.accounts.push_back(AccountAt(a, i));
            const Result p = c.Run("export", "SELECT player_id, revision, data, updated_at FROM player_data");
            for (int i = 0; i < p.rows(); ++i) d.playerData.push_back(DataAt(p, i));
            const Result h = c.Run("export", "SELECT player_id, revision, data, updated_at FROM player_data_history");
            for (int i = 0; i < h.rows(); ++i) d.history.push_back(DataAt(h, i));
            const Result t = c.Run("export", "SELECT ver, cf, installed_at FROM title_data WHERE id = 1");
            if (t.rows()) d.titleData = TitleDataRow{static_cast<int>(t.number(0, 0)), t.text(0, 1), t.number(0, 2)};
            c.Run("export", "COMMIT");
        } catch (...) {
            c.Run("export", "ROLLBACK");
            throw;
        }
        return d;
    });
}

void PostgresStore::Import(const StoreDump& dump) {
    pool_->With([&](Conn& c) {
        InTransaction(c, [&] {
            c.Run("import", "LOCK TABLE accounts, title_data IN EXCLUSIVE MODE");
            if (c.Run("import", "SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM title_data)").number(0, 0) != 0)
                throw StoreError("postgresql: the target store is not empty");
            for (const AccountRow& r : dump.accounts)
                c.Run("import",
                      "INSERT INTO accounts (player_id, custom_id_hash, display_name, avatar_url, created_at) "
                      "VALUES ($1, $2, $3, $4, $5)",
                      {r.playerId, r.customIdHash, r.displayName, r.avatarUrl, N(r.createdAt)});
            for (const PlayerDataRow& r : dump.playerData)
                c.Run("import", "INSERT INTO player_data (player_id, revision, data, updated_at) VALUES ($1, $2, $3, $4)",
                      {r.playerId, N(r.revision), r.text, N(r.updatedAt)});
            for (const PlayerDataRow& r : dump.history)
                c.Run("import",
                      "INSERT INTO player_data_history (player_id, revision, data, updated_at) VALUES ($1, $2, $3, $4)",
                      {r.playerId, N(r.revision), r.text, N(r.updatedAt)});
            if (dump.titleData)
                c.Run("import", "INSERT INTO title_data (id, ver, cf, installed_at) VALUES (1, $1, $2, $3)",
                      {N(dump.titleData->ver), dump.titleData->cf, N(dump.titleData->installedAt)});
        });
    });
}

}  // namespace backend
