/*
 * Checks a backend address, opens an httplib client for it and turns each request into a
 * BackendAnswer. Open refuses an address by returning null with a reason. Send reports a failed
 * exchange as error text, while an HTTP answer of whatever status comes back with its status and
 * body.
 */
#include "core/http_transport.h"

#include <httplib.h>

#include <cstdlib>
#include <regex>

struct HttpTransport::Impl {
    std::unique_ptr<httplib::Client> client;
};

namespace {

bool IsLoopback(const std::string& host) {
    // The bracketed form is the one Open passes, since its pattern captures an IPv6 host together
    // with the brackets.
    return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string ErrorText(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection: return "cannot connect";
        case httplib::Error::Read: return "no answer in time";
        case httplib::Error::Write: return "the request could not be sent";
        case httplib::Error::SSLConnection: return "the TLS connection failed";
        case httplib::Error::SSLLoadingCerts: return "the trusted certificates cannot be loaded";
        case httplib::Error::SSLServerVerification: return "the server's certificate is not trusted";
        case httplib::Error::ConnectionTimeout: return "the connection timed out";
        default: return "the request failed (" + httplib::to_string(e) + ")";
    }
}

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Open(const std::string& url, std::string& error) {
    // The groups are scheme, host, port with its colon, and port digits. One trailing slash is
    // accepted, but a path, a query or a user name makes the match fail.
    static const std::regex shape(R"(^(https?)://(\[[0-9a-fA-F:]+\]|[A-Za-z0-9.\-]+)(:([0-9]{1,5}))?/?$)");
    std::smatch m;
    if (!std::regex_match(url, m, shape)) {
        error = "the backend address '" + url + "' is not http(s)://HOST[:PORT]";
        return nullptr;
    }
    const bool tls = m[1] == "https";
    const std::string host = m[2];
    if (!tls && !IsLoopback(host)) {
        error = "plain http is only used to this machine; use https:// for " + host;
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<HttpTransport> t(new HttpTransport());
    // Rebuilt from the matched parts, which drops a trailing slash; Describe returns this form.
    t->url_ = m[1].str() + "://" + host + (m[3].matched ? m[3].str() : "");
    t->impl_ = std::make_unique<Impl>();
    t->impl_->client = std::make_unique<httplib::Client>(t->url_);
    httplib::Client& c = *t->impl_->client;
    c.set_connection_timeout(kConnectTimeoutSeconds, 0);
    c.set_read_timeout(kReadTimeoutSeconds, 0);
    // Sending has the same limit as reading, 5 seconds.
    c.set_write_timeout(kReadTimeoutSeconds, 0);
    c.set_keep_alive(true);
    if (tls) {
        c.enable_server_certificate_verification(true);
        // An empty variable is treated like an unset one, and the client's certificate authorities
        // stay as they are.
        if (const char* ca = std::getenv(kCaSetting); ca && *ca) c.set_ca_cert_path(ca);
    }
    return t;
}

// Defined here and not in the header because the unique_ptr can delete Impl only where the type is
// complete.
HttpTransport::~HttpTransport() = default;

BackendAnswer HttpTransport::Send(const BackendRequest& r) {
    httplib::Headers headers;
    if (!r.ticket.empty()) headers.emplace("Authorization", "Bearer " + r.ticket);
    std::string path = r.path;
    if (!r.query.empty()) {
        httplib::Params params(r.query.begin(), r.query.end());
        path = httplib::append_query_params(path, params);
    }
    httplib::Client& c = *impl_->client;
    // A method other than GET or POST is sent as PUT, and the body of a GET is ignored.
    httplib::Result res = r.method == "GET"    ? c.Get(path.c_str(), headers)
                          : r.method == "POST" ? c.Post(path.c_str(), headers, r.body, "application/json")
                                               : c.Put(path.c_str(), headers, r.body, "application/json");
    BackendAnswer a;
    // A false result means that no HTTP answer was obtained. A 404 or 500 is an answer: it passes
    // on with its status, and no error text is set here.
    if (!res) {
        a.error = ErrorText(res.error());
        return a;
    }
    a.status = res->status;
    a.body = res->body;
    return a;
}
