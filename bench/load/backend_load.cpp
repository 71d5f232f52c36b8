// backend_load: many players at once against a wavehold-server, to measure it. Each
// client logs in with its own install id, then reads and writes its player data in turn
// (every write names the revision it replaces), for a bounded number of rounds and time.
// Prints requests per second and the p50/p99 latency of each call, and the errors.
//
//   backend_load --url http://127.0.0.1:8080 --clients 200 --rounds 20 --seconds 30
//
// Loopback only: the program refuses any other address.

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/player_data_text.h"
#include "core/secrets.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Runs one thread per simulated player and gathers their results in three shared collectors, one
// each for login, read and write. Every HTTP call passes through one timing wrapper, which files
// either a latency or an error, so the two never overlap. The main thread checks the address,
// starts the players, waits for all of them, and only then reads the collectors. The mutex guards
// the latency list while players append to it; the error count is atomic and needs no lock.
struct Samples {
    std::mutex m;
    std::vector<double> ms;
    std::atomic<int> errors{0};
    void Add(double v) {
        std::lock_guard<std::mutex> lock(m);
        ms.push_back(v);
    }
};

// Takes its own copy, so sorting leaves the caller's samples in order. The index is p times the
// count, rounded down: with 10 samples, 0.50 picks index 5 and 0.99 picks index 9, the slowest.
// The clamp keeps p = 1 inside the list, and an empty list gives 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

template <class F>
httplib::Result Timed(Samples& s, F&& call) {
    const auto t0 = Clock::now();
    httplib::Result r = call();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // A result is false when no response arrived at all, so it must be tested before the status is
    // read. Failed calls leave no latency, which keeps quick refusals and long timeouts out of the
    // percentiles.
    if (!r || r->status != 200) {
        ++s.errors;
        if (r && s.errors <= 3) std::fprintf(stderr, "backend_load: HTTP %d: %s\n", r->status, r->body.c_str());
        if (!r && s.errors <= 3) std::fprintf(stderr, "backend_load: %s\n", httplib::to_string(r.error()).c_str());
    } else {
        s.Add(ms);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"backend_load: players at once against a wavehold-server on this machine"};
    std::string url = "http://127.0.0.1:8080";
    int clients = 200, rounds = 20;
    double seconds = 30;
    app.add_option("--url", url, "The server (loopback only)")->capture_default_str();
    app.add_option("--clients", clients, "Players at once")->check(CLI::Range(1, 2000))->capture_default_str();
    app.add_option("--rounds", rounds, "Read-and-write rounds per player")->check(CLI::Range(1, 100000))->capture_default_str();
    app.add_option("--seconds", seconds, "Stop after this long in any case")->check(CLI::Range(1.0, 600.0))->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    // The whole string must match, so even a trailing slash or a path after the port is refused.
    if (!std::regex_match(url, std::regex(R"(^https?://(127\.[0-9.]+|localhost|\[::1\])(:[0-9]+)?$)"))) {
        std::fprintf(stderr, "backend_load: only addresses of this machine (127.x, localhost, [::1])\n");
        return 2;
    }

    // A real player's data: a new player's save, written as the game sends it.
    const std::string gdt = player_data_text::Write(ClientDatas::GameDatas(), 2);
    Samples login, read, write;
    // Shared by all players and tested only between rounds, so a call already under way may finish
    // after it.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::atomic<bool> timedOut{false};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client cli(url);
            cli.set_connection_timeout(5, 0);
            cli.set_read_timeout(10, 0);
            cli.set_keep_alive(true);
            const std::string id = "load-" + secrets::RandomHex(16);
            auto r = Timed(login, [&] { return cli.Post("/v1/login", Json{{"customId", id}}.dump(), "application/json"); });
            // A player who cannot log in adds one login error and no reads or writes.
            if (!r || r->status != 200) return;
            const Json l = Json::parse(r->body);
            const httplib::Headers auth{{"Authorization", "Bearer " + l["ticket"].get<std::string>()}};
            const std::string path = "/v1/players/" + l["playerId"].get<std::string>() + "/data";
            int64_t revision = 0;
            for (int i = 0; i < rounds; ++i) {
                if (Clock::now() > deadline) {
                    timedOut = true;
                    return;
                }
                Timed(read, [&] { return cli.Get(path.c_str(), auth); });
                const std::string body = Json{{"revision", revision}, {"data", {{"GDT", gdt}}}}.dump();
                auto w = Timed(write, [&] { return cli.Put(path.c_str(), auth, body, "application/json"); });
                // The next write must name the revision this one produced. After a failed write
                // the old number is kept and sent again.
                if (w && w->status == 200) revision = Json::parse(w->body)["revision"].get<int64_t>();
            }
        });
    }
    // Joining first makes the unlocked reads below sound, and keeps the locals captured by
    // reference alive long enough.
    for (auto& t : threads) t.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    // Successful calls only: 200 clients finishing 20 rounds without errors give 200 + 4000 + 4000
    // = 8200.
    const size_t total = login.ms.size() + read.ms.size() + write.ms.size();
    const int errors = login.errors + read.errors + write.errors;
    std::printf("%d clients, %d rounds each, %.2f s: %zu requests, %.0f requests/s, %d errors%s\n", clients, rounds, wall,
                total, static_cast<double>(total) / wall, errors, timedOut ? " (stopped at the time limit)" : "");
    const std::pair<const char*, Samples*> kinds[] = {{"login", &login}, {"read", &read}, {"write", &write}};
    for (const auto& [name, s] : kinds)
        std::printf("  %-6s %6zu ok  p50 %7.2f ms  p99 %7.2f ms  errors %d\n", name, s->ms.size(), Percentile(s->ms, 0.50),
                    Percentile(s->ms, 0.99), s->errors.load());
    // Reaching the time limit alone still counts as success.
    return errors == 0 ? 0 : 1;
}
