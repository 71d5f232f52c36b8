#pragma once
// The backend's HTTP API as plain requests and answers, so that the server program
// (http_server.h) and the service the game embeds run the very same checks. Every
// answer is JSON; an error is {"error": code, "message": text} and never repeats a
// ticket or anything of the request's body.
//
//   GET  /health                              the store answers
//   POST /v1/login                            {"customId"} -> ticket, player, profile, time
//   GET  /v1/time                             the server's time
//   GET  /v1/title-data[?keys=VER,CF]         {"data": {"VER": "5", "CF": "{...}"}}
//   GET  /v1/players/{id}/data                {"revision", "data": {"GDT"}}      (ticket)
//   PUT  /v1/players/{id}/data                {"revision" replaced, "data": {"GDT"}} (ticket)
//   PUT  /v1/players/{id}/display-name        {"displayName"}                    (ticket)
//   POST /v1/players/{id}/events              {"events": [...]} -> {"stored"}     (ticket)
//   PUT  /v1/players/{id}/avatar              {"avatarUrl"}                      (ticket)
//
// A ticket travels as "Authorization: Bearer <ticket>".

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/rate_limiter.h"
#include "server/service.h"

namespace backend {

struct ApiRequest {
    std::string method;  ///< "GET", "POST", "PUT", ...
    std::string path;    ///< without the query
    std::map<std::string, std::string> query;
    std::map<std::string, std::string> headers;  ///< names in lower case
    std::string body;
    std::string remoteAddr;
};

struct ApiResponse {
    int status = 200;
    std::string body;  ///< JSON
    std::vector<std::pair<std::string, std::string>> headers;
};

struct ApiLimits {
    size_t maxBodyBytes = 256 * 1024;
    double perTicketPerSecond = 10;
    double perTicketBurst = 40;
    double perAddressPerSecond = 50;  ///< 0: no limit per address (a trusted proxy limits)
    double perAddressBurst = 200;
};

class Api {
public:
    Api(Service& service, ApiLimits limits = {});

    /// What can be refused from the request line and headers alone, before a body is
    /// read: too many requests from the address (429), a body without a length (411),
    /// one with a content encoding (415), or one above the limit (413).
    std::optional<ApiResponse> CheckEnvelope(const ApiRequest& request);
    /// Answers a whole request. `envelopeChecked`: CheckEnvelope already passed it.
    ApiResponse Handle(const ApiRequest& request, bool envelopeChecked = false);

    static ApiResponse Error(int status, const std::string& code, const std::string& message);
    const ApiLimits& limits() const { return limits_; }

private:
    ApiResponse Route(const ApiRequest& request);
    /// The ticket's player, after its own rate limit.
    std::string TicketPlayer(const ApiRequest& request);

    Service& service_;
    ApiLimits limits_;
    RateLimiter perTicket_;
    RateLimiter perAddress_;
};

}  // namespace backend
