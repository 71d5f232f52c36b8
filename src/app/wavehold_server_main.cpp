// wavehold-server: the game's backend over HTTP, and the operator's commands for it
// (installing a configuration, moving a store to another database).

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "server/api.h"
#include "server/http_server.h"
#include "server/service.h"
#include "server/store.h"

namespace {

// The longest pause between two purges. The first purge runs when the server starts, and a stop
// cuts the pause short.
constexpr auto kPurgeEvery = std::chrono::minutes(10);

/// "HOST:PORT", "[V6]:PORT" or "PORT" (loopback).
bool ParseListen(const std::string& text, std::string& host, int& port) {
    // With no colon in the text these defaults stand, so "8080" means port 8080 on 127.0.0.1.
    std::string h = "127.0.0.1", p = text;
    if (!text.empty() && text[0] == '[') {
        // An IPv6 address has colons of its own, so the brackets mark where it ends. "[::1]:8080"
        // gives host "::1" and port text "8080". A missing bracket, or anything but a colon after
        // it, is refused.
        const size_t close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
        h = text.substr(1, close - 1);
        p = text.substr(close + 2);
    } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
        h = text.substr(0, colon);
        p = text.substr(colon + 1);
    }
    try {
        size_t used = 0;
        // stoi stops at the first character that is not a digit, so comparing used with the length
        // refuses "8080x". It throws on empty text or a number too large for an int, and the catch
        // turns that into false. On failure host is unchanged, but port may already hold the
        // rejected number.
        port = std::stoi(p, &used);
        if (used != p.size() || port < 0 || port > 65535 || h.empty()) return false;
    } catch (const std::exception&) {
        return false;
    }
    host = h;
    return true;
}

// False means the file could not be opened, and out is then unchanged. An empty file counts as
// read and gives an empty string. Binary mode keeps the bytes as they are.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// A configuration the service refuses is reported here and gives 1. A StoreError is not caught
// here and passes on to main, which reports it as a fault of the database.
int SetConfig(backend::Service& service, const std::string& file, int ver) {
    std::string text;
    if (!ReadFile(file, text)) {
        std::cerr << "wavehold-server: cannot read " << file << "\n";
        return 1;
    }
    try {
        service.InstallConfig(text, ver);
    } catch (const backend::ApiError& e) {
        std::cerr << "wavehold-server: configuration refused: " << e.what() << "\n";
        return 1;
    }
    std::cout << "wavehold-server: configuration version " << ver << " installed from " << file << "\n";
    return 0;
}

int CopyStore(const std::string& from, backend::Store& to) {
    std::unique_ptr<backend::Store> source = backend::OpenStore(from);
    // Checked before anything is written, so a store already in use is never mixed with the copied
    // one. The source is opened first, so a bad source address throws before the target is even
    // queried.
    if (!to.IsEmpty()) {
        std::cerr << "wavehold-server: the target store already holds players or a configuration; copy refused\n";
        return 1;
    }
    // The whole source is held in memory between the two calls. StoreError from either of them
    // goes up to main.
    const backend::StoreDump dump = source->Export();
    to.Import(dump);
    // The address is printed through RedactStoreAddress because a PostgreSQL address can carry a
    // password.
    std::cout << "wavehold-server: copied " << dump.accounts.size() << " accounts, " << dump.playerData.size()
              << " player saves and " << dump.history.size() << " earlier revisions"
              << (dump.titleData ? ", and configuration version " + std::to_string(dump.titleData->ver) : "")
              << " from " << backend::RedactStoreAddress(from) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"wavehold-server: the Wavehold backend (logins, configuration, player saves) over HTTP."};
    app.set_version_flag("--version", std::string("wavehold-server ") + WAVEHOLD_VERSION);
    std::string listen = "127.0.0.1:8080";
    std::string db = "sqlite:wavehold-server.db";
    std::string tlsCert, tlsKey, portFile, setConfig, copyFrom;
    bool behindProxy = false;
    int ver = 0;
    // The defaults of these structs are the defaults of the options bound to them.
    // capture_default_str copies the value into the help text when it is called, so a default
    // changed after that would not show there.
    backend::HttpOptions http;
    backend::ApiLimits apiLimits;
    backend::ServiceLimits serviceLimits;
    double ticketIdleMinutes = 120, ticketHours = 24;
    app.add_option("--listen", listen, "Address and port to serve on, HOST:PORT ([::1]:PORT for IPv6; port 0 picks a free one)")
        ->capture_default_str();
    app.add_option("--db", db, "The store: sqlite:FILE or postgresql://USER@HOST[:PORT]/DATABASE")->capture_default_str();
    app.add_option("--tls-cert", tlsCert, "TLS certificate chain (PEM); serves HTTPS with --tls-key");
    app.add_option("--tls-key", tlsKey, "TLS private key (PEM)");
    app.add_flag("--behind-proxy", behindProxy,
                 "Serve plain HTTP on a non-loopback address, because a proxy in front terminates TLS");
    app.add_option("--port-file", portFile, "Write the port served on to FILE once listening");
    int dbConnections = 16;
    app.add_option("--db-connections", dbConnections, "Connections to a PostgreSQL database")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--threads", http.threads, "Request threads")->check(CLI::Range(1, 1024))->capture_default_str();
    app.add_option("--rate-per-address", apiLimits.perAddressPerSecond,
                   "Requests per second allowed from one address (0: no limit, when a proxy limits)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--burst-per-address", apiLimits.perAddressBurst, "Requests at once from one address")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--rate-per-ticket", apiLimits.perTicketPerSecond, "Requests per second allowed with one ticket")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--ticket-idle-minutes", ticketIdleMinutes, "A ticket unused this long expires")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--ticket-hours", ticketHours, "Every ticket expires this long after the login")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    auto* setConfigOpt = app.add_option("--set-config", setConfig,
                                        "Install the configuration FILE (checked like the game checks it) as the "
                                        "title data, with --ver, then exit");
    app.add_option("--ver", ver, "With --set-config: the configuration's version, above the installed one")
        ->needs(setConfigOpt)
        ->check(CLI::PositiveNumber);
    // Together with the needs on --ver this makes the two options require each other. SetConfig
    // therefore always gets a version from the command line, and never the initial 0.
    setConfigOpt->needs("--ver");
    app.add_option("--copy-from", copyFrom,
                   "Copy every account, save and the configuration from this store (sqlite:FILE) into the empty "
                   "--db store, then exit")
        ->excludes(setConfigOpt);
    CLI11_PARSE(app, argc, argv);

    engine::InitLogging(false);
    // The limits are kept in milliseconds. The defaults of 120 minutes and 24 hours become
    // 7,200,000 and 86,400,000, and since the options are doubles, half a minute becomes 30,000.
    serviceLimits.ticketIdleMs = static_cast<int64_t>(ticketIdleMinutes * 60 * 1000);
    serviceLimits.ticketLifetimeMs = static_cast<int64_t>(ticketHours * 60 * 60 * 1000);
    if (!ParseListen(listen, http.host, http.port)) {
        std::cerr << "wavehold-server: --listen wants HOST:PORT, e.g. 127.0.0.1:8080\n";
        return 2;
    }
    http.tlsCert = tlsCert;
    http.tlsKey = tlsKey;
    // Only serving is held to this rule. The two one-shot commands open no port, so they may run
    // with any --listen value.
    if (setConfig.empty() && copyFrom.empty() && tlsCert.empty() && !backend::IsLoopbackHost(http.host) && !behindProxy) {
        std::cerr << "wavehold-server: " << http.host
                  << " is not a loopback address: serve it with --tls-cert and --tls-key, or say --behind-proxy "
                     "when a proxy in front terminates TLS\n";
        return 2;
    }

    std::unique_ptr<backend::Store> store;
    try {
        store = backend::OpenStore(db, dbConnections);
    } catch (const backend::StoreError& e) {
        std::cerr << "wavehold-server: " << e.what() << "\n";
        return 1;
    }
    // Has to stay ahead of the Service below, which takes the store over and leaves this pointer
    // empty.
    if (!copyFrom.empty()) {
        try {
            return CopyStore(copyFrom, *store);
        } catch (const backend::StoreError& e) {
            std::cerr << "wavehold-server: copy failed, the target is left as it was: " << e.what() << "\n";
            return 1;
        }
    }
    backend::Service service(std::move(store), serviceLimits);
    if (!setConfig.empty()) {
        try {
            return SetConfig(service, setConfig, ver);
        } catch (const backend::StoreError& e) {
            std::cerr << "wavehold-server: " << e.what() << "\n";
            return 1;
        }
    }

    // SIGTERM and SIGINT are taken by one thread that stops the server; every other
    // thread (the request pool among them) inherits the mask and never sees them.
    sigset_t stopSignals;
    // sigwait needs its signals blocked, and a thread takes the mask of the one that creates it.
    // So this comes before the server and the helper threads exist; a thread started earlier could
    // still take SIGTERM with its default action and end the process.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    backend::Api api(service, apiLimits);
    backend::HttpServer server(api, http);
    std::string error;
    // Binding is separate from Run, so the real port is known before serving starts: with port 0,
    // server.port() gives the one picked. A failure returns while there are no threads to join
    // yet.
    if (!server.Bind(error)) {
        std::cerr << "wavehold-server: " << error << "\n";
        return 1;
    }
    const std::string scheme = tlsCert.empty() ? "http" : "https";
    engine::Log().info("wavehold-server {} listening on {}://{}:{} with the {} store {}", WAVEHOLD_VERSION, scheme,
                       http.host, server.port(), service.store().Kind(), backend::RedactStoreAddress(db));
    if (!service.TitleData())
        engine::Log().warn("no configuration installed yet: games keep theirs until one is (--set-config FILE --ver N)");
    // Written only after the port is bound, so a script waiting for the file reads the port
    // actually in use. The temporary stream closes the file at the end of the statement.
    if (!portFile.empty()) std::ofstream(portFile) << server.port() << "\n";

    std::atomic<bool> stopping{false};
    std::mutex m;
    std::condition_variable wake;
    std::thread signals([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        engine::Log().info("wavehold-server: signal {} received; finishing the requests in hand", sig);
        // Set before the server is stopped, because main reads it as soon as Run returns to tell a
        // requested stop from a failure.
        stopping = true;
        wake.notify_all();
        server.Stop();
    });
    std::thread janitor([&] {
        // The wait needs a lock to work with. The janitor holds it except while it sleeps, and no
        // other thread takes this mutex.
        std::unique_lock<std::mutex> lock(m);
        while (!stopping) {
            try {
                // Both limits are turned into points in time. With the defaults, the cutoffs are
                // two hours ago for the last use and 24 hours ago for the login. A store error is
                // only logged, and the next round tries again.
                const int64_t now = service.NowMs();
                const int64_t purged = service.store().PurgeSessions(now - serviceLimits.ticketIdleMs,
                                                                     now - serviceLimits.ticketLifetimeMs);
                if (purged > 0) engine::Log().info("removed {} expired session tickets", purged);
            } catch (const backend::StoreError& e) {
                engine::Log().warn("expired tickets not removed: {}", e.what());
            }
            // The predicate sends a spurious wake-up back to sleep for the rest of the ten minutes
            // and ends the wait once stopping is set.
            wake.wait_for(lock, kPurgeEvery, [&] { return stopping.load(); });
        }
    });

    const bool served = server.Run();
    // Taken before the block below sets stopping itself. Read later, it would make a failed socket
    // look like a requested stop and turn the exit code into 0.
    const bool bySignal = stopping;
    if (!bySignal) {
        // Serving ended by itself (the socket failed): let the helper threads go.
        stopping = true;
        wake.notify_all();
        // The signal thread is still blocked in sigwait, so join would hang. A SIGTERM sent to
        // that thread alone releases it, and it then runs to its end.
        pthread_kill(signals.native_handle(), SIGTERM);
    }
    // Both threads refer to local variables of main, and destroying a std::thread that was not
    // joined ends the process, so they must finish before the return.
    signals.join();
    janitor.join();
    engine::Log().info("wavehold-server stopped");
    return served || bySignal ? 0 : 1;
}
