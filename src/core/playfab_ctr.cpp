/*
 * Keeps the player data of this device in step with a backend and also fetches the configuration
 * and the server time. Login has to come first, because later requests carry the ticket and player
 * id it stores in the one shared Client. Answers arrive as callbacks that update that state and
 * may start the next request. Saves pass through a single waiting slot, one write at a time, each
 * naming the revision it replaces; a 409 answer leads to a fresh read and a comparison. Pump must
 * be called regularly, since retries and reconnects start there.
 */
#include "core/playfab_ctr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

#include "core/backend_worker.h"
#include "core/cloud_sync.h"
#include "core/core_hooks.h"
#include "core/device_clock.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/m_ctr.h"
#include "core/player_data_text.h"
#include "core/secrets.h"
#include "data/config_check.h"
#include "data/config_json.h"
#include "engine/app_folder.h"
#include "engine/log.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// 16 random bytes give 128 bits, enough that two installs do not end up with the same id by
// chance.
constexpr size_t kInstallIdBytes = 16;

/// A save on its way to the backend: the indented text sent and the fingerprint that
/// becomes the acknowledged one when it lands.
struct Upload {
    std::string text;
    std::string fingerprint;
};

/// Main-thread state of the client (the Part's flags live in the class).
struct Client {
    // Null means there is no backend at all, so code that sends has to test it first.
    std::unique_ptr<BackendWorker> worker;
    // Set when a login or the loading read fails, and cleared only after both a login and a data
    // read have succeeded in Reconnect.
    bool offline = false;
    std::string ticket;  ///< the session ticket; never logged
    std::string playerId;
    cloud_sync::Acked acked;      ///< the last sync the backend acknowledged
    int64_t serverRevision = 0;   ///< the revision the next write replaces

    // Also stays true while a 409 or 401 answer is being dealt with, so that no save slips out in
    // the middle of that exchange.
    bool writeInFlight = false;
    // A single slot, not a list: each save holds the whole player data, so an older waiting one
    // has no value once a newer one exists.
    std::optional<Upload> queued;  ///< the newest save not sent yet
    int writeFailures = 0;
    bool retryPending = false;
    Clock::time_point retryAt{};
    bool onlineAhead = false;  ///< another device holds more progress: no more uploads this run

    // True from the new login until the data read behind it has ended, which keeps Pump from
    // starting a second attempt.
    bool reconnecting = false;
    int reconnectFailures = 0;
    Clock::time_point reconnectAt{};

    // The last avatar text handed to the worker, kept to skip repeats; it is empty again after a
    // failed call.
    std::string avatarSent;
    engine::GameObject* host = nullptr;
};

// Created on first use. Callbacks call this again instead of holding a reference of their own.
Client& C() {
    static Client c;
    return c;
}

std::filesystem::path SyncFile() { return engine::AppFolder::DataDir() / cloud_sync::kStateFile; }

/// The error line of a failed call: the Part's colour tags around the backend's report.
void LogError(const std::string& what, const BackendAnswer& a) {
    std::string report = a.error;
    // Status 0 means no HTTP answer came, so the transport's own error text is kept. Otherwise the
    // body's "message" is used if it is a text: a 503 with an HTML page gives "HTTP 503: no
    // details".
    if (a.status != 0) {
        const Json j = Json::parse(a.body, nullptr, false);
        const std::string msg = j.is_object() && j.contains("message") && j["message"].is_string()
                                    ? j["message"].get<std::string>()
                                    : std::string("no details");
        report = "HTTP " + std::to_string(a.status) + ": " + msg;
    }
    engine::Log().warn("<color=yellow>backend: {}: {} </color>", what, report);
}

// Text that is not JSON gives a discarded value instead of an exception, and is_object() is false
// for that value.
Json Body(const BackendAnswer& a) { return Json::parse(a.body, nullptr, false); }

// The ticket is copied when the request is built, so a write that must use a new ticket has to be
// built again after the login, as SendQueuedWrite does.
BackendRequest Request(const char* method, std::string path, std::string body = {}) {
    BackendRequest r;
    r.method = method;
    r.path = std::move(path);
    r.body = std::move(body);
    r.ticket = C().ticket;
    return r;
}

std::string PlayerPath(const char* what) { return "/v1/players/" + C().playerId + "/" + what; }

// Doubles the pause with each failure up to `most`. With a first pause of 2 s, failure counts 0,
// 1, 2 and 3 give 2, 4, 8 and 16 s, unless `most` is lower.
std::chrono::milliseconds Backoff(int failures, std::chrono::milliseconds first, std::chrono::milliseconds most) {
    // The cap keeps the shift below the 64 bits of the number and the product in range: 2000 ms
    // times 65,536 is about 131 million ms.
    const int shift = std::min(failures, 16);
    return std::min(most, first * (int64_t{1} << shift));
}

void GoOffline(const std::string& why) {
    Client& c = C();
    // Warns only on the change to offline; later failed attempts just move the next reconnect
    // further away.
    if (!c.offline)
        engine::Log().warn("backend: offline ({}); the game plays on its local data and syncs when the backend answers again",
                           why);
    c.offline = true;
    c.reconnectAt = Clock::now() + Backoff(c.reconnectFailures++, PlayfabCtr::reconnectFirst, PlayfabCtr::kReconnectMost);
}

// Call this only when the backend is known to hold exactly the fingerprinted data at this
// revision. The record goes to disk because the next start hands it to Decide when it compares the
// two copies.
void RecordAcked(int64_t revision, const std::string& fingerprint) {
    Client& c = C();
    c.serverRevision = revision;
    c.acked = cloud_sync::Acked{c.playerId, revision, fingerprint};
    cloud_sync::SaveAcked(SyncFile(), c.acked);
}

void SendQueuedWrite();

/// The waiting save goes again after a pause that grows with every failure.
void ScheduleRetry() {
    Client& c = C();
    c.retryPending = true;
    // The count is read before it grows, so the first failure waits just retryFirst. A successful
    // write sets it back to 0.
    c.retryAt = Clock::now() + Backoff(c.writeFailures++, PlayfabCtr::retryFirst, PlayfabCtr::kRetryMost);
}

void OnWriteAnswer(const BackendAnswer& a, Upload sent);

/// Puts an upload that failed back in line, unless a newer save is already waiting.
void Requeue(Upload sent) {
    Client& c = C();
    // A save queued while `sent` was on its way is newer and already contains its progress, so the
    // older one is dropped.
    if (!c.queued) c.queued = std::move(sent);
}

// The one place where a save leaves. It can be called at any time: it does nothing while a write
// is out, a retry is waiting, the slot is empty or uploads have stopped.
void SendQueuedWrite() {
    Client& c = C();
    if (!c.worker || c.writeInFlight || c.retryPending || !c.queued || c.onlineAhead) return;
    // Emptying the slot before sending lets SaveCloudData put a newer save there while this one is
    // on its way.
    Upload up = std::move(*c.queued);
    c.queued.reset();
    c.writeInFlight = true;
    // The backend compares this revision with its own: if we send 7 and another device has already
    // made it 8, the answer is 409 and nothing is overwritten.
    const Json body{{"revision", c.serverRevision}, {"data", {{"GDT", up.text}}}};
    c.worker->Send(Request("PUT", PlayerPath("data"), body.dump()),
                   [up](const BackendAnswer& a) mutable { OnWriteAnswer(a, std::move(up)); }, PlayfabCtr::kRequestTimeout);
}

/// What the backend holds for this player, from a data answer; `why` is set when it
/// holds a copy that is not player data.
cloud_sync::Online ReadOnline(const Json& j, std::string& why) {
    cloud_sync::Online online;
    online.revision = j.value("revision", int64_t{0});
    const auto data = j.find("data");
    // No "GDT" is the normal case of an account without a save, so `present` stays false and `why`
    // stays empty. The revision is still returned, as the first write has to name it.
    if (data == j.end() || !data->is_object() || !data->contains("GDT")) return online;
    const Json& gdt = (*data)["GDT"];
    if (!gdt.is_string()) {
        why = "\"GDT\" is not a text";
        return online;
    }
    // On a failed read `why` is filled and `present` is false, so an unreadable copy is treated as
    // no copy, but with its revision.
    online.present = player_data_text::Read(gdt.get<std::string>(), online.data, why);
    return online;
}

Upload CurrentUpload() {
    // The indented text is what is sent, while the fingerprint is taken from the data itself.
    return Upload{player_data_text::Write(DTCtr::GD, 2), cloud_sync::Fingerprint(DTCtr::GD)};
}

/// A copy set aside for the player to restore: its name goes to the log.
bool SetAside(const ClientDatas::GameDatas& gd, const char* which) {
    const auto path = cloud_sync::SaveConflictCopy(engine::AppFolder::DataDir(), gd, which);
    // An empty path means the copy was not written, and the result tells the caller so.
    if (path.empty()) return false;
    engine::Log().warn("backend: the {} copy of the player data is kept as {}", which, path.filename().string());
    return true;
}

/// While the game runs (a reconnect, or a write refused as stale): the copy in play is
/// never swapped under the player. When the online copy should win, this device's copy
/// is set aside, uploads stop, and the online copy is loaded at the next start.
void ReconcileInPlay(const cloud_sync::Online& online) {
    Client& c = C();
    // The second argument is false because data in play is not treated as a fresh start here,
    // unlike in the merge at loading.
    const cloud_sync::Choice choice = cloud_sync::Decide(DTCtr::GD, false, c.acked, c.playerId, online);
    engine::Log().info("backend: sync during play: {}", cloud_sync::ToString(choice));
    switch (choice) {
        case cloud_sync::Choice::Same:
            // Both sides already hold the same data, so no upload is needed; only the common
            // revision is noted.
            RecordAcked(online.revision, cloud_sync::Fingerprint(DTCtr::GD));
            return;
        case cloud_sync::Choice::UploadOnlineAside:
            SetAside(online.data, "online");
            [[fallthrough]];
        case cloud_sync::Choice::Upload:
            // The next write has to name the revision just read, or it would be refused with 409
            // again.
            c.serverRevision = online.revision;
            // Taken from the data in play now, which may be newer than the save that was refused.
            c.queued = CurrentUpload();
            SendQueuedWrite();
            return;
        case cloud_sync::Choice::TakeOnlineLocalAside:
            SetAside(DTCtr::GD, "local");
            [[fallthrough]];
        case cloud_sync::Choice::TakeOnline:
            // From here SendQueuedWrite and SaveCloudData both stop early, so the online progress
            // is not overwritten during this run.
            c.onlineAhead = true;
            c.queued.reset();
            engine::Log().warn("backend: another device has saved more progress online; it is loaded at the next start");
            return;
    }
}

/// Reads the online copy and reconciles it with the one in play.
void FetchAndReconcile() {
    Client& c = C();
    c.worker->Send(Request("GET", PlayerPath("data")),
                   [](const BackendAnswer& a) {
                       // Cleared before reconciling, because ReconcileInPlay may send at once and
                       // SendQueuedWrite would return while the flag is set.
                       C().writeInFlight = false;
                       if (!a.ok()) {
                           LogError("read player data", a);
                           // The 409 branch emptied the slot, so without this the retry would have
                           // nothing to send. The retried write still names the old revision,
                           // which brings it back here through another 409.
                           if (!C().queued) C().queued = CurrentUpload();
                           ScheduleRetry();
                           return;
                       }
                       std::string why;
                       const cloud_sync::Online online = ReadOnline(Body(a), why);
                       if (!why.empty()) engine::Log().warn("backend: the online player data is ignored: {}", why);
                       ReconcileInPlay(online);
                   },
                   PlayfabCtr::kRequestTimeout);
}

void Relogin(std::function<void(bool)> then);

void OnWriteAnswer(const BackendAnswer& a, Upload sent) {
    Client& c = C();
    if (a.ok()) {
        // Each branch below has to clear this flag, either itself or in the callback it starts; if
        // it stayed set, no save would go out again.
        c.writeInFlight = false;
        c.writeFailures = 0;
        const Json j = Body(a);
        // The recorded fingerprint is that of the save sent, not of the data in play, which may
        // have changed since. An answer without a whole-number revision leaves the old record as
        // it is.
        if (j.is_object() && j.contains("revision") && j["revision"].is_number_integer())
            RecordAcked(j["revision"].get<int64_t>(), sent.fingerprint);
        // Sends the save that came in during this write, now with the new revision.
        SendQueuedWrite();
        return;
    }
    if (a.status == 409) {
        // Another device wrote since. The write stays "in flight" while the online copy
        // is read and compared; what is in play (newer than `sent`) goes up if it wins.
        c.queued.reset();
        FetchAndReconcile();
        return;
    }
    if (a.status == 401) {
        // The ticket expired (the app slept for hours): a new login, then the same write.
        Requeue(std::move(sent));
        Relogin([](bool ok) {
            C().writeInFlight = false;
            if (ok) SendQueuedWrite();
            else ScheduleRetry();
        });
        return;
    }
    c.writeInFlight = false;
    LogError("write player data", a);
    // These failures can pass: no answer, a server error or too many requests. A 503 puts the save
    // back and waits; a 400 drops it and goes on to a newer one, if there is one.
    if (a.status == 0 || a.status >= 500 || a.status == 429) {
        Requeue(std::move(sent));
        ScheduleRetry();
        return;
    }
    // Refused for what it holds: sending it again would be refused again.
    SendQueuedWrite();
}

/// The login answer's ticket and account, shared by the first login and later ones.
bool TakeLogin(const BackendAnswer& a, Json& j) {
    if (!a.ok()) return false;
    j = Body(a);
    if (!j.is_object() || !j.contains("ticket") || !j["ticket"].is_string() || !j.contains("playerId") ||
        !j["playerId"].is_string())
        return false;
    C().ticket = j["ticket"].get<std::string>();
    C().playerId = j["playerId"].get<std::string>();
    if (j.contains("profile") && j["profile"].is_object())
        PlayfabCtr::PLAYERNAME = j["profile"].value("displayName", PlayfabCtr::PLAYERNAME);
    return true;
}

BackendRequest LoginRequest() {
    // Built by hand and not through Request, so an old ticket is not sent along with a login.
    BackendRequest r;
    r.method = "POST";
    r.path = "/v1/login";
    r.body = Json{{"customId", PlayfabCtr::CUSTOMERID}}.dump();
    return r;
}

// `then` runs once for either outcome, and callers rely on that to clear writeInFlight.
void Relogin(std::function<void(bool)> then) {
    C().worker->Send(LoginRequest(),
                     [then = std::move(then)](const BackendAnswer& a) {
                         Json j;
                         const bool ok = TakeLogin(a, j);
                         if (!ok) LogError("log in again", a);
                         then(ok);
                     },
                     PlayfabCtr::kLoginTimeout);
}

/// The merge of the loading step, once the online copy is in.
void CheckAndLoadGameData(const cloud_sync::Online& online) {
    Client& c = C();
    // Returning before isLoadDone is set also makes SaveCloudData return at once.
    if (DTCtr::_isHoldSaveData) {
        // A trial battle on a borrowed profile: nothing is merged or sent this run.
        engine::Log().info("backend: a trial run does not sync the player data");
        return;
    }
    // With no local file but a readable online copy, nothing is loaded here and the choice below
    // works on the data as it stands.
    if (DTCtr::CheckFileDataLocal()) DTCtr::LoadLocalData();
    else if (!online.present) DTCtr::LoadLocalData();  // made from the defaults and read
    // Compares the compact texts with those of a default object, so a device without any progress
    // of its own can be told apart in Decide.
    const bool fresh = player_data_text::Write(DTCtr::GD) == player_data_text::Write(ClientDatas::GameDatas());
    c.acked = cloud_sync::LoadAcked(SyncFile());
    const cloud_sync::Choice choice = cloud_sync::Decide(DTCtr::GD, fresh, c.acked, c.playerId, online);
    engine::Log().info("backend: player data merge: {}", cloud_sync::ToString(choice));
    // Set before the choice, since the upload at the end has to name the revision that was read.
    c.serverRevision = online.revision;
    switch (choice) {
        case cloud_sync::Choice::Same:
            RecordAcked(online.revision, cloud_sync::Fingerprint(DTCtr::GD));
            break;
        case cloud_sync::Choice::TakeOnlineLocalAside:
            if (!SetAside(DTCtr::GD, "local")) {
                // Without its copy this device's progress would be lost: keep it in play.
                engine::Log().error("backend: this device's progress could not be set aside, so it stays in play; "
                                    "the online copy is not loaded");
                // Stops uploads too, so that neither of the two copies overwrites the other.
                c.onlineAhead = true;
                break;
            }
            [[fallthrough]];
        case cloud_sync::Choice::TakeOnline:
            DTCtr::GD = online.data;
            // BindRoots follows each wholesale replacement of DTCtr::GD or DTCtr::GC in this code;
            // keep the pair together.
            DTCtr::BindRoots();
            // Saved locally before the sync record is written, so the record does not name data
            // that this device has not stored yet.
            DTCtr::SaveLocalData();
            RecordAcked(online.revision, cloud_sync::Fingerprint(DTCtr::GD));
            break;
        case cloud_sync::Choice::UploadOnlineAside:
            SetAside(online.data, "online");
            [[fallthrough]];
        case cloud_sync::Choice::Upload:
            // Only queued here; it goes out after the switch, once isLoadDone is set.
            c.queued = CurrentUpload();
            break;
    }
    // Opens SaveCloudData. Saves made before the merge are not sent, as they could replace online
    // progress that had not been compared yet.
    PlayfabCtr::isLoadDone = true;
    SendQueuedWrite();
}

/// Offline since loading: log in again and merge, now that the backend answers.
void Reconnect() {
    Client& c = C();
    c.reconnecting = true;
    c.worker->Send(LoginRequest(),
                   [](const BackendAnswer& a) {
                       Json j;
                       if (!TakeLogin(a, j)) {
                           C().reconnecting = false;
                           GoOffline(a.error.empty() ? "the login was refused" : a.error);
                           return;
                       }
                       C().worker->Send(Request("GET", PlayerPath("data")),
                                        [](const BackendAnswer& d) {
                                            Client& cc = C();
                                            cc.reconnecting = false;
                                            if (!d.ok()) {
                                                LogError("read player data", d);
                                                GoOffline("the player data could not be read");
                                                return;
                                            }
                                            // Cleared only now that both steps have worked; a
                                            // login alone does not count as being online.
                                            cc.offline = false;
                                            cc.reconnectFailures = 0;
                                            engine::Log().info("backend: online again as {}", cc.playerId);
                                            std::string why;
                                            const cloud_sync::Online online = ReadOnline(Body(d), why);
                                            if (!why.empty())
                                                engine::Log().warn("backend: the online player data is ignored: {}", why);
                                            // The merge at loading did not run while offline, so
                                            // the last sync record has to be read here before
                                            // Decide can use it.
                                            cc.acked = cloud_sync::LoadAcked(SyncFile());
                                            PlayfabCtr::isLoadDone = true;
                                            ReconcileInPlay(online);
                                        },
                                        PlayfabCtr::kRequestTimeout);
                   },
                   PlayfabCtr::kLoginTimeout);
}

// Runs after TakeLogin has stored the ticket and id. The done flag comes last, so CheckLoadLogin
// reports success only when the profile is settled.
void OnSuccess(const Json& j) {
    // 1. The clock: the server's time corrects the device's.
    PlayfabCtr::CheckLocalTimeOffset(nullptr);
    // 2. A first login takes the account's id; later ones keep it (and follow the account
    //    when the backend has given this install another one).
    auto& profile = DTCtr::GS.GS_UserProfile;
    if (profile.PlayerId.empty()) {
        profile.SetDateStartGame();
        profile.SetPlayerId(C().playerId);
        DTCtr::SaveSetting();
    } else if (profile.PlayerId != C().playerId) {
        engine::Log().warn("backend: this install now plays account {} (the settings named {})", C().playerId,
                           profile.PlayerId);
        profile.SetPlayerId(C().playerId);
        DTCtr::SaveSetting();
    }
    // 3. The identifier on the loading screen. (The display name was set when the account
    //    was made; a login does not overwrite a name the player chose.)
    LCtr::SetTxPlayerId();
    engine::Log().info("backend: logged in as {}{}", C().playerId, j.value("created", false) ? " (new account)" : "");
    PlayfabCtr::_isLoadLoginDone = true;
}

// Each way out has to call done() or hand over to LoadConfigCloudData, which does so later;
// otherwise CheckLoadConfig would keep answering false.
void OnLoadConfigVer(const BackendAnswer& a) {
    auto done = [] { PlayfabCtr::_isLoadConfigDone = true; };
    if (!a.ok()) {
        LogError("read the configuration version", a);
        done();
        return;
    }
    const Json j = Body(a);
    const Json* data = j.is_object() && j.contains("data") && j["data"].is_object() ? &j["data"] : nullptr;
    if (!data || !data->contains("VER") || !(*data)["VER"].is_string()) {
        engine::Log().warn("backend: the title data has no VER; the local configuration stays in use");
        done();
        return;
    }
    int v = 0;
    try {
        v = std::stoi((*data)["VER"].get<std::string>());
    } catch (const std::exception&) {
        engine::Log().warn("backend: the title data's VER is not a number; the local configuration stays in use");
        done();
        return;
    }
    // Any difference counts, not just a higher number: with 7 recorded, both "8" and "6" cause a
    // download. CheckNewVer can ask for one even when the numbers are equal.
    if (v != DTCtr::GS.GS_UserProfile.VerCheckConfig || MCtr::CheckNewVer()) {
        PlayfabCtr::LoadConfigCloudData();
        return;
    }
    DTCtr::LoadLocalConfig();
    done();
}

void OnLoadConfigCloudData(const BackendAnswer& a) {
    auto done = [] { PlayfabCtr::_isLoadConfigDone = true; };
    if (!a.ok()) {
        LogError("read the configuration", a);
        done();
        return;
    }
    const Json j = Body(a);
    const Json* data = j.is_object() && j.contains("data") && j["data"].is_object() ? &j["data"] : nullptr;
    if (!data || !data->contains("CF") || !(*data)["CF"].is_string() || !data->contains("VER")) {
        engine::Log().warn("backend: the title data has no CF with its VER; the local configuration stays in use");
        done();
        return;
    }
    const std::string text = (*data)["CF"].get<std::string>();
    int v = 0;
    // Everything is read into locals first, so a bad answer leaves the configuration in use
    // unchanged.
    ConfigDatas::GameConfigs gc;
    try {
        // Only the presence of VER was tested above. If it is not a text, get() throws and the
        // catch below keeps the local configuration.
        v = std::stoi((*data)["VER"].get<std::string>());
        const auto parsed = datajson::Json::parse(text);
        // Checked before it is converted, so that the log can list all reported problems with the
        // version they belong to.
        const auto problems = datajson::CheckGameConfigs(parsed);
        if (!problems.empty()) {
            engine::Log().error("backend: configuration {} fails the check; the local one stays in use:\n{}", v,
                                datajson::FormatProblems(problems));
            done();
            return;
        }
        gc = datajson::ReadGameConfigs(parsed);
    } catch (const std::exception& e) {
        engine::Log().error("backend: the online configuration cannot be read ({}); the local one stays in use", e.what());
        done();
        return;
    }
    PlayfabCtr::_strFileConfigJson = text;
    DTCtr::GC = std::move(gc);
    DTCtr::BindRoots();
    DTCtr::SaveLocalConfig();
    // The versions are recorded only now that the configuration is in its file.
    DTCtr::GS.GS_UserProfile.SetVerCheckConfig(v);
    DTCtr::GS.VerUpdate = WAVEHOLD_VERSION;
    DTCtr::SaveSetting();
    engine::Log().info("backend: configuration version {} installed", v);
    done();
}

void OnLoadCloudData(const BackendAnswer& a) {
    if (!a.ok()) {
        LogError("read player data", a);
        GoOffline("the player data could not be read");
        // Marked done even on failure so that loading can finish. isLoadDone stays false, so saves
        // are not sent until Reconnect has compared the copies.
        PlayfabCtr::_isLoadDataDone = true;
        return;
    }
    std::string why;
    const cloud_sync::Online online = ReadOnline(Body(a), why);
    if (!why.empty())
        engine::Log().warn("backend: the online player data cannot be read ({}); it is ignored and this device's copy "
                           "goes online (the backend keeps earlier revisions)",
                           why);
    if (online.present) PlayfabCtr::dataCloud = online.data;
    CheckAndLoadGameData(online);
    PlayfabCtr::_isLoadDataDone = true;
}

}  // namespace

void PlayfabCtr::Install(std::unique_ptr<BackendTransport> transport) {
    Client& c = C();
    // An earlier worker is dropped first, so a second Install without a transport really ends with
    // no backend.
    c.worker.reset();
    if (transport) {
        engine::Log().info("backend: {}", transport->Describe());
        c.worker = std::make_unique<BackendWorker>(std::move(transport));
    } else {
        engine::Log().info("backend: none; the game plays offline");
    }
    c.host = engine::GameObject::Create("PlayfabCtr");
    c.host->AddComponent<PlayfabCtr>();
    CoreHooks::saveCloudData = SaveCloudData;
    CoreHooks::saveProfileLeadboard = SaveProfileLeadboard;
    // Every path calls `answer` once, with the server's time or with the device's time plus the
    // last offset.
    requestServerTime = [](ServerTimeAnswer answer) {
        // Without a server time the clock goes on from the device's, with the last offset.
        auto deviceTime = [answer] { answer(DeviceClock::UtcNow() + localTimeOffet.count()); };
        Client& cl = C();
        if (!cl.worker || cl.offline) {
            deviceTime();
            return;
        }
        // This request carries no ticket, so it does not depend on a login.
        BackendRequest r;
        r.method = "GET";
        r.path = "/v1/time";
        cl.worker->Send(r,
                        [answer, deviceTime](const BackendAnswer& a) {
                            const Json j = Body(a);
                            if (a.ok() && j.is_object() && j.contains("serverTimeMs") && j["serverTimeMs"].is_number_integer()) {
                                // There are 10,000 ticks to a millisecond, so a tick is 100 ns:
                                // 1,500 ms since the Unix epoch add 15,000,000 ticks to
                                // kUnixEpoch.
                                answer(game_ticks::kUnixEpoch + j["serverTimeMs"].get<int64_t>() * 10'000);
                                return;
                            }
                            LogError("read the server time (the clock goes on from the device's)", a);
                            deviceTime();
                        },
                        kServerTimeTimeout);
    };
}

bool PlayfabCtr::IsOffline() { return !C().worker || C().offline; }

const std::string& PlayfabCtr::OnlinePlayerId() { return C().playerId; }

// Meant to be polled: the first call starts the login and later calls only report whether it has
// ended, whether it worked or not.
bool PlayfabCtr::CheckLoadLogin() {
    if (_oneLoadLogin) {
        _oneLoadLogin = false;
        if (!C().worker) {
            C().offline = true;
            _isLoadLoginDone = true;
        } else {
            auto& profile = DTCtr::GS.GS_UserProfile;
            // Made once and saved before the login, so the next run sends the same id and reaches
            // the same account.
            if (profile.InstallId.empty()) {
                profile.InstallId = secrets::RandomHex(kInstallIdBytes);
                DTCtr::SaveSetting();
            }
            CUSTOMERID = profile.InstallId;
            Login();
        }
    }
    return _isLoadLoginDone;
}

bool PlayfabCtr::CheckLoadConfig() {
    if (_oneLoadConfig) {
        _oneLoadConfig = false;
        // Whether we are offline is decided at the first call only, so the login step has to be
        // over by then.
        if (IsOffline()) _isLoadConfigDone = true;  // the local configuration stays
        else LoadConfigVer();
    }
    return _isLoadConfigDone;
}

bool PlayfabCtr::CheckLoadData() {
    if (_oneLoadData) {
        _oneLoadData = false;
        // _isLoadDataDone is also what allows Pump to start reconnecting.
        if (IsOffline()) _isLoadDataDone = true;  // the local data stays; merged once online
        else LoadCloudData();
    }
    return _isLoadDataDone;
}

void PlayfabCtr::Login() {
    if (!C().worker) return;
    C().worker->Send(LoginRequest(),
                     [](const BackendAnswer& a) {
                         Json j;
                         if (!TakeLogin(a, j)) {
                             LogError("log in", a);
                             // The game goes on after a refused login as well; Pump tries again
                             // once the data step is done.
                             GoOffline(a.status == 0 ? a.error : "the login was refused");
                             _isLoadLoginDone = true;
                             return;
                         }
                         OnSuccess(j);
                     },
                     kLoginTimeout);
}

void PlayfabCtr::LoadConfigVer() {
    BackendRequest r = Request("GET", "/v1/title-data");
    r.query["keys"] = "VER";
    C().worker->Send(r, OnLoadConfigVer, kRequestTimeout);
}

void PlayfabCtr::LoadConfigCloudData() {
    BackendRequest r = Request("GET", "/v1/title-data");
    r.query["keys"] = "VER,CF";  // one committed pair: the text with its own version
    C().worker->Send(r, OnLoadConfigCloudData, kRequestTimeout);
}

void PlayfabCtr::LoadCloudData() { C().worker->Send(Request("GET", PlayerPath("data")), OnLoadCloudData, kRequestTimeout); }

void PlayfabCtr::SaveCloudData() {
    Client& c = C();
    if (!isLoadDone || !c.worker) return;
    if (c.onlineAhead) {
        engine::LogOnce("backend-online-ahead",
                        "backend: this device's saves stay local this run; another device's progress is online");
        return;
    }
    c.queued = CurrentUpload();  // the newest replaces one still waiting
    SendQueuedWrite();
}

void PlayfabCtr::SaveProfileLeadboard() {
    Client& c = C();
    if (!c.worker || c.ticket.empty()) return;
    const std::string text = nlohmann::ordered_json(DTCtr::profileLeadboard).dump();
    if (text == c.avatarSent) return;
    // Set before the answer comes, so that repeated calls do not send the same text twice; a
    // failure clears it and the next call sends again.
    c.avatarSent = text;
    c.worker->Send(Request("PUT", PlayerPath("avatar"), Json{{"avatarUrl", text}}.dump()),
                   [](const BackendAnswer& a) {
                       if (!a.ok()) {
                           LogError("set the avatar address", a);
                           C().avatarSent.clear();
                       }
                   },
                   kRequestTimeout);
}

void PlayfabCtr::GetServerTime(std::function<void(int64_t)> onDone, std::function<void()> onFail) {
    // Both callbacks live in static members, so a later call replaces them, and an answer uses the
    // pair present when it arrives.
    onGetTimeDone = std::move(onDone);
    onGetTimeFail = std::move(onFail);
    if (!C().worker) {
        if (onGetTimeFail) onGetTimeFail();
        return;
    }
    C().worker->Send(Request("GET", "/v1/time"),
                     [](const BackendAnswer& a) {
                         const Json j = Body(a);
                         if (a.ok() && j.is_object() && j.contains("serverTimeMs") && j["serverTimeMs"].is_number_integer()) {
                             if (onGetTimeDone) onGetTimeDone(game_ticks::kUnixEpoch + j["serverTimeMs"].get<int64_t>() * 10'000);
                             return;
                         }
                         if (onGetTimeFail) onGetTimeFail();
                     },
                     kServerTimeTimeout);
}

void PlayfabCtr::PlayerRename(const std::string& strName) {
    Client& c = C();
    if (!c.worker || c.ticket.empty()) return;
    c.worker->Send(Request("PUT", PlayerPath("display-name"), Json{{"displayName", strName}}.dump()),
                   [](const BackendAnswer& a) {
                       if (!a.ok()) {
                           LogError("set the display name", a);
                           return;
                       }
                       // The name shown changes only after the backend has accepted it, and it is
                       // taken from the answer, not from strName.
                       PLAYERNAME = Body(a).value("displayName", PLAYERNAME);
                   },
                   kRequestTimeout);
}

// False means nothing was sent and `done` will not be called. True means only that the request was
// handed over; its outcome comes through `done`.
bool PlayfabCtr::SendPlayerCall(const char* method, const char* what, std::string body,
                                std::function<void(const BackendAnswer&)> done) {
    Client& c = C();
    if (!c.worker || c.offline || c.ticket.empty() || c.playerId.empty()) return false;
    c.worker->Send(Request(method, PlayerPath(what), std::move(body)), std::move(done), kRequestTimeout);
    return true;
}

void PlayfabCtr::Pump() {
    Client& c = C();
    if (!c.worker) return;
    c.worker->Pump(waitEachFrame);
    // Read after the worker's Pump, because the callbacks run there may have set new retry or
    // reconnect times.
    const auto now = Clock::now();
    if (c.retryPending && now >= c.retryAt) {
        // Cleared first, since SendQueuedWrite returns while a retry is pending.
        c.retryPending = false;
        SendQueuedWrite();
    }
    // Waits for the data step, so a reconnect does not log in or read data while loading is still
    // doing so.
    if (c.offline && !c.reconnecting && _isLoadDataDone && now >= c.reconnectAt) Reconnect();
}

void PlayfabCtr::Shutdown(std::chrono::milliseconds wait) {
    Client& c = C();
    if (!c.worker) return;
    // A steady clock is used, so a change of the device's time cannot stretch or cut the wait.
    const auto until = Clock::now() + wait;
    // A failed last write is tried again at once: there is no later.
    while (Clock::now() < until) {
        if (c.retryPending) c.retryAt = Clock::now();
        c.worker->Pump();
        if (c.retryPending && Clock::now() >= c.retryAt) {
            c.retryPending = false;
            SendQueuedWrite();
        }
        if (c.worker->pending() == 0 && !c.writeInFlight) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (c.writeInFlight || c.queued)
        engine::Log().warn("backend: the last save did not reach the backend before quitting; it goes online at the next start");
    // With the worker gone, later calls to SaveCloudData, Pump or Shutdown return at once.
    c.worker.reset();
}

void PlayfabCtr::ResetStatics() {
    // The worker goes first, while the rest of the client state still holds its values.
    C().worker.reset();
    C() = Client();
    CUSTOMERID.clear();
    PLAYERNAME.clear();
    _strFileConfigJson.clear();
    dataCloud.reset();
    isLoadDone = false;
    _isLoadLoginDone = _isLoadConfigDone = _isLoadDataDone = false;
    // Each loading step can start once more after a reset.
    _oneLoadLogin = _oneLoadConfig = _oneLoadData = true;
    onGetTimeDone = nullptr;
    onGetTimeFail = nullptr;
    waitEachFrame = false;
    // These first pauses can be changed at run time, so the usual 2 s and 15 s are put back.
    retryFirst = std::chrono::milliseconds(2000);
    reconnectFirst = std::chrono::milliseconds(15'000);
    ResetClock();
}
