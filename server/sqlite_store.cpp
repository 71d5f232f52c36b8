// The SQLite store: one file, write-ahead log with full sync, so that a write the
// service acknowledged survives a crash or a power cut. One connection, one request at
// a time; other processes (the operator's --set-config) wait for the lock.

#include "server/sqlite_store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <mutex>

namespace backend {

namespace {

constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    player_id      TEXT PRIMARY KEY,
    custom_id_hash TEXT NOT NULL UNIQUE,
    display_name   TEXT NOT NULL DEFAULT '',
    avatar_url     TEXT NOT NULL DEFAULT '',
    created_at     INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    ticket_hash TEXT PRIMARY KEY,
    player_id   TEXT NOT NULL REFERENCES accounts(player_id),
    created_at  INTEGER NOT NULL,
    last_seen   INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_last_seen ON sessions(last_seen);
CREATE TABLE IF NOT EXISTS title_data (
    id           INTEGER PRIMARY KEY CHECK (id = 1),
    ver          INTEGER NOT NULL,
    cf           TEXT NOT NULL,
    installed_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS player_data (
    player_id  TEXT PRIMARY KEY REFERENCES accounts(player_id),
    revision   INTEGER NOT NULL,
    data       TEXT NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS player_data_history (
    player_id  TEXT NOT NULL,
    revision   INTEGER NOT NULL,
    data       TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, revision)
);
)sql";

AccountRow ReadAccount(SQLite::Statement& q) {
    AccountRow a;
    a.playerId = q.getColumn(0).getString();
    a.customIdHash = q.getColumn(1).getString();
    a.displayName = q.getColumn(2).getString();
    a.avatarUrl = q.getColumn(3).getString();
    a.createdAt = q.getColumn(4).getInt64();
    return a;
}

PlayerDataRow ReadData(SQLite::Statement& q) {
    PlayerDataRow d;
    d.playerId = q.getColumn(0).getString();
    d.revision = q.getColumn(1).getInt64();
    d.text = q.getColumn(2).getString();
    d.updatedAt = q.getColumn(3).getInt64();
    return d;
}

constexpr const char* kAccountColumns = "player_id, custom_id_hash, display_name, avatar_url, created_at";

}  // namespace

struct SqliteStore::Impl {
    std::mutex mutex;
    SQLite::Database db;

    explicit Impl(const std::string& file)
        : db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX, kBusyTimeoutMs) {}
};

template <class F>
auto SqliteGuarded(std::mutex& m, const char* what, F&& f) -> decltype(f()) {
    std::lock_guard<std::mutex> lock(m);
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        throw StoreError(std::string("sqlite: ") + what + ": " + e.what());
    }
}

SqliteStore::SqliteStore(const std::string& file) {
    try {
        impl_ = std::make_unique<Impl>(file);
        impl_->db.exec("PRAGMA journal_mode=WAL");
        impl_->db.exec("PRAGMA synchronous=FULL");
        impl_->db.exec("PRAGMA foreign_keys=ON");
        impl_->db.exec(kSchema);
    } catch (const SQLite::Exception& e) {
        throw StoreError("sqlite: cannot open " + file + ": " + e.what());
    }
}

SqliteStore::~SqliteStore() = default;

LoginRow SqliteStore::FindOrCreateAccount(const std::string& customIdHash, const std::string& newPlayerId,
                                          const std::string& displayName, int64_t now) {
    return SqliteGuarded(impl_->mutex, "login", [&] {
        SQLite::Transaction tx(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement ins(impl_->db,
                              "INSERT INTO accounts (player_id, custom_id_hash, display_name, avatar_url, created_at) "
                              "VALUES (?, ?, ?, '', ?) ON CONFLICT(custom_id_hash) DO NOTHING");
        ins.bind(1, newPlayerId);
        ins.bind(2, customIdHash);
        ins.bind(3, displayName);
        ins.bind(4, static_cast<int64_t>(now));
        const bool created = ins.exec() == 1;
        SQLite::Statement q(impl_->db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE custom_id_hash = ?");
        q.bind(1, customIdHash);
        if (!q.executeStep()) throw StoreError("sqlite: the account just made is not there");
        LoginRow row{ReadAccount(q), created};
        tx.commit();
        return row;
    });
}

std::optional<AccountRow> SqliteStore::GetAccount(const std::string& playerId) {
    return SqliteGuarded(impl_->mutex, "read account", [&]() -> std::optional<AccountRow> {
        SQLite::Statement q(impl_->db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE player_id = ?");
        q.bind(1, playerId);
        if (!q.executeStep()) return std::nullopt;
        return ReadAccount(q);
    });
}

void SqliteStore::SetDisplayName(const std::string& playerId, const std::string& name) {
    SqliteGuarded(impl_->mutex, "set display name", [&] {
        SQLite::Statement q(impl_->db, "UPDATE accounts SET display_name = ? WHERE player_id = ?");
        q.bind(1, name);
        q.bind(2, playerId);
        q.exec();
    });
}

void SqliteStore::SetAvatarUrl(const std::string& playerId, const std::string& url) {
    SqliteGuarded(impl_->mutex, "set avatar", [&] {
        SQLite::Statement q(impl_->db, "UPDATE accounts SET avatar_url = ? WHERE player_id = ?");
        q.bind(1, url);
        q.bind(2, playerId);
        q.exec();
    });
}

void SqliteStore::CreateSession(const std::string& ticketHash, const std::string& playerId, int64_t now) {
    SqliteGuarded(impl_->mutex, "make session", [&] {
        SQLite::Statement q(impl_->db,
                            "INSERT INTO sessions (ticket_hash, player_id, created_at, last_seen) VALUES (?, ?, ?, ?)");
        q.bind(1, ticketHash);
        q.bind(2, playerId);
        q.bind(3, static_cast<int64_t>(now));
        q.bind(4, static_cast<int64_t>(now));
        q.exec();
    });
}

std::optional<SessionRow> SqliteStore::FindSession(const std::string& ticketHash) {
    return SqliteGuarded(impl_->mutex, "read session", [&]() -> std::optional<SessionRow> {
        SQLite::Statement q(impl_->db,
                            "SELECT ticket_hash, player_id, created_at, last_seen FROM sessions WHERE ticket_hash = ?");
        q.bind(1, ticketHash);
        if (!q.executeStep()) return std::nullopt;
        return SessionRow{q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getInt64(),
                          q.getColumn(3).getInt64()};
    });
}

void SqliteStore::TouchSession(const std::string& ticketHash, int64_t now) {
    SqliteGuarded(impl_->mutex, "touch session", [&] {
        SQLite::Statement q(impl_->db, "UPDATE sessions SET last_seen = ? WHERE ticket_hash = ? AND last_seen < ?");
        q.bind(1, static_cast<int64_t>(now));
        q.bind(2, ticketHash);
        q.bind(3, static_cast<int64_t>(now));
        q.exec();
    });
}

int64_t SqliteStore::PurgeSessions(int64_t idleBefore, int64_t createdBefore) {
    return SqliteGuarded(impl_->mutex, "purge sessions", [&] {
        SQLite::Statement q(impl_->db, "DELETE FROM sessions WHERE last_seen < ? OR created_at < ?");
        q.bind(1, static_cast<int64_t>(idleBefore));
        q.bind(2, static_cast<int64_t>(createdBefore));
        return static_cast<int64_t>(q.exec());
    });
}

std::optional<TitleDataRow> SqliteStore::GetTitleData() {
    return SqliteGuarded(impl_->mutex, "read title data", [&]() -> std::optional<TitleDataRow> {
        SQLite::Statement q(impl_->db, "SELECT ver, cf, installed_at FROM title_data WHERE id = 1");
        if (!q.executeStep()) return std::nullopt;
        return TitleDataRow{q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getInt64()};
    });
}

bool SqliteStore::InstallTitleData(int ver, const std::string& cf, int64_t now) {
    return SqliteGuarded(impl_->mutex, "install title data", [&] {
        SQLite::Transaction tx(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement q(impl_->db,
                            "INSERT INTO title_data (id, ver, cf, installed_at) VALUES (1, ?, ?, ?) "
                            "ON CONFLICT(id) DO UPDATE SET ver = excluded.ver, cf = excluded.cf, "
                            "installed_at = excluded.installed_at WHERE excluded.ver > title_data.ver");
        q.bind(1, ver);
        q.bind(2, cf);
        q.bind(3, static_cast<int64_t>(now));
        const bool done = q.exec() == 1;
        tx.commit();
        return done;
    });
}

std::optional<PlayerDataRow> SqliteStore::GetPlayerData(const std::string& playerId) {
    return SqliteGuarded(impl_->mutex, "read player data", [&]() -> std::optional<PlayerDataRow> {
        SQLite::Statement q(impl_->db,
                            "SELECT player_id, revision, data, updated_at FROM player_data WHERE player_id = ?");
        q.bind(1, playerId);
        if (!q.executeStep()) return std::nullopt;
        return ReadData(q);
    });
}

WriteRow SqliteStore::WritePlayerData(const std::string& playerId, int64_t replacesRevision, const std::string& text,
                                      int64_t now, int keepRevisions) {
    return SqliteGuarded(impl_->mutex, "write player data", [&] {
        SQLite::Transaction tx(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement cur(impl_->db,
                              "SELECT player_id, revision, data, updated_at FROM player_data WHERE player_id = ?");
        cur.bind(1, playerId);
        std::optional<PlayerDataRow> old;
        if (cur.executeStep()) old = ReadData(cur);
        const int64_t current = old ? old->revision : 0;
        if (current != replacesRevision) return WriteRow{false, current};
        if (old) {
            SQLite::Statement hist(impl_->db,
                                   "INSERT OR REPLACE INTO player_data_history (player_id, revision, data, updated_at) "
                                   "VALUES (?, ?, ?, ?)");
            hist.bind(1, playerId);
            hist.bind(2, static_cast<int64_t>(old->revision));
            hist.bind(3, old->text);
            hist.bind(4, static_cast<int64_t>(old->updatedAt));
            hist.exec();
            SQLite::Statement trim(impl_->db,
                                   "DELETE FROM player_data_history WHERE player_id = ? AND revision <= ?");
            trim.bind(1, playerId);
            trim.bind(2, static_cast<int64_t>(old->revision - keepRevisions));
            trim.exec();
        }
        SQLite::Statement put(impl_->db,
                              "INSERT INTO player_data (player_id, revision, data, updated_at) VALUES (?, ?, ?, ?) "
                              "ON CONFLICT(player_id) DO UPDATE SET revision = excluded.revision, "
                              "data = excluded.data, updated_at = excluded.updated_at");
        put.bind(1, playerId);
        put.bind(2, static_cast<int64_t>(current + 1));
        put.bind(3, text);
        put.bind(4, static_cast<int64_t>(now));
        put.exec();
        tx.commit();
        return WriteRow{true, current + 1};
    });
}

std::vector<PlayerDataRow> SqliteStore::PlayerDataHistory(const std::string& playerId) {
    return SqliteGuarded(impl_->mutex, "read history", [&] {
        SQLite::Statement q(impl_->db,
                            "SELECT player_id, revision, data, updated_at FROM player_data_history "
                            "WHERE player_id = ? ORDER BY revision DESC");
        q.bind(1, playerId);
        std::vector<PlayerDataRow> rows;
        while (q.executeStep()) rows.push_back(ReadData(q));
        return rows;
    });
}

bool SqliteStore::Healthy() {
    try {
        return SqliteGuarded(impl_->mutex, "health", [&] { return impl_->db.execAndGet("SELECT 1").getInt() == 1; });
    } catch (const StoreError&) {
        return false;
    }
}

bool SqliteStore::IsEmpty() {
    return SqliteGuarded(impl_->mutex, "count", [&] {
        return impl_->db.execAndGet("SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM title_data)")
                   .getInt64() == 0;
    });
}

StoreDump SqliteStore::Export() {
    return SqliteGuarded(impl_->mutex, "export", [&] {
        SQLite::Transaction tx(impl_->db);  // one consistent picture
        StoreDump d;
        SQLite::Statement a(impl_->db, std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY created_at");
        while (a.executeStep()) d.accounts.push_back(ReadAccount(a));
        SQLite::Statement p(impl_->db, "SELECT player_id, revision, data, updated_at FROM player_data");
        while (p.executeStep()) d.playerData.push_back(ReadData(p));
        SQLite::Statement h(impl_->db, "SELECT player_id, revision, data, updated_at FROM player_data_history");
        while (h.executeStep()) d.history.push_back(ReadData(h));
        SQLite::Statement t(impl_->db, "SELECT ver, cf, installed_at FROM title_data WHERE id = 1");
        if (t.executeStep()) d.titleData = TitleDataRow{t.getColumn(0).getInt(), t.getColumn(1).getString(), t.getColumn(2).getInt64()};
        tx.commit();
        return d;
    });
}

void SqliteStore::Import(const StoreDump& dump) {
    SqliteGuarded(impl_->mutex, "import", [&] {
        SQLite::Transaction tx(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
        if (impl_->db.execAndGet("SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM title_data)").getInt64() != 0)
            throw StoreError("sqlite: the target store is not empty");
        for (const AccountRow& r : dump.accounts) {
            SQLite::Statement q(impl_->db, std::string("INSERT INTO accounts (") + kAccountColumns + ") VALUES (?, ?, ?, ?, ?)");
            q.bind(1, r.playerId);
            q.bind(2, r.customIdHash);
            q.bind(3, r.displayName);
            q.bind(4, r.avatarUrl);
            q.bind(5, static_cast<int64_t>(r.createdAt));
            q.exec();
        }
        auto put = [&](const char* table, const PlayerDataRow& r) {
            SQLite::Statement q(impl_->db, std::string("INSERT INTO ") + table +
                                               " (player_id, revision, data, updated_at) VALUES (?, ?, ?, ?)");
            q.bind(1, r.playerId);
            q.bind(2, static_cast<int64_t>(r.revision));
            q.bind(3, r.text);
            q.bind(4, static_cast<int64_t>(r.updatedAt));
            q.exec();
        };
        for (const PlayerDataRow& r : dump.playerData) put("player_data", r);
        for (const PlayerDataRow& r : dump.history) put("player_data_history", r);
        if (dump.titleData) {
            SQLite::Statement q(impl_->db, "INSERT INTO title_data (id, ver, cf, installed_at) VALUES (1, ?, ?, ?)");
            q.bind(1, dump.titleData->ver);
            q.bind(2, dump.titleData->cf);
            q.bind(3, static_cast<int64_t>(dump.titleData->installedAt));
            q.exec();
        }
        tx.commit();
    });
}

}  // namespace backend
