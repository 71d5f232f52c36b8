#include "server/http_server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <sys/socket.h>

#include "engine/log.h"

namespace backend {

namespace {

constexpr int kListenQueue = 1024;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// The headers the API reads; httplib's own bookkeeping entries are left out.
ApiRequest FromHttplib(const httplib::Request& req) {
    ApiRequest r;
    r.method = req.method;
    r.path = req.path;
    r.remoteAddr = req.remote_addr;
    for (const auto& [k, v] : req.params) r.query.emplace(k, v);
    for (const auto& [k, v] : req.headers) {
        std::string name = Lower(k);
        if (name == "remote_addr" || name == "remote_port" || name == "local_addr" || name == "local_port") continue;
        r.headers.emplace(std::move(name), v);
    }
    r.body = req.body;
    return r;
}

void ToHttplib(const ApiResponse& a, httplib::Response& res) {
    res.status = a.status;
    for (const auto& [k, v] : a.headers) res.set_header(k, v);
    res.set_content(a.body, "application/json");
}

const char* StatusCode(int status) {
    switch (status) {
        case 400: return "bad_request";
        case 404: return "not_found";
        case 405: return "method_not_allowed";
        case 411: return "length_required";
        case 413: return "body_too_large";
        case 414: return "uri_too_long";
        case 415: return "encoded_body";
        default: return status >= 500 ? "internal" : "refused";
    }
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

struct HttpServer::Impl {
    Api& api;
    std::unique_ptr<httplib::Server> server;
    explicit Impl(Api& a) : api(a) {}
};

HttpServer::HttpServer(Api& api, HttpOptions options) : impl_(std::make_unique<Impl>(api)), options_(std::move(options)) {}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string& error) {
    if (options_.tlsCert.empty() != options_.tlsKey.empty()) {
        error = "TLS needs both --tls-cert and --tls-key";
        return false;
    }
    if (!options_.tlsCert.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
        if (!tls->is_valid()) {
            error = "the TLS certificate or key cannot be used (" + options_.tlsCert + ", " + options_.tlsKey + ")";
            return false;
        }
        impl_->server = std::move(tls);
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *impl_->server;
    Api& api = impl_->api;
    // The library listens with a queue of 5 connections: a crowd of players arriving at
    // once would wait for the kernel's SYN retries. The socket is kept to widen it.
    int listening = -1;
    s.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    s.set_tcp_nodelay(true);
    const int threads = std::max(1, options_.threads);
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_read_timeout(options_.readTimeoutSeconds, 0);
    s.set_write_timeout(options_.writeTimeoutSeconds, 0);
    s.set_keep_alive_timeout(options_.keepAliveSeconds);
    s.set_keep_alive_max_count(static_cast<size_t>(std::max(1, options_.keepAliveMaxRequests)));
    s.set_payload_max_length(api.limits().maxBodyBytes);

    // A large body announced with "Expect: 100-continue" is refused before it is sent.
    const size_t maxBody = api.limits().maxBodyBytes;
    s.set_expect_100_continue_handler([maxBody](const httplib::Request& req, httplib::Response& res) {
        const std::string len = req.get_header_value("Content-Length");
        char* end = nullptr;
        const unsigned long long n = len.empty() ? 0 : std::strtoull(len.c_str(), &end, 10);
        if (n > maxBody) {
            ToHttplib(Api::Error(413, "body_too_large", "the body is larger than " + std::to_string(maxBody) + " bytes"),
                      res);
            res.set_header("Connection", "close");
            return 413;
        }
        return 100;
    });
    // Headers only: the body has not been read yet.
    s.set_pre_routing_handler([&api](const httplib::Request& req, httplib::Response& res) {
        ApiRequest head = FromHttplib(req);
        if (auto refused = api.CheckEnvelope(head)) {
            ToHttplib(*refused, res);
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto handle = [&api](const httplib::Request& req, httplib::Response& res) {
        ToHttplib(api.Handle(FromHttplib(req), true), res);
    };
    s.Get(".*", handle);
    s.Post(".*", handle);
    s.Put(".*", handle);
    s.Delete(".*", handle);
    s.Patch(".*", handle);
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        ToHttplib(Api::Error(res.status, StatusCode(res.status), "the request was refused (HTTP " + std::to_string(res.status) + ")"), res);
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        ToHttplib(Api::Error(500, "internal", "the server could not answer this request"), res);
    });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        engine::Log().info("{} {} {} {}", req.remote_addr, req.method, req.path, res.status);
    });

    if (options_.port == 0) {
        port_ = s.bind_to_any_port(options_.host.c_str());
        if (port_ <= 0) {
            error = "cannot listen on " + options_.host + " (any port)";
            return false;
        }
    } else {
        if (!s.bind_to_port(options_.host.c_str(), options_.port)) {
            error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                    " (in use, or not an address of this machine)";
            return false;
        }
        port_ = options_.port;
    }
    if (listening >= 0) ::listen(listening, kListenQueue);  // a second listen() only widens the queue
    return true;
}

bool HttpServer::Run() { return impl_->server && impl_->server->listen_after_bind(); }

void HttpServer::Stop() {
    if (impl_->server) impl_->server->stop();
}

}  // namespace backend
