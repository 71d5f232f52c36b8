#pragma once
// The API over HTTP (cpp-httplib), plain on loopback or behind a proxy, or with TLS.
// Requests are checked on their headers before any body is read, answered by the API on
// a pool of threads, and logged one line each (method, path, status, address; never a
// header or a body).

#include <memory>
#include <string>

#include "server/api.h"

namespace backend {

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 8080;       ///< 0: any free port (see HttpServer::port)
    std::string tlsCert;   ///< PEM files; both or neither
    std::string tlsKey;
    int threads = 64;
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int keepAliveSeconds = 5;
    int keepAliveMaxRequests = 100;
};

/// A plain-HTTP address other than loopback: only allowed when a proxy terminates TLS.
bool IsLoopbackHost(const std::string& host);

class HttpServer {
public:
    HttpServer(Api& api, HttpOptions options);
    ~HttpServer();

    /// Opens the listening socket; false with a reason for the operator.
    bool Bind(std::string& error);
    /// The bound port (after Bind).
    int port() const { return port_; }
    /// Serves until Stop; returns false when serving failed.
    bool Run();
    /// Stops serving (from any thread): Run returns once the requests in hand are answered.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HttpOptions options_;
    int port_ = 0;
};

}  // namespace backend
