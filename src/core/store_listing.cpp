/*
 * Reads one text from a JSON asset at the first request and keeps it; every failure logs a warning
 * and yields an empty text.
 */
#include "core/store_listing.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/app_folder.h"
#include "engine/log.h"

namespace StoreListing {

namespace {

std::optional<std::string>& Cached() {
    static std::optional<std::string> address;
    return address;
}

std::string Read() {
    const auto path = engine::AppFolder::AssetsDir() / kFile;
    std::ifstream in(path);
    if (!in) {
        engine::Log().warn("no store address: {} cannot be read", path.string());
        return {};
    }
    try {
        const auto j = nlohmann::json::parse(in);
        if (auto it = j.find("StoreListing"); it != j.end() && it->is_string()) return it->get<std::string>();
        engine::Log().warn("no store address: {} has no \"StoreListing\" text", path.string());
    } catch (const nlohmann::json::exception& e) {
        engine::Log().warn("no store address: {} is not JSON ({})", path.string(), e.what());
    }
    return {};
}

}  // namespace

const std::string& Address() {
    // An empty result is cached too, so a broken file is read and logged once, not at each call.
    if (!Cached()) Cached() = Read();
    return *Cached();
}

// Destroys the cached string: a reference got from Address earlier must not be used afterwards.
void Reset() { Cached().reset(); }

}  // namespace StoreListing
