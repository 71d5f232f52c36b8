// The backend's API (backend::Api::Handle) on a SQLite store in the scratch folder, fed
// short sequences of requests built from the input: methods, paths (the players' own, the
// other player's, made-up ones), headers, query and bodies, with or without a ticket from
// a real login.
//
// Besides crashes, every answer must hold:
//   - its status is one the API means to give, and its body is a JSON object; an error
//     has an "error" code and a "message";
//   - no answer holds a session ticket the request did not just receive, no error holds
//     a ticket or a mark the request carried in its body, and a login's answer never
//     holds its custom id;
//   - a request reaches a player's data (200 on /v1/players/{id}/...) only with a live
//     ticket of that very player.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app_folder.h"
#include "fuzz_support.h"
#include "server/api.h"
#include "server/service.h"
#include "server/sqlite_store.h"

namespace {

using Json = nlohmann::json;

/// A text no answer of the server makes up: where a request carries it, only a
/// successful answer may show it (a display name as stored, the player's own data).
constexpr const char* kMark = "wv#MARK%9q";

constexpr int64_t kStartMs = 1'700'000'000'000;
/// Each store serves this many inputs, then a fresh one starts, so the tables stay small.
constexpr int kInputsPerStore = 4096;

const char* const kPlayerData[] = {
    R"({"System":{},"Gold":{"GoldValue":5},"Gem":{},"BattlePage":{}})",
    R"({"System":{"Language":1},"Gold":{"GoldValue":120,"TotalGold":300},"Gem":{"GemValue":3},"BattlePage":{"Stages":{"StageBest":2}}})",
};

struct Player {
    std::string customId;
    std::string ticket;
    std::string id;
};

struct Backend {
    int64_t now = kStartMs;
    std::unique_ptr<backend::Service> service;
    std::unique_ptr<backend::Api> api;
    Player a, b;
    int inputs = 0;
};

[[noreturn]] void SetupFailed(const char* what, const backend::ApiResponse& r) {
    std::fprintf(stderr, "fuzz: backend setup: %s answered %d %s\n", what, r.status, r.body.c_str());
    std::abort();
}

backend::ApiResponse Login(backend::Api& api, const std::string& customId) {
    backend::ApiRequest r;
    r.method = "POST";
    r.path = "/v1/login";
    r.body = Json{{"customId", customId}}.dump();
    r.headers["content-length"] = std::to_string(r.body.size());
    r.remoteAddr = "10.0.0.1";
    return api.Handle(r);
}

Player LoggedIn(backend::Api& api, const std::string& customId) {
    const auto r = Login(api, customId);
    if (r.status != 200) SetupFailed("login", r);
    const Json j = Json::parse(r.body);
    return Player{customId, j.at("ticket").get<std::string>(), j.at("playerId").get<std::string>()};
}

/// A new store with the title data and two players logged in; the first has saved data.
void Fresh(Backend& be) {
    be.api.reset();
    be.service.reset();
    // The store before this one goes with its files (the folder is in memory).
    const std::string file = (fuzz::ScratchFolder() / "api.db").string();
    for (const char* end : {"", "-wal", "-shm"}) std::remove((file + end).c_str());
    backend::ServiceLimits sl;
    sl.maxPlayerDataBytes = 600;  // within the fuzzer's reach
    be.service = std::make_unique<backend::Service>(std::make_unique<backend::SqliteStore>(file), sl,
                                                    [&be] { return be.now; });
    backend::ApiLimits al;
    al.maxBodyBytes = 1024;
    // The limits per ticket and address run on the wall clock, which an input cannot
    // replay; the unit tests cover them.
    al.perTicketPerSecond = 0;
    al.perAddressPerSecond = 0;
    be.api = std::make_unique<backend::Api>(*be.service, al);
    be.now = kStartMs;
    // The shipped configuration as the title data, so that its answer has something in it.
    std::ifstream config(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    std::ostringstream text;
    text << config.rdbuf();
    be.service->InstallConfig(text.str(), 5);
    be.a = LoggedIn(*be.api, "player-a-install-0001");
    be.b = LoggedIn(*be.api, "player-b-install-0002");

    backend::ApiRequest put;
    put.method = "PUT";
    put.path = "/v1/players/" + be.a.id + "/data";
    put.body = Json{{"revision", 0}, {"data", {{"GDT", kPlayerData[0]}}}}.dump();
    put.headers["content-length"] = std::to_string(put.body.size());
    put.headers["authorization"] = "Bearer " + be.a.ticket;
    if (const auto r = be.api->Handle(put); r.status != 200) SetupFailed("the first save", r);
    // The harness must reach the handlers behind a ticket, or the run proves nothing.
    put.method = "GET";
    put.body.clear();
    put.headers.erase("content-length");
    if (const auto r = be.api->Handle(put); r.status != 200) SetupFailed("reading the save", r);
    be.inputs = 0;
}

Backend& TheBackend() {
    static Backend be;
    if (!be.api || be.inputs >= kInputsPerStore) Fresh(be);
    ++be.inputs;
    return be;
}

bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

/// A text from the input, with the mark put in somewhere when the input says so.
std::string Text(FuzzedDataProvider& in, size_t maxLength) {
    std::string s = in.ConsumeRandomLengthString(maxLength);
    if (in.ConsumeBool()) s.insert(in.ConsumeIntegralInRange<size_t>(0, s.size()), kMark);
    return s;
}

/// What one input's requests have learned: tickets from logins, with their players.
struct Session {
    std::map<std::string, std::string> ticketOwner;  ///< every live ticket known, to its player
    std::string lastTicket, lastPlayer;
    int64_t lastRevision = 0;
};

std::string PlayerId(FuzzedDataProvider& in, const Backend& be, const Session& s) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: return be.a.id;
        case 1: return be.b.id;
        case 2: return s.lastPlayer.empty() ? be.a.id : s.lastPlayer;
        case 3: return be.a.id + in.ConsumeRandomLengthString(4);
        default: return in.ConsumeRandomLengthString(24);
    }
}

std::string Path(FuzzedDataProvider& in, const Backend& be, const Session& s) {
    static const char* const kWhat[] = {"data", "display-name", "avatar"};
    switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: return "/health";
        case 1: return "/v1/login";
        case 2: return "/v1/time";
        case 3: return "/v1/title-data";
        case 4:
        case 5: {
            std::string what = in.ConsumeBool() ? kWhat[in.ConsumeIntegralInRange(0, 2)] : in.ConsumeRandomLengthString(16);
            return "/v1/players/" + PlayerId(in, be, s) + "/" + what;
        }
        default: return in.ConsumeRandomLengthString(48);
    }
}

std::string Method(FuzzedDataProvider& in) {
    static const char* const kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD"};
    if (in.ConsumeIntegralInRange(0, 7) == 7) return in.ConsumeRandomLengthString(8);
    return kMethods[in.ConsumeIntegralInRange(0, 5)];
}

Json Revision(FuzzedDataProvider& in, const Session& s) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: return s.lastRevision;
        case 1: return in.ConsumeIntegralInRange<int64_t>(-2, 40);
        case 2: return in.ConsumeIntegral<int64_t>();
        case 3: return in.ConsumeIntegral<uint64_t>();
        default: return in.ConsumeFloatingPoint<double>();
    }
}

std::string PlayerDataText(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return kPlayerData[0];
        case 1: return kPlayerData[1];
        case 2: {
            // A known save with a piece of the input in place of one value.
            std::string t = kPlayerData[1];
            const size_t at = t.find("120");
            return t.replace(at, 3, Text(in, 64));
        }
        default: return Text(in, 700);
    }
}

std::string Body(FuzzedDataProvider& in, const Session& s) {
    Json j;
    switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: return "";
        case 1: return Text(in, 1200);
        case 2: j = {{"customId", Text(in, 140)}}; break;
        case 3: j = {{"revision", Revision(in, s)}, {"data", {{"GDT", PlayerDataText(in)}}}}; break;
        case 4: j = {{"displayName", Text(in, 40)}}; break;
        case 5: j = {{"avatarUrl", Text(in, 600)}}; break;
        default:
            // The shape of a save with a member the input names.
            j = {{"revision", Revision(in, s)}, {"data", {{in.ConsumeRandomLengthString(8), PlayerDataText(in)}}}};
            if (in.ConsumeBool()) j["data"]["GDT"] = PlayerDataText(in);
            break;
    }
    // Texts from the input need not be UTF-8: the writer puts in replacements, and a
    // raw body (above) reaches the parser unchanged.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

struct Built {
    backend::ApiRequest request;
    std::string ticket;  ///< what follows "Bearer ", when the request has one
};

/// A request as a client of the game would make it: the call's method, path and body
/// shape, the right length and a ticket, with the values and the player from the input.
Built ClientRequest(FuzzedDataProvider& in, const Backend& be, const Session& s) {
    Built b;
    backend::ApiRequest& r = b.request;
    r.remoteAddr = "10.0.0.1";
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: b.ticket = be.a.ticket; break;
        case 1: b.ticket = be.b.ticket; break;
        default: b.ticket = s.lastTicket.empty() ? be.a.ticket : s.lastTicket; break;
    }
    const std::string own = b.ticket == be.b.ticket ? be.b.id : b.ticket == be.a.ticket ? be.a.id : s.lastPlayer;
    const std::string player = in.ConsumeIntegralInRange(0, 7) == 7 ? PlayerId(in, be, s) : own;
    const std::string players = "/v1/players/" + player;
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            r.method = "POST";
            r.path = "/v1/login";
            r.body = Json{{"customId", Text(in, 140)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
            b.ticket.clear();
            break;
        case 1:
            r.method = "GET";
            r.path = players + "/data";
            break;
        case 2:
            r.method = "PUT";
            r.path = players + "/data";
            r.body = Json{{"revision", Revision(in, s)}, {"data", {{"GDT", PlayerDataText(in)}}}}.dump(
                -1, ' ', false, Json::error_handler_t::replace);
            break;
        case 3:
            r.method = "PUT";
            r.path = players + "/display-name";
            r.body = Json{{"displayName", Text(in, 40)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
            break;
        case 4:
            r.method = "PUT";
            r.path = players + "/avatar";
            r.body = Json{{"avatarUrl", Text(in, 600)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
            break;
        default:
            r.method = "GET";
            r.path = in.ConsumeBool() ? "/v1/time" : "/v1/title-data";
            b.ticket.clear();
            break;
    }
    if (r.method != "GET") r.headers["content-length"] = std::to_string(r.body.size());
    if (!b.ticket.empty()) r.headers["authorization"] = "Bearer " + b.ticket;
    return b;
}

/// Anything: each part of the request from the input, on its own.
Built Request(FuzzedDataProvider& in, const Backend& be, const Session& s) {
    if (in.ConsumeIntegralInRange(0, 3) != 0) return ClientRequest(in, be, s);
    Built b;
    backend::ApiRequest& r = b.request;
    r.method = Method(in);
    r.path = Path(in, be, s);
    r.body = Body(in, s);
    r.remoteAddr = "10.0.0." + std::to_string(in.ConsumeIntegral<uint8_t>());
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: r.headers["content-length"] = std::to_string(r.body.size()); break;
        case 1: r.headers["content-length"] = in.ConsumeRandomLengthString(12); break;
        case 2: break;
        default:
            if (!r.body.empty()) r.headers["content-length"] = std::to_string(r.body.size());
            break;
    }
    switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: b.ticket = be.a.ticket; break;
        case 1: b.ticket = be.b.ticket; break;
        case 2: b.ticket = s.lastTicket; break;
        case 3: {
            // A's ticket, one character changed or cut.
            b.ticket = be.a.ticket;
            const size_t at = in.ConsumeIntegralInRange<size_t>(0, b.ticket.size() - 1);
            if (in.ConsumeBool()) b.ticket[at] = static_cast<char>(in.ConsumeIntegral<uint8_t>());
            else b.ticket.resize(at);
            break;
        }
        case 4: b.ticket = Text(in, 80); break;
        default: break;  // none
    }
    if (!b.ticket.empty() || in.ConsumeBool()) {
        const char* scheme = in.ConsumeIntegralInRange(0, 7) == 7 ? "bearer " : "Bearer ";
        r.headers["authorization"] = scheme + b.ticket;
        if (scheme[0] != 'B') b.ticket.clear();
    }
    // A few more headers: the ones the API reads, and any other.
    static const char* const kNames[] = {"content-encoding", "transfer-encoding", "content-type", "accept"};
    const int extra = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < extra; ++i) {
        std::string name = in.ConsumeBool() ? kNames[in.ConsumeIntegralInRange(0, 3)] : in.ConsumeRandomLengthString(16);
        r.headers[name] = in.ConsumeRandomLengthString(16);
    }
    if (in.ConsumeBool()) r.query["keys"] = in.ConsumeRandomLengthString(12);
    if (in.ConsumeBool()) r.query[in.ConsumeRandomLengthString(6)] = in.ConsumeRandomLengthString(6);
    return b;
}

bool ExpectedStatus(int status) {
    switch (status) {
        case 200: case 400: case 401: case 403: case 404: case 405:
        case 409: case 411: case 413: case 415: case 429: return true;
        default: return false;
    }
}

/// Stops the run when a property fails, showing the request and its answer.
void Require(bool holds, const char* property, const backend::ApiRequest& r, const backend::ApiResponse& a) {
    if (holds) return;
    std::string request = r.method + " " + r.path + "\n";
    for (const auto& [k, v] : r.headers) request += k + ": " + v + "\n";
    request += "\n" + r.body;
    fuzz::Fail(property, request, std::to_string(a.status) + " " + a.body);
}

void Check(const Built& b, const backend::ApiResponse& a, Session& s) {
    const backend::ApiRequest& r = b.request;
    Require(ExpectedStatus(a.status), "an answer has one of the API's statuses", r, a);
    Json j;
    try {
        j = Json::parse(a.body);
    } catch (const Json::exception&) {
        Require(false, "every answer is JSON", r, a);
    }
    Require(j.is_object(), "every answer is a JSON object", r, a);
    if (a.status != 200) {
        Require(j.contains("error") && j["error"].is_string() && j.contains("message") && j["message"].is_string(),
                "an error has a code and a message", r, a);
        Require(!Contains(a.body, kMark), "an error repeats nothing of the request", r, a);
        // A short one may be any word of a message.
        Require(b.ticket.size() < 16 || !Contains(a.body, b.ticket), "an error never shows the request's ticket", r, a);
    }
    // Tickets known before this request: only a login hands out one, and a new one.
    for (const auto& [ticket, owner] : s.ticketOwner)
        Require(!Contains(a.body, ticket), "no answer shows a ticket handed out before", r, a);

    if (r.path == "/v1/login" && a.status == 200) {
        const std::string customId = Json::parse(r.body).at("customId").get<std::string>();
        Json rest = j;
        rest.erase("profile");  // a player may well name themselves after their id
        Require(!Contains(rest.dump(), customId), "a login never shows its custom id", r, a);
        const std::string ticket = j.at("ticket").get<std::string>(), player = j.at("playerId").get<std::string>();
        s.ticketOwner[ticket] = player;
        s.lastTicket = ticket;
        s.lastPlayer = player;
    }
    static const std::string kPlayers = "/v1/players/";
    if (a.status == 200 && r.path.compare(0, kPlayers.size(), kPlayers) == 0) {
        const auto owner = s.ticketOwner.find(b.ticket);
        const size_t end = r.path.find('/', kPlayers.size());
        const std::string pathPlayer = r.path.substr(kPlayers.size(), end - kPlayers.size());
        Require(owner != s.ticketOwner.end() && owner->second == pathPlayer,
                "a player's data is reached only with that player's ticket", r, a);
    }
    if (r.path.find("/data") != std::string::npos)
        if (auto rev = j.find("revision"); rev != j.end() && rev->is_number_integer()) s.lastRevision = rev->get<int64_t>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Backend& be = TheBackend();
    FuzzedDataProvider in(data, size);
    Session s;
    s.ticketOwner[be.a.ticket] = be.a.id;
    s.ticketOwner[be.b.ticket] = be.b.id;
    // Mostly now; sometimes hours on, where tickets expire.
    be.now = kStartMs;
    if (in.ConsumeIntegralInRange(0, 7) == 7) be.now += in.ConsumeIntegralInRange<int64_t>(0, 30LL * 3600 * 1000);
    const int requests = in.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < requests && in.remaining_bytes() > 0; ++i) {
        const Built b = Request(in, be, s);
        const backend::ApiResponse a = be.api->Handle(b.request);
        Check(b, a, s);
    }
    return 0;
}
