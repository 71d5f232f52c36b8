#include "server/embedded_backend.h"

#include <fstream>
#include <sstream>

#include "core/http_transport.h"
#include "engine/app_folder.h"
#include "engine/log.h"
#include "server/sqlite_store.h"

namespace backend {

namespace {

ApiLimits EmbeddedLimits() {
    ApiLimits l;
    l.perAddressPerSecond = 0;  // one player on this device
    return l;
}

bool ReadFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// Brings the store's title data up to the configuration shipped with the game.
void InstallShippedConfig(Service& service) {
    const auto dir = engine::AppFolder::AssetsDir() / "config";
    std::string text, verText;
    if (!ReadFile(dir / "GameConfigs.json", text) || !ReadFile(dir / "VER", verText)) {
        engine::Log().warn("embedded backend: the shipped configuration is missing in {}", dir.string());
        return;
    }
    int ver = 0;
    try {
        ver = std::stoi(verText);
    } catch (const std::exception&) {
        engine::Log().error("embedded backend: {} holds no version number", (dir / "VER").string());
        return;
    }
    const auto current = service.TitleData();
    if (current && current->ver >= ver) return;
    try {
        service.InstallConfig(text, ver);
        engine::Log().info("embedded backend: configuration version {} installed", ver);
    } catch (const ApiError& e) {
        engine::Log().error("embedded backend: the shipped configuration is refused: {}", e.what());
    }
}

}  // namespace

EmbeddedTransport::EmbeddedTransport(const std::filesystem::path& file)
    : file_(file), service_(std::make_unique<SqliteStore>(file.string())), api_(service_, EmbeddedLimits()) {
    InstallShippedConfig(service_);
}

ApiRequest ToApiRequest(const BackendRequest& r, const std::string& remoteAddr) {
    ApiRequest q;
    q.method = r.method;
    q.path = r.path;
    q.body = r.body;
    q.query = r.query;
    q.remoteAddr = remoteAddr;
    if (!r.ticket.empty()) q.headers["authorization"] = "Bearer " + r.ticket;
    if (r.method != "GET") q.headers["content-length"] = std::to_string(r.body.size());
    return q;
}

BackendAnswer EmbeddedTransport::Send(const BackendRequest& r) {
    const ApiResponse a = api_.Handle(ToApiRequest(r, "embedded"));
    BackendAnswer out;
    out.status = a.status;
    out.body = a.body;
    return out;
}

std::string EmbeddedTransport::Describe() const { return "the embedded service (" + file_.filename().string() + ")"; }

std::unique_ptr<BackendTransport> MakeGameBackend(const std::string& option, std::string& error) {
    if (option == "none") return nullptr;
    if (option.empty()) {
        try {
            return std::make_unique<EmbeddedTransport>(engine::AppFolder::DataDir() / EmbeddedTransport::kFileName);
        } catch (const StoreError& e) {
            // The game still plays, on its local data.
            engine::Log().error("embedded backend: {}; the game plays offline", e.what());
            return nullptr;
        }
    }
    return HttpTransport::Open(option, error);
}

}  // namespace backend
