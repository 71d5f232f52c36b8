// The consent question and the analytics across runs of the game on one device, with the
// backend the game embeds: asked until answered, never again after "no" (and then the
// backend holds none of the device's events), and after "yes" the backend holds exactly
// the events of the device's file.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>

#include "core/dt_ctr.h"
#include "core/save_file.h"
#include "server/sqlite_store.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace ads_cli_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::ProgramRun;

struct Device {
    testing_support::TempFolder folder{"wavehold-ads-device"};
    fs::path data() const { return folder.path() / "data"; }

    /// Plays `script` headless on the device's folder with the game's own backend.
    ProgramRun Play(const std::string& script, const std::string& flags = "") const {
        const fs::path file = folder.path() / "script.txt";
        std::ofstream(file) << script;
        return testing_support::RunProgram("wavehold", "--headless --verbose --skip-tutorials --auto-recruit --seed 1 --data-dir '" +
                                                           data().string() + "' --play '" + file.string() + "' " + flags,
                                           true);
    }
    Json Settings() const { return Json::parse(DTCtr::AESDecryption(SaveFile::ReadText(data() / "GS.jto"))); }
    /// (session, seq, event) of every line of the event files, oldest first.
    std::vector<std::tuple<std::string, int64_t, std::string>> LocalEvents() const {
        std::vector<std::tuple<std::string, int64_t, std::string>> out;
        for (const char* name : {"analytics.1.jsonl", "analytics.jsonl"}) {
            std::ifstream in(data() / name);
            for (std::string line; std::getline(in, line);) {
                const Json j = Json::parse(line);
                out.emplace_back(j["session"], j["seq"], j["event"]);
            }
        }
        return out;
    }
    std::vector<std::tuple<std::string, int64_t, std::string>> BackendEvents(const std::string& player) const {
        backend::SqliteStore store((data() / "Backend.db").string());
        std::vector<std::tuple<std::string, int64_t, std::string>> out;
        for (const auto& e : store.PlayerEvents(player)) out.emplace_back(e.session, e.seq, e.name);
        return out;
    }
};

/// The player the backend logged the device in as, from the log.
std::string PlayerOf(const ProgramRun& run) {
    std::smatch m;
    const std::regex re("logged in as ([0-9A-F]+)");
    return std::regex_search(run.output, m, re) ? m[1].str() : std::string();
}

const char* kFirstBattleThenHome =
    "wait-for \"BtHome\" 1200s\nwait 40\ntap \"BtHome\"\nwait-for \"BtAccept\" 300\nwait 40\n";

TEST(AdsConsent, AskedUntilAnsweredAndANoKeepsEveryEventOnTheDevice) {
    Device d;
    // The first start: the dialog comes once the first battle is over; the game ends
    // with it open.
    const ProgramRun first = d.Play(std::string(kFirstBattleThenHome) + "expect \"BtAccept\"\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(d.Settings().contains("Consent")) << "no answer, nothing stored";

    // Asked again at the next start, on the home screen; the answer is no.
    const ProgramRun second =
        d.Play("wait-for \"BtAccept\" 300\nwait 40\ntap \"BtDecline\"\nwait 45\nexpect-not \"BtDecline\"\n");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(d.Settings()["Consent"]["Answer"], "declined");
    EXPECT_EQ(d.Settings()["Consent"]["Version"], 1);

    const ProgramRun third = d.Play("wait-for \"BtFight\" 300\nwait 120\nexpect-not \"BtDecline\"\n");
    ASSERT_EQ(third.status, 0) << third.output;
    const std::string player = PlayerOf(third);
    ASSERT_FALSE(player.empty()) << third.output;
    EXPECT_GE(d.LocalEvents().size(), 4u) << "three logins and the first stage, kept on the device";
    EXPECT_TRUE(d.BackendEvents(player).empty()) << "nothing left the device";
    EXPECT_FALSE(fs::exists(d.data() / "analytics.sent"));
}

TEST(AdsConsent, AfterAYesTheBackendHoldsTheEventsOfTheDevicesFile) {
    Device d;
    const ProgramRun run = d.Play(std::string(kFirstBattleThenHome) + "tap \"BtAccept\"\nwait 45\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(d.Settings()["Consent"]["Answer"], "accepted");
    // Events written before the answer go too, and a later start adds its own.
    const ProgramRun later = d.Play("wait-for \"BtFight\" 300\nwait 60\n");
    ASSERT_EQ(later.status, 0) << later.output;
    const auto local = d.LocalEvents();
    ASSERT_GE(local.size(), 3u);
    EXPECT_EQ(std::get<2>(local[1]), "PassStage_1");
    EXPECT_EQ(d.BackendEvents(PlayerOf(later)), local);
}

}  // namespace ads_cli_test
