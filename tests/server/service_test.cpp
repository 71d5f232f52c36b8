// The service's rules: tickets, owners, bounds of names and data, the operator's
// configuration, and the errors that the API turns them into.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/app_folder.h"
#include "server/api.h"
#include "server/service.h"
#include "server/sqlite_store.h"
#include "support/temp_folder.h"

namespace {

using backend::ApiError;
using backend::ApiRequest;
using Json = nlohmann::json;

constexpr const char* kInstallId = "install-0123456789abcdef";

// Returns the file's text unparsed, because InstallConfig takes text and does the checking itself.
std::string ShippedConfig() {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The four sections that player data needs; the same text without BattlePage is among the refused
// cases below.
std::string ValidData() { return R"({"System":{},"Gold":{"GoldValue":5},"Gem":{},"BattlePage":{}})"; }

// Drives the service directly, on a SQLite file in a temporary folder, with short ticket limits
// and a clock that the test moves by hand.
class ServiceTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so folder and now must stay above
    // service: the store's path comes from the folder, and the clock reads now.
    ServiceTest()
        : service(std::make_unique<backend::SqliteStore>((folder.path() / "s.db").string()), limits(),
                  [this] { return now; }) {}

    static backend::ServiceLimits limits() {
        backend::ServiceLimits l;
        l.ticketIdleMs = 1000;
        l.ticketLifetimeMs = 5000;
        return l;
    }

    // Turns the outcome of a call into a status. 200 only means that no ApiError was thrown; any
    // other exception passes through and fails the test.
    int ErrorStatus(const std::function<void()>& call) {
        try {
            call();
        } catch (const ApiError& e) {
            return e.status();
        }
        return 200;
    }

    testing_support::TempFolder folder{"wavehold-service"};
    // In milliseconds. Time stands still until a test adds to it, so expiry needs no sleeping.
    int64_t now = 1'000'000;
    backend::Service service;
};

TEST_F(ServiceTest, TheFirstLoginMakesTheAccountNamedAfterItsPlayerIdAndLaterOnesKeepIt) {
    const auto first = service.Login(kInstallId);
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.displayName, first.playerId);
    service.SetDisplayName(first.playerId, "Mira's keep");
    const auto second = service.Login(kInstallId);
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.playerId, first.playerId);
    EXPECT_EQ(second.displayName, "Mira's keep");
    EXPECT_NE(second.ticket, first.ticket);
    // Only hashes are kept: neither the install id nor a ticket is in the file.
    const auto account = service.store().GetAccount(first.playerId);
    EXPECT_EQ(account->customIdHash.find(kInstallId), std::string::npos);
    // Looking up the ticket as the client holds it finds nothing, since the session is stored
    // under its hash.
    EXPECT_FALSE(service.store().FindSession(first.ticket));
}

TEST_F(ServiceTest, TicketsExpireWhenIdleAndAfterTheirLifetime) {
    const auto login = service.Login(kInstallId);
    EXPECT_EQ(service.Authenticate(login.ticket), login.playerId);
    // Used every 900 ms it stays alive past the idle limit, until its lifetime ends.
    for (int i = 0; i < 5; ++i) {
        // Each gap of 900 is under the idle limit of 1000, and the fifth use comes at 4500, still
        // within the lifetime of 5000.
        now += 900;
        EXPECT_EQ(ErrorStatus([&] { service.Authenticate(login.ticket); }), 200) << i;
    }
    // The gap is again only 900, so the refusal can come from the lifetime alone.
    now += 900;  // 5400 ms after the login
    EXPECT_EQ(ErrorStatus([&] { service.Authenticate(login.ticket); }), 401);

    const auto idle = service.Login(kInstallId);
    // One millisecond past the idle limit, with most of the new ticket's lifetime left.
    now += 1001;
    EXPECT_EQ(ErrorStatus([&] { service.Authenticate(idle.ticket); }), 401);
    EXPECT_EQ(ErrorStatus([&] { service.Authenticate(""); }), 401);
    EXPECT_EQ(ErrorStatus([&] { service.Authenticate(std::string(64, 'a')); }), 401);
}

TEST_F(ServiceTest, DisplayNamesAreBounded) {
    const auto login = service.Login(kInstallId);
    // 32 characters is the longest name accepted and 33 the first refused. The last two cases are
    // short, so their content is what fails.
    const struct {
        std::string name;
        int status;
    } cases[] = {
        {"Arthur", 200},
        {std::string(32, 'n'), 200},
        {"Gar\xC3\xA9th", 200},  // é counts once
        {"", 400},
        {std::string(33, 'n'), 400},
        {std::string(5000, 'n'), 400},
        {"line\nbreak", 400},
        {"bad\xC3", 400},  // cut UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorStatus([&] { service.SetDisplayName(login.playerId, c.name); }), c.status) << c.name.size();
}

TEST_F(ServiceTest, OnlyPlayerDataIsKept) {
    const auto login = service.Login(kInstallId);
    // Leading spaces are legal in JSON, so the last case would be valid but for its size, and
    // gives 413.
    const struct {
        std::string text;
        int status;
    } cases[] = {
        {ValidData(), 200},
        {"not json", 400},
        {"[1,2]", 400},
        {"{}", 400},
        {R"({"System":{},"Gold":{},"Gem":{}})", 400},
        {R"({"System":{},"Gold":{"GoldValue":"lots"},"Gem":{},"BattlePage":{}})", 400},
        {std::string(300 * 1024, ' ') + ValidData(), 413},
    };
    // Assigned only when the write returns. The first case makes it 1 and a refused write leaves
    // it there, so every later case names the current revision and cannot fail with 409 instead.
    int64_t rev = 0;
    for (const auto& c : cases) {
        const int status = ErrorStatus([&] { rev = service.WritePlayerData(login.playerId, rev, c.text); });
        EXPECT_EQ(status, c.status) << c.text.substr(0, 60);
    }
    EXPECT_EQ(rev, 1);
}

TEST_F(ServiceTest, ANewConfigurationMustPassTheGamesCheckAndRaiseTheVersion) {
    const std::string good = ShippedConfig();
    EXPECT_EQ(ErrorStatus([&] { service.InstallConfig(good, 5); }), 200);
    // The version has to rise: installing 5 over 5 is refused just like 4.
    EXPECT_EQ(ErrorStatus([&] { service.InstallConfig(good, 5); }), 409);
    EXPECT_EQ(ErrorStatus([&] { service.InstallConfig(good, 4); }), 409);
    auto broken = Json::parse(good);
    broken["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] = "Dragon";
    EXPECT_EQ(ErrorStatus([&] { service.InstallConfig(broken.dump(), 6); }), 400);
    EXPECT_EQ(ErrorStatus([&] { service.InstallConfig("{\"System\":", 6); }), 400);
    EXPECT_EQ(service.TitleData()->ver, 5);
    // The two refused attempts at version 6 did not use the number up.
    EXPECT_EQ(ErrorStatus([&] { service.InstallConfig(good, 6); }), 200);
    EXPECT_EQ(service.TitleData()->ver, 6);
}

// ---- the API on top ----

class ApiTest : public ServiceTest {
protected:
    // Hands a request to the API in memory, without a socket. Every method but GET gets a matching
    // content-length, since a body without one is answered with 411. An empty ticket sends no
    // authorization header.
    backend::ApiResponse Call(const std::string& method, const std::string& path, const std::string& body = "",
                              const std::string& ticket = "", const std::string& addr = "10.0.0.1") {
        ApiRequest r;
        r.method = method;
        r.path = path;
        r.body = body;
        r.remoteAddr = addr;
        if (method != "GET") r.headers["content-length"] = std::to_string(body.size());
        if (!ticket.empty()) r.headers["authorization"] = "Bearer " + ticket;
        return api.Handle(r);
    }
    // The service belongs to the base class, so it exists before the API is built on it and
    // outlives it.
    backend::Api api{service};
};

TEST_F(ApiTest, ErrorsAreJsonAndNeverRepeatTheTicketOrTheBody) {
    const auto login = Json::parse(Call("POST", "/v1/login", Json{{"customId", kInstallId}}.dump()).body);
    const std::string ticket = login["ticket"], player = login["playerId"];
    // A well-formed request whose save is not player data, so the refusal happens with the marker
    // text already parsed.
    const std::string secretBody = R"({"revision":0,"data":{"GDT":"{\"System\":\"SECRET-PAYLOAD\"}"}})";
    // The order matches the expected statuses below. The wrong ticket is the real one with an "x"
    // added, so an answer that repeated it would still contain the ticket searched for.
    const auto answers = {
        Call("PUT", "/v1/players/" + player + "/data", secretBody, ticket),
        Call("GET", "/v1/players/" + player + "/data", "", ticket + "x"),
        Call("GET", "/v1/players/SOMEONE/data", "", ticket),
        Call("PUT", "/v1/players/" + player + "/data", "{\"revision\": SECRET-PAYLOAD", ticket),
    };
    const int expected[] = {400, 401, 403, 400};
    int i = 0;
    for (const auto& a : answers) {
        EXPECT_EQ(a.status, expected[i++]);
        const Json j = Json::parse(a.body);
        EXPECT_TRUE(j.contains("error") && j.contains("message")) << a.body;
        EXPECT_EQ(a.body.find("SECRET-PAYLOAD"), std::string::npos) << a.body;
        EXPECT_EQ(a.body.find(ticket), std::string::npos) << a.body;
    }
}

TEST_F(ApiTest, EventsAreTakenOnlyFromTheirOwnPlayerAndOnlyWellFormed) {
    const auto login = Json::parse(Call("POST", "/v1/login", Json{{"customId", kInstallId}}.dump()).body);
    const std::string ticket = login["ticket"], player = login["playerId"];
    const std::string path = "/v1/players/" + player + "/events";
    auto event = [](int64_t seq, const std::string& name) {
        return Json{{"seq", seq}, {"session", "a1b2"}, {"ver", "0.1.0"}, {"event", name}, {"timeMs", 1}};
    };
    const std::string batch = Json{{"events", {event(1, "login"), event(2, "PassStage_2")}}}.dump();
    const auto first = Call("POST", path, batch, ticket);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Json::parse(first.body)["stored"], 2);
    EXPECT_EQ(Json::parse(Call("POST", path, batch, ticket).body)["stored"], 0) << "sent again: kept once";
    EXPECT_EQ(service.store().PlayerEvents(player).size(), 2u);

    struct Case {
        const char* what;
        std::string body;
        std::string ticket;
        std::string path;
        int status;
    };
    // The malformed events use numbers 0 and 5, not the stored 1 and 2, so one kept by mistake
    // would raise the count checked at the end.
    const std::vector<Case> cases = {
        {"no ticket", batch, "", path, 401},
        {"another player's path", batch, ticket, "/v1/players/SOMEONE/events", 403},
        {"not a list", R"({"events":{}})", ticket, path, 400},
        {"an empty list", R"({"events":[]})", ticket, path, 400},
        {"a number of 0", Json{{"events", {event(0, "x")}}}.dump(), ticket, path, 400},
        {"an empty name", Json{{"events", {event(5, "")}}}.dump(), ticket, path, 400},
        {"a control character", Json{{"events", {event(5, "a\nb")}}}.dump(), ticket, path, 400},
        {"a name too long", Json{{"events", {event(5, std::string(65, 'x'))}}}.dump(), ticket, path, 400},
    };
    for (const Case& c : cases) EXPECT_EQ(Call("POST", c.path, c.body, c.ticket).status, c.status) << c.what;
    EXPECT_EQ(Call("GET", path, "", ticket).status, 405);
    EXPECT_EQ(service.store().PlayerEvents(player).size(), 2u) << "nothing refused was kept";
}

TEST_F(ApiTest, RequestsAreLimitedPerTicketAndPerAddress) {
    const auto login = Json::parse(Call("POST", "/v1/login", Json{{"customId", kInstallId}}.dump()).body);
    const std::string ticket = login["ticket"], player = login["playerId"];
    int limited = 0;
    // Each request comes from another address, so only the limit on the ticket can be reached.
    // With no time passing, 100 - 40 = 60 are refused; the bound of 50 leaves room for one
    // second's refill of 10.
    for (int i = 0; i < 100; ++i)
        if (Call("GET", "/v1/players/" + player + "/data", "", ticket, "10.0.0." + std::to_string(i)).status == 429)
            ++limited;
    // Burst 40 and 10 a second: the rest of a hundred at once is refused.
    EXPECT_GE(limited, 50);
    int fromOneAddress = 0;
    // No ticket is sent, so here the address is what is counted. At least 90 of 300 refused means
    // that at most 210 got through.
    for (int i = 0; i < 300; ++i)
        if (Call("GET", "/v1/time", "", "", "10.9.9.9").status == 429) ++fromOneAddress;
    EXPECT_GE(fromOneAddress, 90);
    EXPECT_EQ(Call("GET", "/v1/time", "", "", "10.9.9.8").status, 200);  // other addresses go on
    const auto refused = Call("GET", "/v1/time", "", "", "10.9.9.9");
    bool retryAfter = false;
    for (const auto& [k, v] : refused.headers) retryAfter |= k == "Retry-After";
    EXPECT_TRUE(retryAfter);
}

TEST_F(ApiTest, BodiesNeedALengthAndNoEncoding) {
    // Built by hand because Call would add a correct length. There is no ticket either, so these
    // answers show that the headers are checked before the login, which would give 401.
    ApiRequest r;
    r.method = "PUT";
    r.path = "/v1/players/X/data";
    r.remoteAddr = "10.0.0.2";
    r.body = "{}";
    EXPECT_EQ(api.Handle(r).status, 411);
    r.headers["content-length"] = "2";
    r.headers["content-encoding"] = "gzip";
    EXPECT_EQ(api.Handle(r).status, 415);
    r.headers.erase("content-encoding");
    // The body is still two bytes: the announced length alone is enough for 413.
    r.headers["content-length"] = std::to_string(300 * 1024);
    EXPECT_EQ(api.Handle(r).status, 413);
    // Begins with the right digit but is not a number as a whole, so it must not be read as 2.
    r.headers["content-length"] = "2x";
    EXPECT_EQ(api.Handle(r).status, 400);
}

}  // namespace
