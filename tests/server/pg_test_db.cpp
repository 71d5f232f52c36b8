/*
 * Gives tests empty PostgreSQL databases on demand. The first request finds a running cluster or
 * starts one, and its address or its failure is kept for the rest of the process. Later requests
 * connect to that cluster's own database, create another under an unused name and return the same
 * address pointed at it.
 */
#include "server/pg_test_db.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/app_folder.h"

namespace testing_support {

namespace {

std::string g_ownState;  // the address file of a cluster this process started

/// The cluster script with `verb` and the address file, for the shell. (Appended piece
/// by piece: GCC 12 warns wrongly about "'" + string at -O3.)
std::string ClusterCommand(const char* verb, const std::string& state) {
    std::string cmd = "'";
    cmd += (engine::AppFolder::AssetsDir().parent_path() / "scripts" / "pg-test-cluster").string();
    cmd += "' ";
    cmd += verb;
    cmd += " '";
    cmd += state;
    cmd += "'";
    return cmd;
}

void StopOwnCluster() {
    if (g_ownState.empty()) return;
    const std::string cmd = ClusterCommand("stop", g_ownState) + " >/dev/null 2>&1";
    (void)std::system(cmd.c_str());
}

/// The cluster's "postgres" database address.
std::string ClusterUri(std::string& why) {
    static std::mutex m;
    static std::string uri, error;
    std::lock_guard<std::mutex> lock(m);
    // Either outcome is final: after a failed start, later callers get the same reason at once
    // instead of waiting for another attempt.
    if (!uri.empty() || !error.empty()) {
        why = error;
        return uri;
    }
    std::string state;
    if (const char* s = std::getenv("WAVEHOLD_TEST_PG_STATE"); s && *s && std::filesystem::exists(s)) {
        state = s;
    } else {
        state = (std::filesystem::temp_directory_path() / ("wavehold-pg-" + std::to_string(getpid()) + ".state")).string();
        const std::string cmd = ClusterCommand("start", state) + " 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            error = "the test PostgreSQL cluster could not be started (scripts/pg-test-cluster)";
            why = error;
            return uri;
        }
        g_ownState = state;
        // Registered only after a successful start, so a cluster named by the environment is left
        // running for the other test programs.
        std::atexit(StopOwnCluster);
    }
    std::ifstream in(state);
    std::getline(in, uri);
    if (uri.empty()) error = "the test PostgreSQL cluster's address file " + state + " is empty";
    why = error;
    return uri;
}

}  // namespace

std::string FreshPgDatabase(std::string& why) {
    const std::string base = ClusterUri(why);
    if (base.empty()) return base;
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart, the counter the calls within one.
    const std::string name = "wavehold_t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PGconn* c = PQconnectdb(base.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        why = std::string("cannot reach the test cluster: ") + PQerrorMessage(c);
        PQfinish(c);
        return {};
    }
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    // A database may be left from an earlier process that had the same id.
    PGresult* r = PQexec(c, ("DROP DATABASE IF EXISTS " + name).c_str());
    PQclear(r);
    r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    const bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!made) why = std::string("cannot make a test database: ") + PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    if (!made) return {};
    std::string uri = base;
    const size_t at = uri.find("/postgres?");
    // The search matches ten characters but only nine are replaced, so the "?" and the parameters
    // after it stay: "/postgres?x" becomes "/wavehold_t42_0?x".
    return uri.replace(at, 9, "/" + name);
}

}  // namespace testing_support
