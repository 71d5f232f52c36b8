// Headless games against a wavehold-server on loopback: each player's copy online equals
// the save on the device, a server that dies costs no progress, two devices of one
// account lose nothing, and a configuration the operator installs reaches the game.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <thread>

#include "core/dt_ctr.h"
#include "core/player_data_text.h"
#include "core/save_file.h"
#include "engine/app_folder.h"
#include "support/run_program.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::Curl;
using testing_support::ProgramRun;
using testing_support::ServerProcess;

fs::path ShippedConfig() { return engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json"; }

std::string Plain(const fs::path& file) { return DTCtr::AESDecryption(SaveFile::ReadText(file)); }

/// One device: a data folder the game keeps its saves in.
struct Device {
    testing_support::TempFolder folder{"wavehold-device"};

    ProgramRun Play(const std::string& backend, int frames) const {
        return Run(backend, "--frames " + std::to_string(frames));
    }
    /// From the home screen, one battle on the chosen stage, played to its end.
    ProgramRun PlayABattle(const std::string& backend) const {
        const fs::path script = folder.path() / "fight.txt";
        std::ofstream(script) << "wait-for \"BtFight\" 30s\nwait 30\ntap \"BtFight\"\n"
                                 "wait-for \"BtHome\" 1200s\nwait 40\ntap \"BtHome\"\nwait 45\n";
        return Run(backend, "--play '" + script.string() + "'");
    }
    ProgramRun Run(const std::string& backend, const std::string& how) const {
        return testing_support::RunProgram(
            "wavehold", "--headless --verbose --consent decline --skip-tutorials --data-dir '" + folder.path().string() + "' --backend " + backend + " " + how,
            true);
    }
    Json Settings() const { return Json::parse(Plain(folder.path() / "GS.jto")); }
    /// The save on the device, as the game writes it.
    std::string Save() const {
        ClientDatas::GameDatas gd;
        std::string why;
        EXPECT_TRUE(player_data_text::Read(Plain(folder.path() / "GD.jto"), gd, why)) << why;
        return player_data_text::Write(gd);
    }
    std::vector<fs::path> ConflictCopies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().filename().string().rfind("GD.conflict-", 0) == 0) out.push_back(e.path());
        return out;
    }
};

/// The device's account's copy on the server (logged in with the device's install id),
/// in the same form as Device::Save, and its revision.
std::pair<std::string, int64_t> ServerSave(const std::string& url, const Device& d) {
    const std::string id = d.Settings()["GS_UserProfile"]["InstallId"];
    const auto login = Curl("-X POST -d '{\"customId\":\"" + id + "\"}'", url + "/v1/login");
    const Json l = Json::parse(login.body);
    const auto read = Curl("-H 'Authorization: Bearer " + l["ticket"].get<std::string>() + "'",
                           url + "/v1/players/" + l["playerId"].get<std::string>() + "/data");
    const Json j = Json::parse(read.body);
    if (!j["data"].contains("GDT")) return {"", 0};
    ClientDatas::GameDatas gd;
    std::string why;
    EXPECT_TRUE(player_data_text::Read(j["data"]["GDT"].get<std::string>(), gd, why)) << why;
    return {player_data_text::Write(gd), j["revision"].get<int64_t>()};
}

class GameSync : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"wavehold", "wavehold-server"})
            if (!fs::exists(testing_support::ProgramPath(p))) GTEST_SKIP() << p << " is not built";
        if (std::system("curl --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "curl is not installed";
        ASSERT_EQ(SetConfig(ShippedConfig(), 5).status, 0);
    }
    std::string Db() const { return "--db sqlite:'" + (folder.path() / "server.db").string() + "'"; }
    ProgramRun SetConfig(const fs::path& file, int ver) const {
        return testing_support::RunProgram(
            "wavehold-server", Db() + " --set-config '" + file.string() + "' --ver " + std::to_string(ver), true);
    }

    testing_support::TempFolder folder{"wavehold-game-sync"};
};

TEST_F(GameSync, TwoPlayersOnOneServerEachHaveTheirSaveOnline) {
    ServerProcess server(Db());
    ASSERT_TRUE(server.ok()) << server.log();
    Device a, b;
    ASSERT_EQ(a.Play(server.url(), 3000).status, 0);
    ASSERT_EQ(b.Play(server.url(), 6000).status, 0);
    EXPECT_NE(a.Settings()["GS_UserProfile"]["PlayerId"], b.Settings()["GS_UserProfile"]["PlayerId"]);
    for (const Device* d : {&a, &b}) {
        const auto [online, revision] = ServerSave(server.url(), *d);
        EXPECT_GE(revision, 1);
        EXPECT_EQ(online, d->Save());
    }
    EXPECT_NE(a.Save(), b.Save());
}

TEST_F(GameSync, AKilledServerCostsNoProgress) {
    Device d;
    int64_t before = 0;
    {
        ServerProcess server(Db());
        ASSERT_TRUE(server.ok()) << server.log();
        ASSERT_EQ(d.Play(server.url(), 3000).status, 0);
        before = ServerSave(server.url(), d).second;
        ASSERT_GE(before, 1);
        // kill -9 while the game plays: the game goes on and keeps its save.
        const std::string saveBefore = d.Save();
        ProgramRun run;
        std::thread game([&] { run = d.Play(server.url(), 400000); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.Kill();
        game.join();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("the last save did not reach the backend"), std::string::npos) << run.output;
        EXPECT_NE(d.Save(), saveBefore) << "the quit time was saved locally";
    }
    // With the server down at the start, loading ends offline and a battle runs.
    const std::string deadUrl = "http://127.0.0.1:9";  // the discard port: nobody listens
    const ProgramRun offline = d.PlayABattle(deadUrl);
    EXPECT_EQ(offline.status, 0);
    EXPECT_NE(offline.output.find("backend: offline"), std::string::npos) << offline.output;
    EXPECT_NE(offline.output.find("battle over"), std::string::npos) << offline.output;

    // The server comes back: the next start uploads that progress as a newer revision.
    ServerProcess again(Db());
    ASSERT_TRUE(again.ok()) << again.log();
    ASSERT_EQ(d.Play(again.url(), 60).status, 0);
    const auto [online, revision] = ServerSave(again.url(), d);
    EXPECT_GT(revision, before);
    EXPECT_EQ(online, d.Save());
}

TEST_F(GameSync, TwoDevicesOfOneAccountThatPlayedOfflineLoseNothing) {
    ServerProcess server(Db());
    ASSERT_TRUE(server.ok()) << server.log();
    Device a, b;
    ASSERT_EQ(a.Play(server.url(), 60).status, 0);
    // The second device is the same account (its install id, saves and sync record).
    for (const char* f : {"GS.jto", "GD.jto", "GD.sync"}) fs::copy_file(a.folder.path() / f, b.folder.path() / f);
    ASSERT_EQ(a.Play("none", 3000).status, 0);
    ASSERT_EQ(b.Play("none", 20000).status, 0);
    const std::string playedA = a.Save(), playedB = b.Save();
    ASSERT_NE(playedA, playedB);

    ASSERT_EQ(a.Play(server.url(), 60).status, 0);  // A comes online first: its copy goes up
    ASSERT_EQ(b.Play(server.url(), 60).status, 0);  // B finds both changed
    const auto copies = b.ConflictCopies();
    ASSERT_EQ(copies.size(), 1u);
    ClientDatas::GameDatas aside;
    std::string why;
    ASSERT_TRUE(player_data_text::Read(Plain(copies[0]), aside, why)) << why;
    // One copy is in play and online, the other kept beside the saves. (A quit time and
    // a play count were saved on top of each, so compare the progress.)
    auto progressOf = [](const std::string& text) {
        ClientDatas::GameDatas gd;
        std::string w;
        player_data_text::Read(text, gd, w);
        return player_data_text::ProgressOf(gd);
    };
    const auto kept = progressOf(b.Save()), setAside = player_data_text::ProgressOf(aside);
    EXPECT_GE(kept, setAside);
    EXPECT_TRUE((kept == progressOf(playedA) && setAside == progressOf(playedB)) ||
                (kept == progressOf(playedB) && setAside == progressOf(playedA)));
    EXPECT_EQ(ServerSave(server.url(), b).first, b.Save());
}

TEST_F(GameSync, TheGameTrustsOnlyACertificateItKnows) {
    const fs::path cert = folder.path() / "cert.pem", key = folder.path() / "key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
                             "subjectAltName=DNS:localhost -keyout '" +
                             key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    ServerProcess server(Db() + " --tls-cert '" + cert.string() + "' --tls-key '" + key.string() + "'");
    ASSERT_TRUE(server.ok()) << server.log();
    const std::string url = "https://localhost:" + std::to_string(server.port());
    Device d;
    unsetenv("WAVEHOLD_BACKEND_CA");
    const ProgramRun stranger = d.Play(url, 60);
    EXPECT_EQ(stranger.status, 0);
    EXPECT_NE(stranger.output.find("backend: offline"), std::string::npos) << stranger.output;
    setenv("WAVEHOLD_BACKEND_CA", cert.c_str(), 1);
    const ProgramRun trusted = d.Play(url, 60);
    unsetenv("WAVEHOLD_BACKEND_CA");
    EXPECT_NE(trusted.output.find("backend: logged in as"), std::string::npos) << trusted.output;
    // Plain http goes to this machine only.
    const ProgramRun plain = d.Play("http://192.0.2.1:8080", 1);
    EXPECT_EQ(plain.status, 2);
    EXPECT_NE(plain.output.find("only used to this machine"), std::string::npos) << plain.output;
}

TEST_F(GameSync, ANewConfigurationReachesTheGameAtItsNextStart) {
    ServerProcess server(Db());
    ASSERT_TRUE(server.ok()) << server.log();
    Device d;
    ASSERT_EQ(d.Play(server.url(), 60).status, 0);
    EXPECT_EQ(d.Settings()["GS_UserProfile"]["VerCheckConfig"], 5);

    std::ifstream in(ShippedConfig());
    Json config = Json::parse(in);
    config["System"]["TimeAutoSaveGame"] = 7;
    const fs::path next = folder.path() / "next.json";
    std::ofstream(next) << config.dump(2);
    ASSERT_EQ(SetConfig(next, 6).status, 0);
    config["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] = "Dragon";
    const fs::path broken = folder.path() / "broken.json";
    std::ofstream(broken) << config.dump(2);
    EXPECT_EQ(SetConfig(broken, 7).status, 1);

    const ProgramRun run = d.Play(server.url(), 60);
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("configuration version 6 installed"), std::string::npos) << run.output;
    EXPECT_EQ(d.Settings()["GS_UserProfile"]["VerCheckConfig"], 6);
    EXPECT_EQ(Json::parse(Plain(d.folder.path() / "GC.jto"))["System"]["TimeAutoSaveGame"], 7);
}

}  // namespace
