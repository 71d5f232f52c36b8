#pragma once
// Choosing between the player data on this device and the copy online, so that no
// progress is ever lost to the other copy:
// - the online copy replaces the local one when it is newer (another device played) and
//   this device has not played since the last sync the backend acknowledged;
// - the local copy is uploaded when it changed since that sync and the online one did not;
// - when both changed, the one with more progress is kept and the other is saved as a
//   conflict copy next to the save files ("GD.conflict-<time>-<which>.jto", in the save
//   format: renamed to GD.jto it is loaded as the save).
// The last acknowledged sync (the account, revision and fingerprint of the data) is kept
// in "GD.sync" beside the saves: JSON in the saves' length-prefixed framing, written as
// durably, not encrypted (it holds no secret).

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/client_datas.h"

namespace cloud_sync {

constexpr const char* kStateFile = "GD.sync";

/// The last sync the backend acknowledged.
struct Acked {
    std::string playerId;
    int64_t revision = -1;  ///< -1: none known
    std::string fingerprint;
    bool knownFor(const std::string& player) const { return revision >= 0 && playerId == player; }
};

/// Reads the state file; an absent or unreadable one is "none known" (logged when damaged).
Acked LoadAcked(const std::filesystem::path& file);
/// Writes it durably; false (logged) when it cannot.
bool SaveAcked(const std::filesystem::path& file, const Acked& acked);

/// The SHA-256 of the player data's compact JSON.
std::string Fingerprint(const ClientDatas::GameDatas& gd);

struct Online {
    bool present = false;  ///< the backend holds a readable copy
    int64_t revision = 0;  ///< the backend's current revision (also when unreadable)
    ClientDatas::GameDatas data;
};

enum class Choice {
    Same,                  ///< both copies hold the same data
    TakeOnline,            ///< the online copy replaces the local one
    Upload,                ///< the local copy goes online
    UploadOnlineAside,     ///< both changed, the local one has more progress: online copy set aside, local uploaded
    TakeOnlineLocalAside,  ///< both changed, the online one has as much or more: local copy set aside
};
const char* ToString(Choice c);

/// The choice for `player`. `localIsFresh`: the local data is a new player's defaults
/// (nothing to lose).
Choice Decide(const ClientDatas::GameDatas& local, bool localIsFresh, const Acked& acked, const std::string& player,
              const Online& online);

/// Saves `gd` as a conflict copy in `folder`; returns its path (empty, logged, on failure).
std::filesystem::path SaveConflictCopy(const std::filesystem::path& folder, const ClientDatas::GameDatas& gd,
                                       const char* which);

}  // namespace cloud_sync
