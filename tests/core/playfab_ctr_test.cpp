// The backend client: the loading steps against the service, going offline instead of
// waiting, the clock without a server time, the configuration only after it checks, the
// merge that never loses progress, and writes one at a time with retries.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/backend_worker.h"
#include "core/cloud_sync.h"
#include "core/dt_ctr.h"
#include "core/http_transport.h"
#include "core/player_data_text.h"
#include "core/playfab_ctr.h"
#include "core/save_file.h"
#include "data/config_json.h"
#include "save_fixture.h"
#include "server/api.h"
#include "server/embedded_backend.h"
#include "server/service.h"
#include "server/sqlite_store.h"

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;
using ClientDatas::GameDatas;

std::string ShippedConfig() {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameDatas WithProgress(int stageBest, double totalGold) {
    GameDatas gd;
    gd.BattlePage.Stages.StageBest = stageBest;
    gd.Gold.TotalGold = totalGold;
    gd.Gold.GoldValue = totalGold;
    return gd;
}

/// The real service behind the client, with switches to take it down, to hold requests
/// of one kind back, and a record of what was asked.
class TestBackend : public BackendTransport {
public:
    // The configuration goes in as version 5, and only into a database that has none yet, so a
    // backend opened again on the same file finds the stored one.
    explicit TestBackend(const std::filesystem::path& db)
        : service(std::make_unique<backend::SqliteStore>(db.string())), api(service, Limits()) {
        if (!service.TitleData()) service.InstallConfig(ShippedConfig(), 5);
    }

    // Runs on the worker's thread while the test thread calls Seen, Override and HoldWrites, which
    // is why they share m. The order inside matters: a request is recorded first, so Seen also
    // counts tries that are held, refused or lost; then comes the hold, then the override, then
    // down, and the real service last.
    BackendAnswer Send(const BackendRequest& r) override {
        {
            std::unique_lock<std::mutex> lock(m);
            seen.push_back(r);
            // Only player-data writes are held. The wait gives m back while it sleeps, so the test
            // can still look at seen and lift the hold.
            released.wait(lock, [&] { return !(holdWrites && r.method == "PUT" && r.path.find("/data") != std::string::npos); });
            // An override is called with m locked, so it must not call back into Seen, Override or
            // HoldWrites, which would lock m a second time. An empty result passes the request on
            // to the service.
            if (override_) {
                if (auto a = override_(r)) return *a;
            }
        }
        // Status 0 stands for no answer at all, as opposed to an HTTP error such as 503.
        if (down) return BackendAnswer{0, "", "cannot connect"};
        const backend::ApiResponse a = api.Handle(backend::ToApiRequest(r, "test"));
        return BackendAnswer{a.status, a.body, ""};
    }
    std::string Describe() const override { return "the test backend"; }

    // Returns copies, as the worker may add to seen at any moment. pathPart matches anywhere in
    // the path; "/data" does not match /v1/title-data, where a hyphen stands before data.
    std::vector<BackendRequest> Seen(const std::string& method, const std::string& pathPart) {
        std::lock_guard<std::mutex> lock(m);
        std::vector<BackendRequest> out;
        for (const auto& r : seen)
            if (r.method == method && r.path.find(pathPart) != std::string::npos) out.push_back(r);
        return out;
    }
    void Override(std::function<std::optional<BackendAnswer>(const BackendRequest&)> f) {
        std::lock_guard<std::mutex> lock(m);
        override_ = std::move(f);
    }
    void HoldWrites(bool hold) {
        {
            std::lock_guard<std::mutex> lock(m);
            holdWrites = hold;
        }
        // Notified after the inner block has released m, so the woken thread can take it at once.
        // The flag itself changes under m, or the waiting thread could miss the change between its
        // test and its sleep.
        released.notify_all();
    }

    // Members are built in the order they are declared, and api is built on service, so service
    // has to stay first.
    backend::Service service;
    backend::Api api;
    std::atomic<bool> down{false};

private:
    static backend::ApiLimits Limits() {
        backend::ApiLimits l;
        l.perAddressPerSecond = 0;
        l.perTicketPerSecond = 1000;
        return l;
    }
    std::mutex m;
    std::condition_variable released;
    bool holdWrites = false;
    std::vector<BackendRequest> seen;
    std::function<std::optional<BackendAnswer>(const BackendRequest&)> override_;
};

class BackendClient : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        PlayfabCtr::retryFirst = 10ms;
        PlayfabCtr::reconnectFirst = 10ms;
    }
    void TearDown() override {
        PlayfabCtr::ResetStatics();  // stops the worker before the backend goes
        SaveFolderTest::TearDown();
    }

    /// The next start of the game on this device: fresh statics, the same folders.
    void Restart() {
        // The client goes first, as this stops the worker and destroys the old TestBackend;
        // backend dangles until Connect sets it again. The new one starts with no override, no
        // recorded requests and down off; what lives on is the server database and the save
        // folder.
        PlayfabCtr::ResetStatics();
        DTCtr::ResetStatics();
        engine::AppFolder::SetDataDir(dir);
        PlayfabCtr::retryFirst = 10ms;
        PlayfabCtr::reconnectFirst = 10ms;
        Connect();
    }
    /// A client on a fresh test backend (owned by the worker; `backend` points at it).
    void Connect() {
        auto t = std::make_unique<TestBackend>(serverFolder.path() / "server.db");
        backend = t.get();
        PlayfabCtr::Install(std::move(t));
        PlayfabCtr::waitEachFrame = true;
    }

    /// The loading steps 2 to 8 in order, each polled once a frame until done; false when
    /// one is still not done after `frames`.
    bool Load(int frames = 600) {
        const std::function<bool()> steps[] = {DTCtr::CheckLoadSetting, DTCtr::CheckLoadConfig, DTCtr::CheckLoadData,
                                               PlayfabCtr::CheckLoadLogin, PlayfabCtr::CheckLoadConfig,
                                               PlayfabCtr::CheckLoadData};
        for (const auto& step : steps) {
            // The count starts anew for each step. With frames = 3 a step may be polled four
            // times: three polls that fail, each followed by a frame, and a fourth that must
            // succeed.
            int n = 0;
            while (!step()) {
                if (++n > frames) return false;
                Frames(1);
            }
        }
        return true;
    }
    /// `frames` frames (each waits for the answers in flight when waitEachFrame is on).
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) Frames(1);
    }
    /// Frames until `done` holds, for at most `limit` of real time.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 3000ms) {
        // Real time, not frames, because the pauses before a retry or a reconnect run on the real
        // clock. The sleep leaves the worker's thread room between polls.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::optional<backend::PlayerDataRow> ServerCopy() {
        // Read straight from the store, so looking does not show up among the recorded requests.
        // Empty while the account has nothing online.
        return backend->service.store().GetPlayerData(PlayfabCtr::OnlinePlayerId());
    }
    // The account must have a copy online already; ServerCopy is used here without a check. Text
    // that cannot be read fails the test through EXPECT, since a function with a result cannot use
    // ASSERT.
    GameDatas ServerData() {
        GameDatas gd;
        std::string why;
        EXPECT_TRUE(player_data_text::Read(ServerCopy()->text, gd, why)) << why;
        return gd;
    }

    testing_support::TempFolder serverFolder{"wavehold-test-backend"};
    TestBackend* backend = nullptr;
};

std::string Text(const GameDatas& gd) { return player_data_text::Write(gd); }

// ---- the choice between two copies ----

TEST(CloudSyncChoice, NeverDropsProgressEitherCopyHolds) {
    using cloud_sync::Choice;
    const GameDatas fresh;
    // Progress is ranked by stage before gold: b with stage 2 and 50 gold beats c with stage 1 and
    // 300 gold, whichever side holds it.
    const GameDatas a = WithProgress(1, 100), b = WithProgress(2, 50), c = WithProgress(1, 300);
    // What the device remembers of its last sync: account, revision and a fingerprint of the data.
    // A local copy that differs from the fingerprint was played here; an online revision other
    // than the remembered one was written elsewhere. With a acked at 3, local a and online c at 4
    // means just the other side moved, so c is taken and nothing is set aside.
    auto acked = [](int64_t rev, const GameDatas& gd) { return cloud_sync::Acked{"P", rev, cloud_sync::Fingerprint(gd)}; };
    auto online = [](int64_t rev, const GameDatas& gd) { return cloud_sync::Online{true, rev, gd}; };
    const struct {
        const char* what;
        GameDatas local;
        bool fresh;
        cloud_sync::Acked acked;
        cloud_sync::Online online;
        Choice expected;
    } cases[] = {
        {"nothing online", a, false, {}, cloud_sync::Online{}, Choice::Upload},
        {"the same data", a, false, {}, online(3, a), Choice::Same},
        {"a new device", fresh, true, {}, online(3, a), Choice::TakeOnline},
        {"another device played", a, false, acked(3, a), online(4, c), Choice::TakeOnline},
        {"this device played", c, false, acked(3, a), online(3, a), Choice::Upload},
        {"both played, this one further", b, false, acked(3, a), online(4, c), Choice::UploadOnlineAside},
        {"both played, the other further", c, false, acked(3, a), online(4, b), Choice::TakeOnlineLocalAside},
        {"both played, equal progress", a, false, acked(3, fresh), online(4, a), Choice::Same},
        {"no record of a sync, more here", b, false, {}, online(1, a), Choice::UploadOnlineAside},
        {"a record of another account", a, false, cloud_sync::Acked{"Q", 3, cloud_sync::Fingerprint(a)}, online(3, b),
         Choice::TakeOnlineLocalAside},
    };
    // A record counts just for its own account. The last case has one for Q while P is logged in,
    // so it is treated as no record: the copies differ, b at stage 2 beats a at stage 1, and a is
    // set aside.
    for (const auto& t : cases)
        EXPECT_EQ(cloud_sync::Decide(t.local, t.fresh, t.acked, "P", t.online), t.expected) << t.what;
}

// ---- the worker ----

/// Answers only when released.
class GateTransport : public BackendTransport {
public:
    BackendAnswer Send(const BackendRequest&) override {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return open; });
        return BackendAnswer{200, "{}", ""};
    }
    std::string Describe() const override { return "gate"; }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m);
            open = true;
        }
        cv.notify_all();
    }
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
};

TEST(BackendWorkerTest, AnswersOnTheMainThreadAndGivesUpAtTheDeadline) {
    auto gate = std::make_unique<GateTransport>();
    GateTransport* g = gate.get();
    BackendWorker worker(std::move(gate));
    const auto mainThread = std::this_thread::get_id();
    int answers = 0, status = -1;
    worker.Send(BackendRequest{"GET", "/v1/time", {}, "", ""},
                [&](const BackendAnswer& a) {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    ++answers;
                    status = a.status;
                },
                30ms);
    // The answer callback runs inside Pump, on the thread that calls it. At this point the gate is
    // shut and the 30 ms have not passed, so there is nothing to deliver.
    worker.Pump();
    EXPECT_EQ(answers, 0);
    std::this_thread::sleep_for(40ms);
    // Send is still blocked here; Pump itself gives the request up, 40 ms being past the 30 ms
    // deadline.
    worker.Pump();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(status, 0) << "past its deadline the request reads as unanswered";
    g->Open();  // the late answer is dropped
    std::this_thread::sleep_for(10ms);
    worker.Pump();
    EXPECT_EQ(answers, 1);
}

// ---- loading ----

TEST_F(BackendClient, ANewDeviceLogsInTakesTheConfigurationAndPutsItsDataOnline) {
    Connect();
    ASSERT_TRUE(Load());
    EXPECT_FALSE(PlayfabCtr::IsOffline());
    EXPECT_TRUE(PlayfabCtr::isLoadDone);
    const auto& profile = DTCtr::GS.GS_UserProfile;
    EXPECT_EQ(profile.PlayerId, PlayfabCtr::OnlinePlayerId());
    EXPECT_EQ(profile.InstallId.size(), 32u);
    EXPECT_EQ(profile.VerCheckConfig, 5);
    EXPECT_EQ(DTCtr::GS.VerUpdate, WAVEHOLD_VERSION);
    ASSERT_TRUE(DTCtr::GC.BattlePage && DTCtr::GC.BattlePage->StageManager);
    EXPECT_FALSE(DTCtr::GC.BattlePage->StageManager->TotalStage.empty());
    Settle(5);
    ASSERT_TRUE(ServerCopy());
    EXPECT_EQ(Text(ServerData()), Text(DTCtr::GD));
    // The display name was given when the account was made; logins never send one.
    EXPECT_TRUE(backend->Seen("PUT", "display-name").empty());
    EXPECT_FALSE(Logged(profile.InstallId)) << "the install id is a secret";
}

TEST_F(BackendClient, AnUnreachableBackendEndsLoadingOfflineAndTheGameSyncsWhenItAnswers) {
    Connect();
    backend->down = true;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(PlayfabCtr::IsOffline());
    EXPECT_FALSE(PlayfabCtr::isLoadDone);
    EXPECT_FALSE(PlayfabCtr::isFakeTime) << "the clock runs on";
    DTCtr::GD.Gold.TotalGold = 777;  // played offline
    DTCtr::SaveAllGameData(false);
    backend->down = false;
    // Nothing here asks for a reconnect; the client tries again by itself. Being online comes
    // before the upload has arrived, so both are awaited, and ServerCopy is asked only once the
    // client is online and has a player id.
    ASSERT_TRUE(Until([&] { return !PlayfabCtr::IsOffline() && ServerCopy(); }));
    EXPECT_EQ(ServerData().Gold.TotalGold, 777);
}

TEST_F(BackendClient, ABackendThatNeverAnswersEndsLoadingOfflineWithinTenSeconds) {
    // A socket that takes connections and never says a word.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 from the zeroed struct lets the system pick a free port; getsockname reads the choice
    // back for the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The system completes connections for a listening socket without accept, so the client
    // connects, sends and waits, which tests the timeouts and not a refused connection.
    ASSERT_EQ(listen(s, 16), 0);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string error;
    auto http = HttpTransport::Open("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), error);
    ASSERT_TRUE(http) << error;
    PlayfabCtr::Install(std::move(http));
    PlayfabCtr::waitEachFrame = true;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Load());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(PlayfabCtr::IsOffline());
    EXPECT_LT(took, 10s);
    PlayfabCtr::ResetStatics();
    close(s);
}

TEST_F(BackendClient, WithoutAServerTimeTheClockGoesOnFromTheLastOffset) {
    Connect();
    ASSERT_TRUE(Load());
    PlayfabCtr::localTimeOffet = game_ticks::TimeSpan{42 * game_ticks::kPerSecond};
    backend->Override([](const BackendRequest& r) -> std::optional<BackendAnswer> {
        if (r.path == "/v1/time") return BackendAnswer{503, R"({"error":"x","message":"down"})", ""};
        return std::nullopt;
    });
    bool called = false;
    PlayfabCtr::CheckLocalTimeOffset([&] { called = true; });
    EXPECT_TRUE(PlayfabCtr::isFakeTime);
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_FALSE(PlayfabCtr::isFakeTime);
    // Anything from 41.5 to 42.5 seconds passes: the old offset is kept, not put back to zero.
    EXPECT_NEAR(static_cast<double>(PlayfabCtr::localTimeOffet.count()), 42.0 * game_ticks::kPerSecond,
                0.5 * game_ticks::kPerSecond);
}

TEST_F(BackendClient, TheConfigurationVersionIsRecordedOnlyWithAConfigurationThatPassesTheCheck) {
    Connect();
    // The shipped configuration with one enemy type changed, so the refusal can come from nothing
    // but that value.
    auto broken = Json::parse(ShippedConfig());
    broken["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] =
        "Dragon";
    const struct {
        const char* what;
        Json data;
    } cases[] = {
        {"no VER", Json{{"CF", ShippedConfig()}}},
        {"a VER that is no number", Json{{"VER", "six"}, {"CF", ShippedConfig()}}},
        {"a configuration that fails the check", Json{{"VER", "9"}, {"CF", broken.dump()}}},
        {"a configuration that is not JSON", Json{{"VER", "9"}, {"CF", "{\"System\":"}}},
    };
    for (const auto& c : cases) {
        Restart();
        const Json data = c.data;
        backend->Override([data](const BackendRequest& r) -> std::optional<BackendAnswer> {
            if (r.path == "/v1/title-data") return BackendAnswer{200, Json{{"data", data}}.dump(), ""};
            return std::nullopt;
        });
        ASSERT_TRUE(Load()) << c.what << ": the step must end";
        EXPECT_EQ(DTCtr::GS.GS_UserProfile.VerCheckConfig, 0) << c.what;
        EXPECT_TRUE(DTCtr::GS.VerUpdate.empty()) << c.what;
        EXPECT_FALSE(DTCtr::GC.BattlePage && DTCtr::GC.BattlePage->StageManager &&
                     !DTCtr::GC.BattlePage->StageManager->TotalStage.empty())
            << c.what << ": the local (empty) configuration stays";
    }
}

TEST_F(BackendClient, ASameVersionUsesTheLocalFileAndANewAppVersionFetchesAgain) {
    Connect();
    ASSERT_TRUE(Load());
    Restart();
    ASSERT_TRUE(Load());
    EXPECT_EQ(backend->Seen("GET", "/v1/title-data").size(), 1u) << "VER only";
    Restart();
    // Loaded before the change so that SaveSetting writes everything else back as it was. The
    // configuration version still matches the server's 5, which leaves the app version as the one
    // reason for the second request.
    ASSERT_TRUE(DTCtr::CheckLoadSetting());
    DTCtr::GS.VerUpdate = "0.0.1";  // the settings of an older app
    DTCtr::SaveSetting();
    ASSERT_TRUE(Load());
    EXPECT_EQ(backend->Seen("GET", "/v1/title-data").size(), 2u) << "VER, then the configuration";
    EXPECT_EQ(DTCtr::GS.VerUpdate, WAVEHOLD_VERSION);
}

// ---- the merge at loading ----

TEST_F(BackendClient, TheOnlineCopyReplacesTheLocalOneWhenOnlyAnotherDevicePlayed) {
    Connect();
    ASSERT_TRUE(Load());
    Settle(5);
    // The write below goes past the client, whose own record stays at rev. At the next start the
    // local data still matches that record while the server is at rev + 1, so the online copy is
    // simply taken.
    const int64_t rev = ServerCopy()->revision;
    // Another device of the account saves more progress.
    ASSERT_EQ(backend->service.WritePlayerData(PlayfabCtr::OnlinePlayerId(), rev, Text(WithProgress(3, 5000))), rev + 1);
    Restart();
    ASSERT_TRUE(Load());
    EXPECT_EQ(DTCtr::GD.Gold.TotalGold, 5000);
    EXPECT_TRUE(FilesStartingWith("GD.conflict").empty()) << "nothing here was newer";
}

TEST_F(BackendClient, WhenBothCopiesChangedTheOneWithMoreProgressWinsAndTheOtherIsKept) {
    Connect();
    ASSERT_TRUE(Load());
    Settle(5);
    const std::string player = PlayfabCtr::OnlinePlayerId();
    const int64_t rev = ServerCopy()->revision;
    // This device plays offline to stage 2; another one reaches stage 4 online.
    DTCtr::GD = WithProgress(2, 900);
    // Saves to the device only, so the server still stands at rev and the other device's write
    // from rev is accepted. Now both sides have moved on from the same revision.
    DTCtr::SaveLocalData();
    ASSERT_EQ(backend->service.WritePlayerData(player, rev, Text(WithProgress(4, 100))), rev + 1);
    Restart();
    ASSERT_TRUE(Load());
    EXPECT_EQ(DTCtr::GD.BattlePage.Stages.StageBest, 4);
    const auto copies = FilesStartingWith("GD.conflict");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0].find("-local"), std::string::npos);
    GameDatas kept;
    std::string why;
    // The kept copy is encrypted like the saves. Its 900 gold shows it is this device's data:
    // stage 4 with 100 gold won over stage 2 with 900.
    ASSERT_TRUE(player_data_text::Read(DTCtr::AESDecryption(SaveFile::ReadText(dir / copies[0])), kept, why)) << why;
    EXPECT_EQ(kept.Gold.TotalGold, 900);

    // The other way round: this device went further, so it goes online and the
    // server's copy is kept beside the saves (and among the server's revisions).
    DTCtr::GD = WithProgress(5, 100);
    DTCtr::SaveLocalData();
    const int64_t now = ServerCopy()->revision;
    ASSERT_EQ(backend->service.WritePlayerData(player, now, Text(WithProgress(4, 200))), now + 1);
    Restart();
    ASSERT_TRUE(Load());
    Settle(5);
    EXPECT_EQ(DTCtr::GD.BattlePage.Stages.StageBest, 5);
    EXPECT_EQ(ServerData().BattlePage.Stages.StageBest, 5);
    EXPECT_EQ(FilesStartingWith("GD.conflict").size(), 2u);
}

TEST_F(BackendClient, AnOnlineCopyThatIsNotPlayerDataIsIgnoredAndLogged) {
    Connect();
    ASSERT_TRUE(Load());
    Settle(5);
    const int64_t rev = ServerCopy()->revision;
    // Saved on the device only, so the 321 seen on the server at the end must have been uploaded
    // by the next start, over the damaged copy.
    DTCtr::GD.Gold.TotalGold = 321;
    DTCtr::SaveLocalData();
    // A damaged copy got into the store (the service itself would refuse it).
    ASSERT_TRUE(backend->service.store().WritePlayerData(PlayfabCtr::OnlinePlayerId(), rev, "{\"Gold\": [", 1, 5).written);
    Restart();
    ASSERT_TRUE(Load());
    Settle(5);
    EXPECT_TRUE(Logged("the online player data cannot be read"));
    EXPECT_EQ(DTCtr::GD.Gold.TotalGold, 321);
    EXPECT_EQ(ServerData().Gold.TotalGold, 321);
}

// ---- writes while playing ----

TEST_F(BackendClient, OneWriteIsInFlightAndTheNewestSaveReplacesTheOneWaiting) {
    Connect();
    ASSERT_TRUE(Load());
    Settle(5);
    PlayfabCtr::waitEachFrame = false;  // frames go on while a write is held
    const size_t before = backend->Seen("PUT", "/data").size();
    backend->HoldWrites(true);
    // The save of 1 goes out and is held in Send, 2 waits behind it, and 3 takes the place of 2.
    // Two writes follow the ones counted before.
    for (int gold : {1, 2, 3}) {
        DTCtr::GD.Gold.TotalGold = gold;
        PlayfabCtr::SaveCloudData();
        Frames(1);
    }
    backend->HoldWrites(false);
    ASSERT_TRUE(Until([&] { return ServerData().Gold.TotalGold == 3; }));
    Settle(10);
    const auto puts = backend->Seen("PUT", "/data");
    ASSERT_EQ(puts.size(), before + 2) << "the save of 2 was replaced by the save of 3";
    GameDatas last;
    std::string why;
    ASSERT_TRUE(player_data_text::Read(Json::parse(puts.back().body)["data"]["GDT"].get<std::string>(), last, why));
    EXPECT_EQ(last.Gold.TotalGold, 3);
}

TEST_F(BackendClient, AFailedWriteIsRetriedWithAGrowingPause) {
    Connect();
    ASSERT_TRUE(Load());
    Settle(5);
    // Counted on the worker's thread and read here, hence atomic. After three refusals the
    // override lets writes through to the service.
    std::atomic<int> refused{0};
    backend->Override([&](const BackendRequest& r) -> std::optional<BackendAnswer> {
        if (r.method == "PUT" && refused < 3) {
            ++refused;
            return BackendAnswer{503, R"({"error":"store_unavailable","message":"busy"})", ""};
        }
        return std::nullopt;
    });
    DTCtr::GD.Gold.TotalGold = 55;
    PlayfabCtr::SaveCloudData();
    const auto start = std::chrono::steady_clock::now();
    while (refused < 3 || ServerData().Gold.TotalGold != 55) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
        ASSERT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
    // Pauses of 10, 20 and 40 ms between the tries.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 70ms);
    EXPECT_EQ(ServerData().Gold.TotalGold, 55);
}

TEST_F(BackendClient, AWriteRefusedAsStaleKeepsTheCopyWithMoreProgress) {
    Connect();
    ASSERT_TRUE(Load());
    Settle(5);
    const std::string player = PlayfabCtr::OnlinePlayerId();
    // Another device writes behind this one's back, with less progress.
    const int64_t rev = ServerCopy()->revision;
    ASSERT_EQ(backend->service.WritePlayerData(player, rev, Text(WithProgress(0, 1))), rev + 1);
    // The client still believes in rev, so its write is refused as stale. It then compares: stage
    // 2 against stage 0, so its own data goes up and the server's copy is set aside.
    DTCtr::GD = WithProgress(2, 400);
    PlayfabCtr::SaveCloudData();
    Settle(10);
    EXPECT_EQ(ServerData().Gold.TotalGold, 400);
    EXPECT_EQ(FilesStartingWith("GD.conflict").size(), 1u);

    // And with more progress: this device's copy is set aside, its uploads stop.
    const int64_t now = ServerCopy()->revision;
    ASSERT_EQ(backend->service.WritePlayerData(player, now, Text(WithProgress(5, 9000))), now + 1);
    // Gold 450 at stage 2 loses to stage 5, so the 9000 stay online and the second file holds this
    // device's copy.
    DTCtr::GD.Gold.TotalGold = 450;
    PlayfabCtr::SaveCloudData();
    Settle(10);
    EXPECT_EQ(ServerData().Gold.TotalGold, 9000);
    EXPECT_EQ(FilesStartingWith("GD.conflict").size(), 2u);
    const size_t puts = backend->Seen("PUT", "/data").size();
    // A save after that sends nothing, or it could overwrite the copy that just won.
    PlayfabCtr::SaveCloudData();
    Settle(5);
    EXPECT_EQ(backend->Seen("PUT", "/data").size(), puts);
}

TEST_F(BackendClient, WithoutABackendNothingIsSentAndLoadingEndsAtOnce) {
    PlayfabCtr::Install(nullptr);
    ASSERT_TRUE(Load(3));
    EXPECT_TRUE(PlayfabCtr::IsOffline());
    EXPECT_FALSE(PlayfabCtr::isLoadDone);
    // The id is made for logging in, which never happens here.
    EXPECT_TRUE(DTCtr::GS.GS_UserProfile.InstallId.empty());
    PlayfabCtr::SaveCloudData();  // does nothing, and nothing breaks
}

}  // namespace
