// The same behaviour of every store: SQLite, and PostgreSQL on the tests' private cluster.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "server/pg_test_db.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"
#include "support/temp_folder.h"

namespace {

using backend::Store;

// The openers receive no fixture, so this global carries the URI from the Postgres() lambda to
// OpenAgain(). SetUp clears it before each open; otherwise a SQLite case run after a PostgreSQL
// one in the same process would open a second store on the old database.
std::string g_pgUri;  // the PostgreSQL database of the running test, empty for SQLite

// `open` returns null to have the test skipped, with the reason in `why`. `name` becomes the
// suffix of the test's name, so it must be unique and made of letters, digits or underscores.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Store>(testing_support::TempFolder&, std::string& why)> open;
};

// The gold amount makes each text different, so comparing a stored text with ValidData(n) tells
// which write it came from.
std::string ValidData(int gold) {
    return "{\"System\":{},\"Gold\":{\"GoldValue\":" + std::to_string(gold) + "},\"Gem\":{},\"BattlePage\":{}}";
}

class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // A skip raised here keeps the test body from running, which is why the tests use `store`
    // without checking it for null.
    void SetUp() override {
        std::string why;
        g_pgUri.clear();
        store = GetParam().open(folder, why);
        if (!store) GTEST_SKIP() << why;
    }
    /// A second store on the same database (a second server), or null for SQLite.
    std::unique_ptr<Store> OpenAgain() {
        return g_pgUri.empty() ? nullptr : std::make_unique<backend::PostgresStore>(g_pgUri, 2);
    }

    // Declared before `store` so that it is destroyed after it: the SQLite file is let go before
    // the folder that holds it.
    testing_support::TempFolder folder{"wavehold-store"};
    std::unique_ptr<Store> store;
};

StoreKind Sqlite() {
    return {"Sqlite", [](testing_support::TempFolder& f, std::string&) -> std::unique_ptr<Store> {
                return std::make_unique<backend::SqliteStore>((f.path() / "store.db").string());
            }};
}

StoreKind Postgres() {
    return {"Postgres", [](testing_support::TempFolder&, std::string& why) -> std::unique_ptr<Store> {
                const std::string u = testing_support::FreshPgDatabase(why);
                // No database means a skipped test, not a failed one: the null goes back to SetUp,
                // and `why` was filled by the call above.
                if (u.empty()) return nullptr;
                g_pgUri = u;
                return std::make_unique<backend::PostgresStore>(u, 4);
            }};
}

TEST_P(StoreContract, OneAccountPerCustomIdMadeAtTheFirstLogin) {
    const auto first = store->FindOrCreateAccount("hashA", "P1", "P1", 100);
    // The second login brings another id and time on purpose: getting P1 and 100 back shows that
    // the stored account is returned, not one built from the arguments.
    const auto again = store->FindOrCreateAccount("hashA", "P2", "P2", 200);
    const auto other = store->FindOrCreateAccount("hashB", "P3", "P3", 300);
    EXPECT_TRUE(first.created);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.account.playerId, "P1");
    EXPECT_EQ(again.account.createdAt, 100);
    EXPECT_EQ(other.account.playerId, "P3");
    store->SetDisplayName("P1", "Knight of the Hold");
    store->SetAvatarUrl("P1", "{}");
    const auto a = store->GetAccount("P1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->displayName, "Knight of the Hold");
    EXPECT_EQ(a->avatarUrl, "{}");
    EXPECT_FALSE(store->GetAccount("nobody"));
}

TEST_P(StoreContract, AWriteReplacesOnlyTheRevisionItNames) {
    store->FindOrCreateAccount("h", "P1", "P1", 1);
    EXPECT_FALSE(store->GetPlayerData("P1"));
    // The second argument is the revision the writer believes is current; 0 stands for no save
    // yet, and the first write makes revision 1.
    const auto w1 = store->WritePlayerData("P1", 0, ValidData(1), 10, 5);
    EXPECT_TRUE(w1.written);
    EXPECT_EQ(w1.revision, 1);
    // A refused write reports the revision that still stands, here 1, and changes nothing.
    const auto stale = store->WritePlayerData("P1", 0, ValidData(2), 11, 5);
    EXPECT_FALSE(stale.written);
    EXPECT_EQ(stale.revision, 1);
    // A number ahead of the store is refused too: the revision must match exactly, not just be
    // recent enough.
    const auto ahead = store->WritePlayerData("P1", 7, ValidData(2), 11, 5);
    EXPECT_FALSE(ahead.written);
    const auto w2 = store->WritePlayerData("P1", 1, ValidData(3), 12, 5);
    EXPECT_TRUE(w2.written);
    EXPECT_EQ(w2.revision, 2);
    const auto now = store->GetPlayerData("P1");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->revision, 2);
    EXPECT_EQ(now->text, ValidData(3));
    EXPECT_EQ(now->updatedAt, 12);
    const auto history = store->PlayerDataHistory("P1");
    // Only a replaced text enters the history. The two refused writes leave no trace, and the
    // current revision 2 is not listed.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].revision, 1);
    EXPECT_EQ(history[0].text, ValidData(1));
}

TEST_P(StoreContract, TheNewestEarlierRevisionsAreKept) {
    store->FindOrCreateAccount("h", "P1", "P1", 1);
    // Write i names revision i and makes i + 1, so six writes end at revision 6 holding
    // ValidData(5). The last argument, 3, limits the history to revisions 5, 4 and 3, newest
    // first. Revision r holds ValidData(r - 1), hence ValidData(4) for revision 5.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(store->WritePlayerData("P1", i, ValidData(i), i, 3).written);
    const auto history = store->PlayerDataHistory("P1");
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].revision, 5);
    EXPECT_EQ(history[2].revision, 3);
    EXPECT_EQ(history[0].text, ValidData(4));
}

TEST_P(StoreContract, OfWritersRacingForOneRevisionExactlyOneLands) {
    store->FindOrCreateAccount("h", "P1", "P1", 1);
    ASSERT_TRUE(store->WritePlayerData("P1", 0, ValidData(0), 1, 5).written);
    std::unique_ptr<Store> second = OpenAgain();  // a second server on the same database
    std::atomic<int> landed{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        // With PostgreSQL the odd writers go through the second store, so the race crosses two
        // servers. With SQLite all eight threads share one store object.
        Store* s = (second && i % 2) ? second.get() : store.get();
        writers.emplace_back([s, i, &landed] {
            if (s->WritePlayerData("P1", 1, ValidData(100 + i), 2, 5).written) ++landed;
        });
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(landed.load(), 1);
    EXPECT_EQ(store->GetPlayerData("P1")->revision, 2);
}

TEST_P(StoreContract, TheConfigurationVersionOnlyRises) {
    EXPECT_FALSE(store->GetTitleData());
    EXPECT_TRUE(store->InstallTitleData(5, "{\"v\":5}", 1));
    // An equal version with a different text is refused as well, so the text under an installed
    // version stays as it was.
    EXPECT_FALSE(store->InstallTitleData(5, "{\"v\":55}", 2));
    EXPECT_FALSE(store->InstallTitleData(4, "{\"v\":4}", 3));
    auto t = store->GetTitleData();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ver, 5);
    EXPECT_EQ(t->cf, "{\"v\":5}");
    EXPECT_TRUE(store->InstallTitleData(6, "{\"v\":6}", 4));
    t = store->GetTitleData();
    EXPECT_EQ(t->ver, 6);
    EXPECT_EQ(t->cf, "{\"v\":6}");
}

TEST_P(StoreContract, SessionsAreFoundTouchedAndPurged) {
    store->FindOrCreateAccount("h", "P1", "P1", 1);
    store->CreateSession("t1", "P1", 1000);
    store->CreateSession("t2", "P1", 5000);
    // Touching moves lastSeen to 9000 and leaves createdAt at 1000. That lifts t1 over the idle
    // limit of 8000 below, while t2 was not seen after 5000.
    store->TouchSession("t1", 9000);
    auto s = store->FindSession("t1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->playerId, "P1");
    EXPECT_EQ(s->createdAt, 1000);
    EXPECT_EQ(s->lastSeen, 9000);
    // Idle since before 8000, or made before 500: only t2.
    EXPECT_EQ(store->PurgeSessions(8000, 500), 1);
    EXPECT_TRUE(store->FindSession("t1"));
    EXPECT_FALSE(store->FindSession("t2"));
    // An idle limit of 0 matches nobody here, so age alone decides: t1 was made at 1000, before
    // 2000, and goes although it was seen at 9000.
    EXPECT_EQ(store->PurgeSessions(0, 2000), 1);  // made too long ago
    EXPECT_FALSE(store->FindSession("t1"));
}

TEST_P(StoreContract, ACopyCarriesEveryAccountSaveRevisionAndTheConfiguration) {
    // The source is SQLite in both cases, under another file name than the store being tested, so
    // the PostgreSQL case also covers a copy from one kind of store to the other.
    backend::SqliteStore source((folder.path() / "source.db").string());
    source.FindOrCreateAccount("hA", "PA", "Alice", 10);
    source.FindOrCreateAccount("hB", "PB", "PB", 20);
    source.SetAvatarUrl("PA", "{}");
    ASSERT_TRUE(source.WritePlayerData("PA", 0, ValidData(1), 30, 5).written);
    ASSERT_TRUE(source.WritePlayerData("PA", 1, ValidData(2), 40, 5).written);
    ASSERT_TRUE(source.InstallTitleData(7, "{\"v\":7}", 50));
    source.CreateSession("ticket", "PA", 60);

    ASSERT_TRUE(store->IsEmpty());
    store->Import(source.Export());
    EXPECT_FALSE(store->IsEmpty());
    const auto login = store->FindOrCreateAccount("hA", "new", "new", 99);
    EXPECT_FALSE(login.created);
    EXPECT_EQ(login.account.playerId, "PA");
    EXPECT_EQ(login.account.displayName, "Alice");
    EXPECT_EQ(login.account.avatarUrl, "{}");
    EXPECT_EQ(store->GetPlayerData("PA")->revision, 2);
    EXPECT_EQ(store->GetPlayerData("PA")->text, ValidData(2));
    EXPECT_EQ(store->PlayerDataHistory("PA").size(), 1u);
    EXPECT_EQ(store->GetTitleData()->ver, 7);
    EXPECT_FALSE(store->FindSession("ticket"));  // players log in again
    // The copy goes on where the source stopped.
    EXPECT_TRUE(store->WritePlayerData("PA", 2, ValidData(3), 70, 5).written);

    EXPECT_THROW(store->Import(source.Export()), backend::StoreError);  // never into a store in use
}

TEST_P(StoreContract, AnEventSentTwiceIsKeptOnceAndEachPlayerHasHisOwn) {
    store->FindOrCreateAccount("hashA", "P1", "P1", 100);
    store->FindOrCreateAccount("hashB", "P2", "P2", 100);
    const std::vector<backend::EventRow> batch = {{"s1", 1, "login", "0.1.0", 1000, 0},
                                                  {"s1", 2, "PassStage_2", "0.1.0", 2000, 0}};
    EXPECT_EQ(store->AppendEvents("P1", batch, 5000), 2);
    // The answer was lost and the device sends the batch again, with one more event.
    std::vector<backend::EventRow> again = batch;
    // Only this third event is new, so the resend of three returns 1: the call counts the rows it
    // added, not the rows it was given.
    again.push_back({"s2", 3, "PlayTime_30s", "0.1.0", 3000, 0});
    EXPECT_EQ(store->AppendEvents("P1", again, 6000), 1);
    EXPECT_EQ(store->AppendEvents("P2", batch, 6000), 2) << "another player's numbers are his own";
    const auto rows = store->PlayerEvents("P1");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, "PassStage_2");
    // Still the time of the first delivery: the resend at 6000 did not overwrite the row.
    EXPECT_EQ(rows[1].receivedAt, 5000);
    EXPECT_EQ(rows[2].session, "s2");
    EXPECT_EQ(rows[2].timeMs, 3000);
}

TEST_P(StoreContract, AnswersItsHealthCheck) { EXPECT_TRUE(store->Healthy()); }

// Runs each TEST_P once per kind; the lambda ends the test names in Sqlite or Postgres instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(Sqlite(), Postgres()),
                         [](const ::testing::TestParamInfo<StoreKind>& i) { return std::string(i.param.name); });

}  // namespace
