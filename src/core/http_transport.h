#pragma once
// The backend over HTTP(S) with cpp-httplib: connect and read timeouts of a few
// seconds, certificates checked against the system's (or WAVEHOLD_BACKEND_CA's)
// authorities, and plain http only to this machine.

#include <memory>
#include <string>

#include "core/backend_transport.h"

class HttpTransport : public BackendTransport {
public:
    static constexpr int kConnectTimeoutSeconds = 3;
    static constexpr int kReadTimeoutSeconds = 5;
    static constexpr const char* kCaSetting = "WAVEHOLD_BACKEND_CA";  ///< a PEM file of trusted authorities

    /// A transport for `url` ("https://host[:port]" or "http://127.0.0.1:port"); null with
    /// the reason in `error` for an address it will not use.
    static std::unique_ptr<HttpTransport> Open(const std::string& url, std::string& error);
    ~HttpTransport() override;

    BackendAnswer Send(const BackendRequest& request) override;
    std::string Describe() const override { return url_; }

private:
    HttpTransport() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string url_;
};
