// wavehold-server as an operator and a client meet it: its command line, and its HTTP
// answers to curl on loopback.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/app_folder.h"
#include "server/pg_test_db.h"
#include "support/run_program.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::Curl;
using testing_support::CurlAnswer;
using testing_support::ServerProcess;

/// The path in single quotes, for the shell (appended piece by piece: GCC 12 warns
/// wrongly about "'" + string at -O3).
std::string Quote(const fs::path& p) {
    std::string q = "'";
    q += p.string();
    q += "'";
    return q;
}

fs::path ShippedConfig() { return engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json"; }

// A save in the text form that goes into GDT. The amount marks which write it came from, so a test
// can tell whose data survived by comparing the whole string.
std::string Data(int gold) {
    return R"({"System":{},"Gold":{"GoldValue":)" + std::to_string(gold) + R"(,"TotalGold":)" + std::to_string(gold) +
           R"(},"Gem":{},"BattlePage":{}})";
}

// Runs the built program as a separate process and talks to it through curl. Servers are locals of
// the test bodies, so they are destroyed before the fixture's folder that holds their database.
class ServerCli : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test body, so a machine without the program or curl
        // reports skipped tests, not failures.
        if (!fs::exists(testing_support::ProgramPath("wavehold-server")))
            GTEST_SKIP() << "the server program is not built";
        if (std::system("curl --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "curl is not installed";
    }

    // The path is the same throughout one test, so a server, a --set-config run and a --copy-from
    // run all meet in one store.
    std::string Db() const { return "sqlite:" + (folder.path() / "server.db").string(); }

    struct Player {
        std::string id, ticket;
    };
    // A failed login is recorded but does not end the test. The parse is told not to throw, so an
    // answer that isn't JSON gives a player with an empty id and ticket.
    static Player Login(const std::string& url, const std::string& customId) {
        const CurlAnswer a = Curl("-X POST -d '{\"customId\":\"" + customId + "\"}'", url + "/v1/login");
        EXPECT_EQ(a.status, 200) << a.body;
        const Json j = Json::parse(a.body, nullptr, false);
        if (!j.is_object() || !j.contains("ticket")) return {};
        return {j["playerId"], j["ticket"]};
    }
    static std::string Auth(const Player& p) { return "-H 'Authorization: Bearer " + p.ticket + "'"; }
    /// A PUT of the player data with the body in a file (so that no shell quoting gets in).
    CurlAnswer PutData(const std::string& url, const Player& p, int64_t revision, const std::string& gdt) {
        // GDT carries the save as a string inside the JSON, not as a nested object. The stream is
        // a temporary and closes at the end of its statement, so the file is complete before curl
        // reads it.
        const fs::path body = folder.path() / "put.json";
        std::ofstream(body) << Json{{"revision", revision}, {"data", {{"GDT", gdt}}}}.dump();
        return Curl("-X PUT " + Auth(p) + " --data-binary @" + Quote(body), url + "/v1/players/" + p.id + "/data");
    }

    testing_support::TempFolder folder{"wavehold-server-cli"};
};

TEST_F(ServerCli, HelpNamesTheOperatorsOptions) {
    const auto run = testing_support::RunProgram("wavehold-server", "--help", true);
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--listen", "--db", "--tls-cert", "--tls-key", "--behind-proxy", "--set-config", "--ver",
                               "--copy-from"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST_F(ServerCli, APlainAddressBeyondLoopbackIsRefusedUnlessAProxyTerminatesTls) {
    const auto run = testing_support::RunProgram("wavehold-server", "--listen 0.0.0.0:0 --db " + Db(), true);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--behind-proxy"), std::string::npos) << run.output;
}

TEST_F(ServerCli, AnswersEveryRefusalWithItsStatus) {
    ServerProcess server("--db " + Db());
    ASSERT_TRUE(server.ok()) << server.log();
    const std::string url = server.url();
    EXPECT_EQ(Curl("", url + "/health").status, 200);

    const Player me = Login(url, "my-install-id-0000000001");
    const Player other = Login(url, "other-install-id-00000002");
    const std::string myData = url + "/v1/players/" + me.id + "/data";

    // A player without a save writes against revision 0, and the write makes it revision 1. The
    // refusals below are measured against that state.
    ASSERT_EQ(PutData(url, me, 0, Data(10)).status, 200);
    EXPECT_EQ(Curl(Auth(other), myData).status, 403);                                  // another player's ticket
    EXPECT_EQ(Curl("", myData).status, 401);                                           // no ticket
    EXPECT_EQ(Curl("-H 'Authorization: Bearer " + std::string(64, 'f') + "'", myData).status, 401);  // forged
    // Names revision 0 again although the store is at 1. The 409 carries the current revision, so
    // a client learns what it has to catch up with.
    const CurlAnswer stale = PutData(url, me, 0, Data(20));
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(Json::parse(stale.body)["revision"], 1);
    const fs::path big = folder.path() / "big.json";
    // 307200 spaces are not valid JSON either, so 413 instead of 400 shows that the size is judged
    // before the content.
    std::ofstream(big) << std::string(300 * 1024, ' ');
    EXPECT_EQ(Curl("-X PUT " + Auth(me) + " --data-binary @" + Quote(big), myData).status, 413);
    EXPECT_EQ(Curl("-X PUT " + Auth(me) + " -d '{\"revision\": 1, \"data\"'", myData).status, 400);  // malformed
    // The envelope is well formed and the revision is the current one, so only the text inside GDT
    // can be the cause of this 400.
    const CurlAnswer notData = PutData(url, me, 1, R"({"hello":"world"})");
    EXPECT_EQ(notData.status, 400);
    EXPECT_EQ(Json::parse(notData.body)["error"], "not_player_data");
    const fs::path longName = folder.path() / "name.json";
    std::ofstream(longName) << Json{{"displayName", std::string(5000, 'n')}}.dump();
    EXPECT_EQ(Curl("-X PUT " + Auth(me) + " --data-binary @" + Quote(longName), url + "/v1/players/" + me.id + "/display-name")
                  .status,
              400);
    // None of it changed the save.
    const CurlAnswer read = Curl(Auth(me), myData);
    // Still 1 and still 10 gold: neither the stale write of 20 nor any later refusal got through.
    EXPECT_EQ(Json::parse(read.body)["revision"], 1);
    EXPECT_EQ(Json::parse(read.body)["data"]["GDT"], Data(10));

    // Stopped before the log is searched, because the line about stopping is written only on the
    // way out.
    EXPECT_EQ(server.Stop(), 0);  // SIGTERM: a clean stop
    EXPECT_NE(server.log().find("wavehold-server stopped"), std::string::npos);
    // The log holds requests, never tickets.
    EXPECT_NE(server.log().find("PUT /v1/players/" + me.id + "/data 409"), std::string::npos);
    EXPECT_EQ(server.log().find(me.ticket), std::string::npos);
}

TEST_F(ServerCli, AnExpiredTicketIsRefused) {
    ServerProcess server("--db " + Db() + " --ticket-idle-minutes 0.005");  // 300 ms
    ASSERT_TRUE(server.ok()) << server.log();
    const Player me = Login(server.url(), "my-install-id-0000000001");
    const std::string myData = server.url() + "/v1/players/" + me.id + "/data";
    EXPECT_EQ(Curl(Auth(me), myData).status, 200);
    // Counted from the read above, the last use of the ticket: 400 ms without use is past the 300
    // ms limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const CurlAnswer late = Curl(Auth(me), myData);
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(Json::parse(late.body)["error"], "expired_ticket");
}

TEST_F(ServerCli, AnInstalledConfigurationIsServedAndABrokenOneRefused) {
    // Each call is a complete run of the program that writes to the store and exits. The server
    // started further down reads what these runs left behind.
    auto setConfig = [&](const fs::path& file, int ver) {
        return testing_support::RunProgram(
            "wavehold-server", "--db " + Db() + " --set-config " + Quote(file) + " --ver " + std::to_string(ver), true);
    };
    EXPECT_EQ(setConfig(ShippedConfig(), 5).status, 0);
    // Version 4 is below the installed 5, so even a valid configuration is turned away.
    const auto older = setConfig(ShippedConfig(), 4);
    EXPECT_EQ(older.status, 1);
    EXPECT_NE(older.output.find("not above"), std::string::npos) << older.output;

    std::ifstream in(ShippedConfig());
    Json broken = Json::parse(in);
    // One unknown enemy in an otherwise valid configuration. It is offered as version 6, above the
    // installed 5, so the version cannot be the reason for the refusal, and the output has to name
    // the field at fault.
    broken["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] = "Dragon";
    const fs::path bad = folder.path() / "broken.json";
    std::ofstream(bad) << broken.dump();
    const auto refused = setConfig(bad, 6);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("EnemyType"), std::string::npos) << refused.output;

    ServerProcess server("--db " + Db());
    ASSERT_TRUE(server.ok()) << server.log();
    const CurlAnswer ver = Curl("", server.url() + "/v1/title-data?keys=VER");
    // The whole object is compared, so asking for VER must not bring CF along. The version is
    // served as a string.
    EXPECT_EQ(Json::parse(ver.body)["data"], Json({{"VER", "5"}}));
    const CurlAnswer all = Curl("", server.url() + "/v1/title-data");
    const Json data = Json::parse(all.body)["data"];
    EXPECT_EQ(data["VER"], "5");
    // CF is a string that holds JSON. Both sides are parsed first, so spacing and the order of
    // keys don't matter.
    EXPECT_EQ(Json::parse(data["CF"].get<std::string>()), Json::parse(std::ifstream(ShippedConfig())));
}

TEST_F(ServerCli, ServesHttpsWithItsCertificate) {
    const fs::path cert = folder.path() / "cert.pem", key = folder.path() / "key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
                             "subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
                             Quote(key) + " -out " + Quote(cert) + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    ServerProcess server("--db " + Db() + " --tls-cert " + Quote(cert) + " --tls-key " + Quote(key));
    ASSERT_TRUE(server.ok()) << server.log();
    const std::string https = "https://127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(Curl("--cacert " + Quote(cert), https + "/health").status, 200);
    // Without --cacert the TLS handshake fails before there is an HTTP answer, which shows as
    // status 0.
    EXPECT_EQ(Curl("", https + "/health").status, 0);  // an unknown certificate is not trusted
}

TEST_F(ServerCli, TwoServersOnOnePostgresDatabaseServeOnePlayerConsistently) {
    std::string why;
    const std::string uri = testing_support::FreshPgDatabase(why);
    if (uri.empty()) GTEST_SKIP() << why;
    // The quotes keep the shell from reading the "?" in the address as a file pattern.
    ServerProcess a("--db '" + uri + "'");
    ServerProcess b("--db '" + uri + "'");
    ASSERT_TRUE(a.ok()) << a.log();
    ASSERT_TRUE(b.ok()) << b.log();
    const Player me = Login(a.url(), "my-install-id-0000000001");
    EXPECT_EQ(Login(b.url(), "my-install-id-0000000001").id, me.id);  // one account
    ASSERT_EQ(PutData(a.url(), me, 0, Data(1)).status, 200);
    // B knows A's ticket and sees A's write; a write naming an old revision fails on B too.
    const CurlAnswer onB = Curl(Auth(me), b.url() + "/v1/players/" + me.id + "/data");
    ASSERT_EQ(onB.status, 200) << onB.body;
    EXPECT_EQ(Json::parse(onB.body)["revision"], 1);
    EXPECT_EQ(Json::parse(onB.body)["data"]["GDT"], Data(1));
    // The save is at revision 1 after A's write. B refuses a write against 0, then takes one
    // against 1 and makes it 2. A's write against 1 is now the stale one, so revision 2 with 3
    // gold is what both must hold.
    EXPECT_EQ(PutData(b.url(), me, 0, Data(2)).status, 409);
    EXPECT_EQ(PutData(b.url(), me, 1, Data(3)).status, 200);
    EXPECT_EQ(PutData(a.url(), me, 1, Data(4)).status, 409);
    const CurlAnswer onA = Curl(Auth(me), a.url() + "/v1/players/" + me.id + "/data");
    EXPECT_EQ(Json::parse(onA.body)["revision"], 2);
    EXPECT_EQ(Json::parse(onA.body)["data"]["GDT"], Data(3));
}

TEST_F(ServerCli, TheCopyCommandMovesASqliteStoreToPostgres) {
    std::string why;
    const std::string uri = testing_support::FreshPgDatabase(why);
    if (uri.empty()) GTEST_SKIP() << why;
    // Declared outside the block because the id is compared after the old server is gone.
    Player me;
    {
        ServerProcess old("--db " + Db());
        ASSERT_TRUE(old.ok()) << old.log();
        me = Login(old.url(), "my-install-id-0000000001");
        ASSERT_EQ(PutData(old.url(), me, 0, Data(7)).status, 200);
        // The old server has to end cleanly before the copy, so that the store is complete and
        // nobody writes to it meanwhile.
        EXPECT_EQ(old.Stop(), 0);
    }
    const auto copy = testing_support::RunProgram("wavehold-server", "--db '" + uri + "' --copy-from " + Db(), true);
    EXPECT_EQ(copy.status, 0) << copy.output;
    EXPECT_NE(copy.output.find("copied 1 accounts, 1 player saves"), std::string::npos) << copy.output;
    // The same copy again meets a target that already holds the data and is refused.
    EXPECT_EQ(testing_support::RunProgram("wavehold-server", "--db '" + uri + "' --copy-from " + Db(), true).status, 1);

    ServerProcess moved("--db '" + uri + "'");
    ASSERT_TRUE(moved.ok()) << moved.log();
    // Logging in with the same install id must find the copied account. Had the copy lost it, the
    // server would make a new one with another id.
    const Player again = Login(moved.url(), "my-install-id-0000000001");
    EXPECT_EQ(again.id, me.id);
    const CurlAnswer read = Curl(Auth(again), moved.url() + "/v1/players/" + me.id + "/data");
    EXPECT_EQ(Json::parse(read.body)["data"]["GDT"], Data(7));
}

}  // namespace
