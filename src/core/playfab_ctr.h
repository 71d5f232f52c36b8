#pragma once
// PlayfabCtr, the backend client. During loading it logs the player in with the install
// id of the settings, corrects the game clock with the server's time, follows the
// configuration's online version and merges the player data kept online; while the game
// runs it sends the player data whenever the game saves.
//
// Requests go out on a worker thread (BackendWorker) and their answers are handled on
// the main thread, once a frame. Nothing waits forever: a backend that cannot be reached
// or does not answer ends the loading steps offline within about ten seconds, and the
// game plays on its local data; the client tries again now and then and syncs once the
// backend answers. Only one write of the player data is in flight at a time; a newer
// save replaces the one waiting, and failed writes are retried with a growing pause.
// Neither copy of the player data ever overwrites progress the other has (cloud_sync.h).
//
// The header also holds the game clock's state, which the client keeps because the
// server's time corrects the device's: the offset to the server, and the frozen value
// shown while the app is away or the server time is awaited.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/backend_transport.h"
#include "core/game_ticks.h"
#include "data/client_datas.h"
#include "engine/game_object.h"

class PlayfabCtr : public engine::Behaviour {
public:
    // ---- how long the client waits (real time) ----
    static constexpr std::chrono::milliseconds kLoginTimeout{8000};       ///< loading goes offline after this
    static constexpr std::chrono::milliseconds kRequestTimeout{8000};
    static constexpr std::chrono::milliseconds kServerTimeTimeout{5000};  ///< then the clock runs on device time
    /// A failed write is sent again after 2, 4, 8 ... s, at most a minute apart.
    static inline std::chrono::milliseconds retryFirst{2000};
    static constexpr std::chrono::milliseconds kRetryMost{60'000};
    /// Offline: a new login after 15, 30, 60 ... s, at most five minutes apart.
    static inline std::chrono::milliseconds reconnectFirst{15'000};
    static constexpr std::chrono::milliseconds kReconnectMost{300'000};

    // ---- game clock (read through FScript::GetCurrentTime) ----
    /// Server time minus the device's universal time.
    static inline game_ticks::TimeSpan localTimeOffet{0};
    /// The frozen clock value, in ticks.
    static inline int64_t timeFake = 0;
    /// True while the clock is frozen.
    static inline bool isFakeTime = false;

    /// false: unfreeze, and `timeFake` takes the current time. true: freeze at the value
    /// `timeFake` holds, the moment of the last unfreeze (the start of the run before any).
    static void SetFakeTime(bool ch);
    /// Freezes the clock and asks the backend for its time; when it answers, the offset
    /// is measured, the clock unfreezes and `callBack` runs. The client's own server-time
    /// call always answers: with the server's time, or after its timeout with the device's
    /// time plus the last known offset.
    static void CheckLocalTimeOffset(std::function<void()> callBack);

    /// The backend's server-time call: asks, and later hands the server's universal time
    /// (ticks) to the answer. Registered by Install; without one the clock runs on device
    /// time alone.
    using ServerTimeAnswer = std::function<void(int64_t serverUtcTicks)>;
    static inline std::function<void(ServerTimeAnswer)> requestServerTime;

    // ---- the client's state ----
    static inline std::string CUSTOMERID;          ///< the login id: the install id of the settings
    static inline std::string PLAYERNAME;          ///< the display name last reported by the backend
    static inline std::string _strFileConfigJson;  ///< the last configuration text received
    static inline std::optional<ClientDatas::GameDatas> dataCloud;  ///< the online player data read
    /// The online player data has been merged; only then is the player data sent.
    static inline bool isLoadDone = false;
    static inline bool _isLoadLoginDone = false, _oneLoadLogin = true;
    static inline bool _isLoadConfigDone = false, _oneLoadConfig = true;
    static inline bool _isLoadDataDone = false, _oneLoadData = true;
    /// The pending GetServerTime's callbacks.
    static inline std::function<void(int64_t)> onGetTimeDone;
    static inline std::function<void()> onGetTimeFail;

    /// Every later call goes through `transport`; null plays offline (no backend at all).
    /// Makes the scene object that hands the answers to the main thread each frame and
    /// registers the save hooks and the server-time call.
    static void Install(std::unique_ptr<BackendTransport> transport);
    /// No backend this run, or it has not answered since loading.
    static bool IsOffline();
    /// The account the backend logged this device in as (empty before).
    static const std::string& OnlinePlayerId();

    // ---- loading steps: the first call starts the work, every call answers "done" ----
    static bool CheckLoadLogin();
    static bool CheckLoadConfig();
    static bool CheckLoadData();

    // ---- calls ----
    static void Login();
    static void LoadConfigVer();
    static void LoadConfigCloudData();
    static void LoadCloudData();
    /// Sends the player data (once merged), as indented JSON.
    static void SaveCloudData();
    /// Sets the avatar address to the public profile record's JSON text.
    static void SaveProfileLeadboard();
    static void GetServerTime(std::function<void(int64_t)> onDone, std::function<void()> onFail);
    static void PlayerRename(const std::string& strName);
    /// A call on this player's own path ("/v1/players/{id}/{what}") with the session
    /// ticket; false (and `done` never runs) while offline or not logged in.
    static bool SendPlayerCall(const char* method, const char* what, std::string body,
                               std::function<void(const BackendAnswer&)> done);

    /// Each frame waits for the answers to the requests in flight (headless runs, whose
    /// frames are not real time; see BackendWorker::Pump).
    static inline bool waitEachFrame = false;
    /// Hands the answers in to their callbacks and starts the retries that are due.
    static void Pump();
    /// At quit: waits up to `wait` for the requests in flight (the last save's upload).
    static void Shutdown(std::chrono::milliseconds wait);

    void Update() override { Pump(); }

    /// The clock back to its start: unfrozen, no offset, no server-time call.
    static void ResetClock();
    /// Everything back to the start of a run, the worker stopped (for tests).
    static void ResetStatics();
};
