/*
 * Picks which copy of the player data survives by comparing fingerprints, revisions and, as a last
 * resort, progress. Decide changes nothing itself: it works from the Acked record that LoadAcked
 * reads and SaveAcked writes, and returns a Choice. SaveConflictCopy writes out a copy that is to
 * be set aside.
 */
#include "core/cloud_sync.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "core/device_clock.h"
#include "core/dt_ctr.h"
#include "core/game_ticks.h"
#include "core/player_data_text.h"
#include "core/save_file.h"
#include "core/secrets.h"
#include "engine/log.h"

namespace cloud_sync {

Acked LoadAcked(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    try {
        const std::string text = SaveFile::ReadText(file);
        const auto j = nlohmann::json::parse(text);
        Acked a;
        // A missing member makes at() throw, so an incomplete record counts as none known instead
        // of matching in part.
        a.playerId = j.at("PlayerId").get<std::string>();
        a.revision = j.at("Revision").get<int64_t>();
        a.fingerprint = j.at("Fingerprint").get<std::string>();
        return a;
    } catch (const std::exception& e) {
        engine::Log().warn("{} cannot be read ({}); the next sync compares the copies' progress",
                           file.filename().string(), e.what());
        return {};
    }
}

bool SaveAcked(const std::filesystem::path& file, const Acked& a) {
    const nlohmann::json j{{"PlayerId", a.playerId}, {"Revision", a.revision}, {"Fingerprint", a.fingerprint}};
    // The record in place becomes the backup when it still reads back.
    return SaveFile::WriteText(file, j.dump(), [](const std::filesystem::path& old) {
        try {
            return nlohmann::json::parse(SaveFile::ReadText(old)).is_object();
        } catch (const std::exception&) {
            return false;
        }
    });
}

// Equal data must give equal text: if the output of Write changes, stored fingerprints stop
// matching and a copy nobody played on counts as changed.
std::string Fingerprint(const ClientDatas::GameDatas& gd) { return secrets::Sha256Hex(player_data_text::Write(gd)); }

const char* ToString(Choice c) {
    switch (c) {
        case Choice::Same: return "the copies are the same";
        case Choice::TakeOnline: return "the online copy is newer";
        case Choice::Upload: return "this device's copy is newer";
        case Choice::UploadOnlineAside: return "both changed; this device's copy has more progress";
        case Choice::TakeOnlineLocalAside: return "both changed; the online copy has as much progress or more";
    }
    return "";
}

Choice Decide(const ClientDatas::GameDatas& local, bool localIsFresh, const Acked& acked, const std::string& player,
              const Online& online) {
    // An online copy that exists but is unreadable also ends here, as present is false for it.
    if (!online.present) return Choice::Upload;
    const std::string localPrint = Fingerprint(local);
    if (localPrint == Fingerprint(online.data)) return Choice::Same;
    const bool known = acked.knownFor(player);
    // Without a record for this player both sides count as changed and progress decides, except
    // that a new player's defaults give way to the online copy.
    const bool localChanged = !localIsFresh && (!known || acked.fingerprint != localPrint);
    // With revision 7 acknowledged: online still 7 and local played gives Upload; online 9 and
    // local untouched gives TakeOnline; online 9 and local played goes on to the progress
    // comparison.
    const bool onlineNewer = !known || online.revision != acked.revision;
    if (!localChanged) return Choice::TakeOnline;
    if (!onlineNewer) return Choice::Upload;
    return player_data_text::ProgressOf(local) > player_data_text::ProgressOf(online.data) ? Choice::UploadOnlineAside
                                                                                           : Choice::TakeOnlineLocalAside;
}

std::filesystem::path SaveConflictCopy(const std::filesystem::path& folder, const ClientDatas::GameDatas& gd,
                                       const char* which) {
    char stamp[32];
    game_ticks::FormatCompact(DeviceClock::LocalNow(), stamp);
    std::filesystem::path path = folder / (std::string("GD.conflict-") + stamp + "-" + which + ".jto");
    // A second conflict with the same stamp and side gets "-2", the next "-3", so an earlier copy
    // is not overwritten.
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (std::string("GD.conflict-") + stamp + "-" + which + "-" + std::to_string(n) + ".jto");
    try {
        // Encrypted like the normal save, so that it loads once renamed. The path was just found
        // free, so no file in place needs to become a backup.
        if (SaveFile::WriteText(path, DTCtr::AESEncryption(player_data_text::Write(gd)),
                                [](const std::filesystem::path&) { return false; }))
            return path;
    } catch (const std::exception& e) {
        engine::Log().error("the conflict copy {} cannot be written: {}", path.filename().string(), e.what());
    }
    return {};
}

}  // namespace cloud_sync
