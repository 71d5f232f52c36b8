// The SQLite store: one file, write-ahead log with full sync, so that a write the
// service acknowledged survives a crash or a power cut. One connection writes, one
// request at a time; a few more read beside it (the write-ahead log lets them see the
// last commit while a write goes on). Other processes (the operator's --set-config)
// wait for the lock.

#include "server/sqlite_store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace backend {

namespace {

// In milliseconds. Connection hands this to SQLite as the busy timeout, so a statement that meets
// a lock held elsewhere retries for up to five seconds before it throws, which SqliteGuarded turns
// into a StoreError.
constexpr int kBusyTimeoutMs = 5000;

// Run at each open, so each statement must do nothing when its table or index is already there; a
// column edited here does not reach a file that already has the table. The upserts below name
// these keys in ON CONFLICT and need them to stay: the UNIQUE on custom_id_hash, for one, is what
// keeps a login id to a single account. CHECK (id = 1) holds title_data to one row.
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
CREATE TABLE IF NOT EXISTS analytics_events (
    player_id   TEXT NOT NULL REFERENCES accounts(player_id),
    session     TEXT NOT NULL,
    seq         INTEGER NOT NULL,
    name        TEXT NOT NULL,
    ver         TEXT NOT NULL,
    time_ms     INTEGER NOT NULL,
    received_at INTEGER NOT NULL,
    PRIMARY KEY (player_id, session, seq)
);
)sql";

// Reads by position, so the query must select kAccountColumns in that order and executeStep() must
// just have returned true. The strings are copied out, so the row outlives the statement.
AccountRow ReadAccount(SQLite::Statement& q) {
    AccountRow a;
    a.playerId = q.getColumn(0).getString();
    a.customIdHash = q.getColumn(1).getString();
    a.displayName = q.getColumn(2).getString();
    a.avatarUrl = q.getColumn(3).getString();
    a.createdAt = q.getColumn(4).getInt64();
    return a;
}

// Expects player_id, revision, data, updated_at in this order. The current table and the history
// table share that layout, so both are read through here.
PlayerDataRow ReadData(SQLite::Statement& q) {
    PlayerDataRow d;
    d.playerId = q.getColumn(0).getString();
    d.revision = q.getColumn(1).getInt64();
    d.text = q.getColumn(2).getString();
    d.updatedAt = q.getColumn(3).getInt64();
    return d;
}

// The order is tied to the column numbers in ReadAccount and to the bind numbers in Import, which
// uses this list for its INSERT too. Change all three together.
constexpr const char* kAccountColumns = "player_id, custom_id_hash, display_name, avatar_url, created_at";

}  // namespace

// Each connection runs one callback at a time, so this is also how many reads can run side by
// side.
constexpr int kReaders = 4;

// A database handle with the mutex that guards it. FULLMUTEX makes single SQLite calls
// thread-safe, but a transaction or a bind-step-read sequence spans many calls; holding `mutex`
// over the whole sequence keeps two threads from mixing theirs on one handle.
struct Connection {
    std::mutex mutex;
    SQLite::Database db;
    Connection(const std::string& file, int flags) : db(file, flags | SQLite::OPEN_FULLMUTEX, kBusyTimeoutMs) {}
};

// The writer is declared before the readers, so it is opened first, when the file may not exist
// yet, and closed last, since members are destroyed in reverse order.
struct SqliteStore::Impl {
    std::string file;
    Connection writer;
    std::vector<std::unique_ptr<Connection>> readers;  ///< opened after the tables exist
    // Atomic because reader() picks a connection before any mutex is taken.
    std::atomic<size_t> next{0};

    explicit Impl(const std::string& f) : file(f), writer(f, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {}
    // Hands out the readers in turn: 0, 1, 2, 3, then 0 again. The pick does not look at which one
    // is idle, so a caller may wait on the mutex of the one it got. Without readers the writer
    // serves.
    Connection& reader() { return readers.empty() ? writer : *readers[next++ % readers.size()]; }
};

/// Runs `f(db)` on `c` alone; SQLite's errors become StoreErrors naming what was done.
template <class F>
auto SqliteGuarded(Connection& c, const char* what, F&& f) -> decltype(f(c.db)) {
    // Held until `f` has returned and its result is built. The mutex is not recursive, so `f` must
    // not call SqliteGuarded on the same connection, and what it returns must own its data, not
    // point into a statement.
    std::lock_guard<std::mutex> lock(c.mutex);
    try {
        return f(c.db);
    } catch (const SQLite::Exception& e) {
        // Only SQLite's own exceptions are reworded. A StoreError thrown inside `f` passes through
        // unchanged, and in both cases a Transaction left open in `f` has already rolled back
        // during unwinding.
        throw StoreError(std::string("sqlite: ") + what + ": " + e.what());
    }
}

SqliteStore::SqliteStore(const std::string& file) {
    try {
        impl_ = std::make_unique<Impl>(file);
        SQLite::Database& db = impl_->writer.db;
        // The journal mode is stored in the file, so the readers opened below find it already set;
        // being read-only, they could not switch it themselves.
        db.exec("PRAGMA journal_mode=WAL");
        // This setting and the next belong to the connection, not the file, and so must be made at
        // each open. The writer alone needs them, as no other connection here changes data.
        db.exec("PRAGMA synchronous=FULL");
        // SQLite leaves foreign keys unchecked unless asked; without this line the REFERENCES
        // clauses in the schema would have no effect.
        db.exec("PRAGMA foreign_keys=ON");
        db.exec(kSchema);
        // Must follow the schema: a read-only connection can create neither the file nor its
        // tables.
        for (int i = 0; i < kReaders; ++i)
            impl_->readers.push_back(std::make_unique<Connection>(file, SQLite::OPEN_READONLY));
    } catch (const SQLite::Exception& e) {
        throw StoreError("sqlite: cannot open " + file + ": " + e.what());
    }
}

// Defaulted here, where Impl is a complete type and can be deleted.
SqliteStore::~SqliteStore() = default;

// Inserts first and reads afterwards, so new and returning players take the same path. On a second
// login with the same hash the insert does nothing, `created` is false, and the row carries the
// player id from the first login; `newPlayerId` and `displayName` go unused.
LoginRow SqliteStore::FindOrCreateAccount(const std::string& customIdHash, const std::string& newPlayerId,
                                          const std::string& displayName, int64_t now) {
    return SqliteGuarded(impl_->writer, "login", [&](SQLite::Database& db) {
        // IMMEDIATE takes the write lock at the start, so waiting for another process happens here
        // and not halfway through, and nothing can change between the insert and the read.
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement ins(db,
                              "INSERT INTO accounts (player_id, custom_id_hash, display_name, avatar_url, created_at) "
                              "VALUES (?, ?, ?, '', ?) ON CONFLICT(custom_id_hash) DO NOTHING");
        ins.bind(1, newPlayerId);
        ins.bind(2, customIdHash);
        ins.bind(3, displayName);
        ins.bind(4, static_cast<int64_t>(now));
        // exec() gives the number of rows changed: 1 for a new account, 0 when the hash was known.
        // A clash on player_id is not covered by the ON CONFLICT clause and throws instead.
        const bool created = ins.exec() == 1;
        SQLite::Statement q(db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE custom_id_hash = ?");
        q.bind(1, customIdHash);
        if (!q.executeStep()) throw StoreError("sqlite: the account just made is not there");
        LoginRow row{ReadAccount(q), created};
        tx.commit();
        return row;
    });
}

// An unknown player gives nullopt, not an error. The lambda spells out its return type because its
// two returns, nullopt and a row, would not deduce to one type.
std::optional<AccountRow> SqliteStore::GetAccount(const std::string& playerId) {
    return SqliteGuarded(impl_->reader(), "read account", [&](SQLite::Database& db) -> std::optional<AccountRow> {
        SQLite::Statement q(db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE player_id = ?");
        q.bind(1, playerId);
        if (!q.executeStep()) return std::nullopt;
        return ReadAccount(q);
    });
}

// An unknown player id matches no row, and the call returns normally without telling the caller.
// The single UPDATE is its own transaction, so none is opened.
void SqliteStore::SetDisplayName(const std::string& playerId, const std::string& name) {
    SqliteGuarded(impl_->writer, "set display name", [&](SQLite::Database& db) {
        SQLite::Statement q(db, "UPDATE accounts SET display_name = ? WHERE player_id = ?");
        q.bind(1, name);
        q.bind(2, playerId);
        q.exec();
    });
}

void SqliteStore::SetAvatarUrl(const std::string& playerId, const std::string& url) {
    SqliteGuarded(impl_->writer, "set avatar", [&](SQLite::Database& db) {
        SQLite::Statement q(db, "UPDATE accounts SET avatar_url = ? WHERE player_id = ?");
        q.bind(1, url);
        q.bind(2, playerId);
        q.exec();
    });
}

// Both times start at `now`, so a fresh session counts as just used. A ticket hash already present
// or a player without an account breaks a constraint and ends in a StoreError.
void SqliteStore::CreateSession(const std::string& ticketHash, const std::string& playerId, int64_t now) {
    SqliteGuarded(impl_->writer, "make session", [&](SQLite::Database& db) {
        SQLite::Statement q(db,
                            "INSERT INTO sessions (ticket_hash, player_id, created_at, last_seen) VALUES (?, ?, ?, ?)");
        q.bind(1, ticketHash);
        q.bind(2, playerId);
        q.bind(3, static_cast<int64_t>(now));
        q.bind(4, static_cast<int64_t>(now));
        q.exec();
    });
}

// Looks up by hash alone and does not judge age: a session past its expiry is still returned until
// PurgeSessions removes it. The caller gets both times to decide by.
std::optional<SessionRow> SqliteStore::FindSession(const std::string& ticketHash) {
    return SqliteGuarded(impl_->reader(), "read session", [&](SQLite::Database& db) -> std::optional<SessionRow> {
        SQLite::Statement q(db,
                            "SELECT ticket_hash, player_id, created_at, last_seen FROM sessions WHERE ticket_hash = ?");
        q.bind(1, ticketHash);
        if (!q.executeStep()) return std::nullopt;
        return SessionRow{q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getInt64(),
                          q.getColumn(3).getInt64()};
    });
}

void SqliteStore::TouchSession(const std::string& ticketHash, int64_t now) {
    SqliteGuarded(impl_->writer, "touch session", [&](SQLite::Database& db) {
        // The last condition lets last_seen only move forward. With 1000 stored, a late request
        // carrying 900 changes nothing, so requests finishing out of order cannot shorten a
        // session's life.
        SQLite::Statement q(db, "UPDATE sessions SET last_seen = ? WHERE ticket_hash = ? AND last_seen < ?");
        q.bind(1, static_cast<int64_t>(now));
        q.bind(2, ticketHash);
        q.bind(3, static_cast<int64_t>(now));
        q.exec();
    });
}

int64_t SqliteStore::PurgeSessions(int64_t idleBefore, int64_t createdBefore) {
    return SqliteGuarded(impl_->writer, "purge sessions", [&](SQLite::Database& db) {
        // Either limit alone is enough to remove a session, so one in constant use still goes once
        // it is too old. Both comparisons are strict: with idleBefore 1000, a last_seen of 999
        // goes and 1000 stays.
        SQLite::Statement q(db, "DELETE FROM sessions WHERE last_seen < ? OR created_at < ?");
        q.bind(1, static_cast<int64_t>(idleBefore));
        q.bind(2, static_cast<int64_t>(createdBefore));
        return static_cast<int64_t>(q.exec());
    });
}

std::optional<TitleDataRow> SqliteStore::GetTitleData() {
    return SqliteGuarded(impl_->reader(), "read title data", [&](SQLite::Database& db) -> std::optional<TitleDataRow> {
        SQLite::Statement q(db, "SELECT ver, cf, installed_at FROM title_data WHERE id = 1");
        if (!q.executeStep()) return std::nullopt;
        return TitleDataRow{q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getInt64()};
    });
}

// One statement both compares and writes. With version 5 installed, offering 5 fails the WHERE,
// changes no row and returns false; offering 6 changes one row and returns true. Into an empty
// table any version goes in, as there is no conflict and the WHERE is not consulted.
bool SqliteStore::InstallTitleData(int ver, const std::string& cf, int64_t now) {
    return SqliteGuarded(impl_->writer, "install title data", [&](SQLite::Database& db) {
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement q(db,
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
    return SqliteGuarded(impl_->reader(), "read player data", [&](SQLite::Database& db) -> std::optional<PlayerDataRow> {
        SQLite::Statement q(db,
                            "SELECT player_id, revision, data, updated_at FROM player_data WHERE player_id = ?");
        q.bind(1, playerId);
        if (!q.executeStep()) return std::nullopt;
        return ReadData(q);
    });
}

// A compare-and-swap on the revision. With revision 7 current and keepRevisions 3, a write naming
// 7 copies 7 to the history, deletes history up to 7 - 3 = 4 so that 5, 6 and 7 remain, and stores
// the new text as 8.
WriteRow SqliteStore::WritePlayerData(const std::string& playerId, int64_t replacesRevision, const std::string& text,
                                      int64_t now, int keepRevisions) {
    return SqliteGuarded(impl_->writer, "write player data", [&](SQLite::Database& db) {
        // The write lock must be held before the revision is read; otherwise another process could
        // write between the comparison and the update, and its data would be lost.
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement cur(db,
                              "SELECT player_id, revision, data, updated_at FROM player_data WHERE player_id = ?");
        cur.bind(1, playerId);
        std::optional<PlayerDataRow> old;
        if (cur.executeStep()) old = ReadData(cur);
        // No row counts as revision 0, so naming 0 creates the first copy as revision 1. Naming 0
        // when revision 3 exists is refused with 3, which tells the caller what it missed.
        const int64_t current = old ? old->revision : 0;
        // Leaves without a commit; the Transaction's destructor rolls back, and nothing has been
        // written yet.
        if (current != replacesRevision) return WriteRow{false, current};
        if (old) {
            SQLite::Statement hist(db,
                                   "INSERT OR REPLACE INTO player_data_history (player_id, revision, data, updated_at) "
                                   "VALUES (?, ?, ?, ?)");
            hist.bind(1, playerId);
            hist.bind(2, static_cast<int64_t>(old->revision));
            hist.bind(3, old->text);
            hist.bind(4, static_cast<int64_t>(old->updatedAt));
            hist.exec();
            SQLite::Statement trim(db,
                                   "DELETE FROM player_data_history WHERE player_id = ? AND revision <= ?");
            trim.bind(1, playerId);
            // Runs after the old copy was added, so that copy counts among those kept; with
            // keepRevisions 0 it is deleted again at once.
            trim.bind(2, static_cast<int64_t>(old->revision - keepRevisions));
            trim.exec();
        }
        SQLite::Statement put(db,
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
    return SqliteGuarded(impl_->reader(), "read history", [&](SQLite::Database& db) {
        // Holds replaced copies only; the current one comes from GetPlayerData. A player with a
        // single write so far gets an empty list.
        SQLite::Statement q(db,
                            "SELECT player_id, revision, data, updated_at FROM player_data_history "
                            "WHERE player_id = ? ORDER BY revision DESC");
        q.bind(1, playerId);
        std::vector<PlayerDataRow> rows;
        while (q.executeStep()) rows.push_back(ReadData(q));
        return rows;
    });
}

// One transaction covers the batch: if any insert throws, none of its events stay, and the same
// batch can be sent again. Of three events with one already kept, two are added and 2 is returned;
// the kept one retains its first received_at.
int64_t SqliteStore::AppendEvents(const std::string& playerId, const std::vector<EventRow>& events, int64_t now) {
    return SqliteGuarded(impl_->writer, "keep events", [&](SQLite::Database& db) {
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement ins(db,
                              "INSERT INTO analytics_events (player_id, session, seq, name, ver, time_ms, received_at) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(player_id, session, seq) DO NOTHING");
        int64_t added = 0;
        for (const EventRow& e : events) {
            // A statement that has run must be reset before it takes new values. Reusing it saves
            // preparing the SQL again for each event.
            ins.reset();
            ins.bind(1, playerId);
            ins.bind(2, e.session);
            ins.bind(3, static_cast<int64_t>(e.seq));
            ins.bind(4, e.name);
            ins.bind(5, e.ver);
            ins.bind(6, static_cast<int64_t>(e.timeMs));
            ins.bind(7, static_cast<int64_t>(now));
            added += ins.exec();
        }
        tx.commit();
        return added;
    });
}

std::vector<EventRow> SqliteStore::PlayerEvents(const std::string& playerId) {
    return SqliteGuarded(impl_->reader(), "read events", [&](SQLite::Database& db) {
        // The columns come in the order of EventRow's fields, which the braces below fill by
        // position. Sorting by number first means that events of different runs interleave; the
        // session only breaks ties between equal numbers.
        SQLite::Statement q(db,
                            "SELECT session, seq, name, ver, time_ms, received_at FROM analytics_events "
                            "WHERE player_id = ? ORDER BY seq, session");
        q.bind(1, playerId);
        std::vector<EventRow> rows;
        while (q.executeStep())
            rows.push_back(EventRow{q.getColumn(0).getString(), q.getColumn(1).getInt64(), q.getColumn(2).getString(),
                                    q.getColumn(3).getString(), q.getColumn(4).getInt64(), q.getColumn(5).getInt64()});
        return rows;
    });
}

// Turns a StoreError into false, so a caller gets an answer instead of an exception. It takes its
// turn on a reader's mutex like any other read.
bool SqliteStore::Healthy() {
    try {
        return SqliteGuarded(impl_->reader(), "health", [&](SQLite::Database& db) { return db.execAndGet("SELECT 1").getInt() == 1; });
    } catch (const StoreError&) {
        return false;
    }
}

bool SqliteStore::IsEmpty() {
    // Asks the writer and uses the same count as the check in Import; keep the two alike. Saved
    // player data needs no count of its own, since its foreign key requires an account.
    return SqliteGuarded(impl_->writer, "count", [&](SQLite::Database& db) {
        return db.execAndGet("SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM title_data)")
                   .getInt64() == 0;
    });
}

StoreDump SqliteStore::Export() {
    return SqliteGuarded(impl_->writer, "export", [&](SQLite::Database& db) {
        // Without IMMEDIATE this takes no write lock; the first SELECT fixes the snapshot that the
        // later ones share, so saved data and history match. Running on the writer also makes this
        // store's own writes wait until the dump is built.
        SQLite::Transaction tx(db);  // one consistent picture
        StoreDump d;
        SQLite::Statement a(db, std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY created_at");
        while (a.executeStep()) d.accounts.push_back(ReadAccount(a));
        SQLite::Statement p(db, "SELECT player_id, revision, data, updated_at FROM player_data");
        while (p.executeStep()) d.playerData.push_back(ReadData(p));
        SQLite::Statement h(db, "SELECT player_id, revision, data, updated_at FROM player_data_history");
        while (h.executeStep()) d.history.push_back(ReadData(h));
        SQLite::Statement t(db, "SELECT ver, cf, installed_at FROM title_data WHERE id = 1");
        if (t.executeStep()) d.titleData = TitleDataRow{t.getColumn(0).getInt(), t.getColumn(1).getString(), t.getColumn(2).getInt64()};
        tx.commit();
        return d;
    });
}

void SqliteStore::Import(const StoreDump& dump) {
    SqliteGuarded(impl_->writer, "import", [&](SQLite::Database& db) {
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        // Checked under the write lock, so no other process can fill the store between this test
        // and the inserts. The throw rolls back and leaves the target as it was.
        if (db.execAndGet("SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM title_data)").getInt64() != 0)
            throw StoreError("sqlite: the target store is not empty");
        // Accounts go in first because each player_data row refers to one, and the reference is
        // checked as the row is inserted. These are plain INSERTs: a duplicate in the dump throws
        // and undoes the whole import.
        for (const AccountRow& r : dump.accounts) {
            SQLite::Statement q(db, std::string("INSERT INTO accounts (") + kAccountColumns + ") VALUES (?, ?, ?, ?, ?)");
            q.bind(1, r.playerId);
            q.bind(2, r.customIdHash);
            q.bind(3, r.displayName);
            q.bind(4, r.avatarUrl);
            q.bind(5, static_cast<int64_t>(r.createdAt));
            q.exec();
        }
        // A table name cannot be bound as a parameter, so it is joined into the SQL text; pass
        // only fixed names, as the two calls below do. Revisions are stored as given, so the next
        // write continues from the same number.
        auto put = [&](const char* table, const PlayerDataRow& r) {
            SQLite::Statement q(db, std::string("INSERT INTO ") + table +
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
            SQLite::Statement q(db, "INSERT INTO title_data (id, ver, cf, installed_at) VALUES (1, ?, ?, ?)");
            q.bind(1, dump.titleData->ver);
            q.bind(2, dump.titleData->cf);
            q.bind(3, static_cast<int64_t>(dump.titleData->installedAt));
            q.exec();
        }
        tx.commit();
    });
}

}  // namespace backend
