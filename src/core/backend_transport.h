#pragma once
// How the backend client reaches the backend: one request in, one answer out, on the
// client's worker thread. A hosted server is reached over HTTP(S) (http_transport.h);
// the service the game embeds answers in-process through the very same API.

#include <map>
#include <string>

struct BackendRequest {
    std::string method;  ///< "GET", "POST", "PUT"
    std::string path;    ///< "/v1/login"
    std::map<std::string, std::string> query;
    std::string body;    ///< JSON, or empty
    std::string ticket;  ///< the session ticket, or empty
};

struct BackendAnswer {
    int status = 0;     ///< the HTTP status; 0 when no answer came (unreachable, timed out)
    std::string body;   ///< JSON
    std::string error;  ///< why there is no answer, for the log (never a ticket)

    bool ok() const { return status >= 200 && status < 300; }
};

class BackendTransport {
public:
    virtual ~BackendTransport() = default;
    /// Blocks until the answer is in or the transport gives up (within its timeouts).
    virtual BackendAnswer Send(const BackendRequest& request) = 0;
    /// "https://host:port", "the embedded service (FILE)": for log lines.
    virtual std::string Describe() const = 0;
};
