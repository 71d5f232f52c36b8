#include "server/api.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "core/secrets.h"

namespace backend {

namespace {

using Json = nlohmann::json;

ApiResponse JsonAnswer(const Json& j, int status = 200) { return ApiResponse{status, j.dump(), {}}; }

const std::string* Header(const ApiRequest& r, const char* name) {
    auto it = r.headers.find(name);
    return it == r.headers.end() ? nullptr : &it->second;
}

bool HasBody(const std::string& method) { return method == "POST" || method == "PUT" || method == "PATCH"; }

/// The request's body as a JSON object; 400 otherwise (the body is never quoted back).
Json BodyObject(const ApiRequest& r) {
    Json j;
    try {
        j = Json::parse(r.body);
    } catch (const Json::exception&) {
        throw ApiError(400, "bad_json", "the body is not valid JSON");
    }
    if (!j.is_object()) throw ApiError(400, "bad_json", "the body must be a JSON object");
    return j;
}

std::string StringMember(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        throw ApiError(400, "bad_request", std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

/// "/v1/players/ABC/data" -> ("ABC", "data"); false when the path has another shape.
bool PlayerPath(const std::string& path, std::string& player, std::string& what) {
    static const std::string prefix = "/v1/players/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t slash = path.find('/', prefix.size());
    if (slash == std::string::npos || slash == prefix.size()) return false;
    player = path.substr(prefix.size(), slash - prefix.size());
    what = path.substr(slash + 1);
    return what.find('/') == std::string::npos;
}

Json TimeJson(int64_t ms) { return Json{{"serverTimeMs", ms}}; }

}  // namespace

Api::Api(Service& service, ApiLimits limits)
    : service_(service),
      limits_(limits),
      perTicket_(limits.perTicketPerSecond, limits.perTicketBurst),
      perAddress_(limits.perAddressPerSecond, limits.perAddressBurst) {}

ApiResponse Api::Error(int status, const std::string& code, const std::string& message) {
    return JsonAnswer(Json{{"error", code}, {"message", message}}, status);
}

std::optional<ApiResponse> Api::CheckEnvelope(const ApiRequest& r) {
    if (r.path != "/health" && !perAddress_.Allow(r.remoteAddr)) {
        ApiResponse a = Error(429, "too_many_requests", "too many requests from this address; slow down");
        a.headers.emplace_back("Retry-After", std::to_string(perAddress_.RetryAfterSeconds(r.remoteAddr)));
        return a;
    }
    if (Header(r, "content-encoding"))
        return Error(415, "encoded_body", "bodies with a content encoding are not accepted");
    const std::string* length = Header(r, "content-length");
    if (Header(r, "transfer-encoding") || (HasBody(r.method) && !length))
        return Error(411, "length_required", "a body must come with its Content-Length");
    if (length) {
        size_t n = 0;
        try {
            size_t used = 0;
            n = std::stoull(*length, &used);
            if (used != length->size()) throw std::invalid_argument("length");
        } catch (const std::exception&) {
            return Error(400, "bad_length", "the Content-Length is not a number");
        }
        if (n > limits_.maxBodyBytes)
            return Error(413, "body_too_large",
                         "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
    }
    return std::nullopt;
}

ApiResponse Api::Handle(const ApiRequest& r, bool envelopeChecked) {
    if (!envelopeChecked)
        if (auto refused = CheckEnvelope(r)) return *refused;
    if (r.body.size() > limits_.maxBodyBytes)
        return Error(413, "body_too_large", "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
    try {
        return Route(r);
    } catch (const StaleRevision& e) {
        ApiResponse a = JsonAnswer(Json{{"error", e.code()}, {"message", e.what()}, {"revision", e.current()}}, 409);
        return a;
    } catch (const ApiError& e) {
        ApiResponse a = Error(e.status(), e.code(), e.what());
        if (e.status() == 429) a.headers.emplace_back("Retry-After", "1");
        return a;
    } catch (const StoreError& e) {
        engine::Log().error("store: {}", e.what());
        return Error(503, "store_unavailable", "the game's storage is not answering; try again shortly");
    } catch (const std::exception& e) {
        engine::Log().error("request {} {} failed: {}", r.method, r.path, e.what());
        return Error(500, "internal", "the server could not answer this request");
    }
}

std::string Api::TicketPlayer(const ApiRequest& r) {
    const std::string* auth = Header(r, "authorization");
    std::string ticket;
    static const std::string bearer = "Bearer ";
    if (auth && auth->compare(0, bearer.size(), bearer) == 0) ticket = auth->substr(bearer.size());
    if (ticket.empty()) throw ApiError(401, "no_ticket", "this call needs a session ticket (log in first)");
    if (!perTicket_.Allow(secrets::Sha256Hex(ticket)))
        throw ApiError(429, "too_many_requests", "too many requests with this ticket; slow down");
    return service_.Authenticate(ticket);
}

ApiResponse Api::Route(const ApiRequest& r) {
    const std::string& m = r.method;
    if (r.path == "/health") {
        if (m != "GET") throw ApiError(405, "method_not_allowed", "use GET");
        const bool ok = service_.store().Healthy();
        return JsonAnswer(Json{{"status", ok ? "ok" : "store_unavailable"}, {"store", service_.store().Kind()}},
                          ok ? 200 : 503);
    }
    if (r.path == "/v1/login") {
        if (m != "POST") throw ApiError(405, "method_not_allowed", "use POST");
        const Json body = BodyObject(r);
        const LoginResult l = service_.Login(StringMember(body, "customId"));
        return JsonAnswer(Json{{"ticket", l.ticket},
                               {"playerId", l.playerId},
                               {"created", l.created},
                               {"profile", {{"displayName", l.displayName}, {"avatarUrl", l.avatarUrl}}},
                               {"serverTimeMs", l.serverTimeMs}});
    }
    if (r.path == "/v1/time") {
        if (m != "GET") throw ApiError(405, "method_not_allowed", "use GET");
        return JsonAnswer(TimeJson(service_.NowMs()));
    }
    if (r.path == "/v1/title-data") {
        if (m != "GET") throw ApiError(405, "method_not_allowed", "use GET");
        bool wantVer = true, wantCf = true;
        if (auto it = r.query.find("keys"); it != r.query.end()) {
            const std::string& k = it->second;
            wantVer = k.find("VER") != std::string::npos;
            wantCf = k.find("CF") != std::string::npos;
        }
        Json data = Json::object();
        if (const auto t = service_.TitleData()) {
            if (wantVer) data["VER"] = std::to_string(t->ver);
            if (wantCf) data["CF"] = t->cf;
        }
        return JsonAnswer(Json{{"data", data}});
    }
    std::string player, what;
    if (!PlayerPath(r.path, player, what)) throw ApiError(404, "not_found", "no such call");
    if (what != "data" && what != "display-name" && what != "avatar" && what != "events")
        throw ApiError(404, "not_found", "no such call");
    const std::string owner = TicketPlayer(r);
    Service::RequireOwner(owner, player);
    if (what == "events") {
        if (m != "POST") throw ApiError(405, "method_not_allowed", "use POST");
        const Json body = BodyObject(r);
        auto list = body.find("events");
        if (list == body.end() || !list->is_array())
            throw ApiError(400, "bad_request", "\"events\" must be a list of events");
        std::vector<EventRow> rows;
        rows.reserve(list->size());
        for (const Json& e : *list) {
            if (!e.is_object()) throw ApiError(400, "bad_event", "every event must be an object");
            EventRow row;
            row.session = StringMember(e, "session");
            row.name = StringMember(e, "event");
            row.ver = StringMember(e, "ver");
            auto seq = e.find("seq");
            auto time = e.find("timeMs");
            if (seq == e.end() || !seq->is_number_integer() || time == e.end() || !time->is_number_integer())
                throw ApiError(400, "bad_event", "\"seq\" and \"timeMs\" must be whole numbers");
            row.seq = seq->get<int64_t>();
            row.timeMs = time->get<int64_t>();
            rows.push_back(std::move(row));
        }
        return JsonAnswer(Json{{"stored", service_.AddEvents(player, rows)}});
    }
    if (what == "data" && m == "GET") {
        const auto d = service_.PlayerData(player);
        Json data = Json::object();
        if (d) data["GDT"] = d->text;
        return JsonAnswer(Json{{"revision", d ? d->revision : 0}, {"data", data}});
    }
    if (m != "PUT") throw ApiError(405, "method_not_allowed", what == "data" ? "use GET or PUT" : "use PUT");
    const Json body = BodyObject(r);
    if (what == "data") {
        auto rev = body.find("revision");
        if (rev == body.end() || !rev->is_number_integer())
            throw ApiError(400, "bad_request", "\"revision\" must be the whole number of the revision replaced");
        auto data = body.find("data");
        if (data == body.end() || !data->is_object())
            throw ApiError(400, "bad_request", "\"data\" must be an object with \"GDT\"");
        for (auto it = data->begin(); it != data->end(); ++it)
            if (it.key() != "GDT") throw ApiError(400, "bad_request", "the only player data key is \"GDT\"");
        const std::string gdt = StringMember(*data, "GDT");
        const int64_t revision = service_.WritePlayerData(player, rev->get<int64_t>(), gdt);
        return JsonAnswer(Json{{"revision", revision}});
    }
    if (what == "display-name") {
        const std::string name = service_.SetDisplayName(player, StringMember(body, "displayName"));
        return JsonAnswer(Json{{"displayName", name}});
    }
    service_.SetAvatarUrl(player, StringMember(body, "avatarUrl"));
    return JsonAnswer(Json::object());
}

}  // namespace backend
