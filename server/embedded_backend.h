#pragma once
// The backend the game uses: the service itself, embedded on a SQLite file in the app
// data folder (the default: no server to start), a hosted wavehold-server over HTTP(S),
// or none at all.

#include <filesystem>
#include <memory>
#include <string>

#include "core/backend_transport.h"
#include "server/api.h"
#include "server/service.h"

namespace backend {

/// The service in-process: requests go through the same API as the server's, without a
/// socket. Its title data follows the configuration shipped with the game.
class EmbeddedTransport : public BackendTransport {
public:
    static constexpr const char* kFileName = "Backend.db";

    /// Opens (or makes) the store `file`; installs the shipped configuration
    /// (assets/config: GameConfigs.json and VER) when it is newer than the store's.
    /// Throws StoreError.
    explicit EmbeddedTransport(const std::filesystem::path& file);

    BackendAnswer Send(const BackendRequest& request) override;
    std::string Describe() const override;

private:
    std::filesystem::path file_;
    Service service_;
    Api api_;
};

/// The API request of a client's request, as it would arrive over HTTP from `remoteAddr`.
ApiRequest ToApiRequest(const BackendRequest& request, const std::string& remoteAddr);

/// The backend for the game's --backend option: empty for the embedded service in the
/// app data folder, "none" for no backend (null), or a server's URL. Null with `error`
/// set when the option cannot be used.
std::unique_ptr<BackendTransport> MakeGameBackend(const std::string& option, std::string& error);

}  // namespace backend
