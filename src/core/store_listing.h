#pragma once
// The address of the game's page in the app store, where the review popup sends a
// player who agrees to rate the game. It is a setting of the build, read from
// assets/config/store_listing.json ({"StoreListing": "https://..."}), so a release for
// another store changes the file, not the code.

#include <string>

namespace StoreListing {

constexpr const char* kFile = "config/store_listing.json";

/// The address (read once; empty with a log line when the file is missing or broken).
const std::string& Address();
/// Reads the address again at the next call (tests).
void Reset();

}  // namespace StoreListing
