#pragma once
// DTCtr, the data controller: the three roots of saved state (the configuration GC,
// the player data GD, the settings GS) and their files in the app data folder, "GC.jto",
// "GD.jto" and "GS.jto", each the Base64 of the AES encryption of the root's JSON.
//
// A file that exists but cannot be read back is never overwritten: it is set aside
// under a timestamped name, the load falls back to the file's backup, and only when
// that fails too does the game go on with the data in memory (the defaults at the
// first load). Every such step is logged, and the loading step still completes.

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_setting.h"
#include "data/client_datas.h"
#include "data/game_configs.h"

class DTCtr {
public:
    static constexpr const char* kConfigFile = "GC.jto";
    static constexpr const char* kDataFile = "GD.jto";
    static constexpr const char* kSettingFile = "GS.jto";

    // ---- the roots: one object each for the whole run, changed in place ----
    static inline ConfigDatas::GameConfigs GC;
    static inline ClientDatas::GameDatas GD;
    static inline GAME_SETTING GS;
    static inline PROFILE_LEADBOARD profileLeadboard;

    /// The files, in the app data folder (SDL's per-user folder, or --data-dir).
    static std::filesystem::path PATH_GAME_CONFIG();
    static std::filesystem::path PATH_GAME_DATA();
    static std::filesystem::path PATH_GAME_SETTING();

    // ---- loading state ----
    static inline bool _isLoadConfigDone = false;
    static inline bool _isLoadDataDone = false;
    static inline bool _isLoadSettingDone = false;
    static inline bool _oneLoadConfig = true;  ///< the load has not been started yet
    static inline bool _oneLoadData = true;
    static inline bool _oneLoadSetting = true;

    /// The cipher's key text (32 characters) and IV text (16), from the settings
    /// WAVEHOLD_SAVE_KEY and WAVEHOLD_SAVE_IV or their defaults. Never logged.
    static const std::string& key();
    static const std::string& iv();

    // ---- one-shot checks of the loading pipeline: start once, then report done ----
    static bool CheckLoadSetting();
    static bool CheckLoadConfig();
    static bool CheckLoadData();

    // ---- load: create from memory when missing, read, make it the root, write back ----
    static void LoadSetting();
    static bool LoadLocalConfig();
    static void LoadLocalData();

    // ---- save ----
    static void SaveLocalConfig();
    static void SaveLocalData();
    static void SaveSetting();

    /// Whether the player data file exists.
    static bool CheckFileDataLocal();
    /// The save files this run does not write: they are there but cannot be opened
    /// (permission, a folder in their place), so they are left as they are.
    static std::vector<std::string> UnsavedFiles();
    /// With the quit time when asked, then the player data to its file and to the
    /// backend, then the public profile to the backend; nothing while the save is held.
    static void SaveAllGameData(bool isSaveTimeQuit);
    /// The progress in memory is not the player's own (a developer's trial battle plays
    /// on a borrowed profile): while held, SaveAllGameData writes nothing anywhere, and
    /// loading the player data only reads its file.
    static inline bool _isHoldSaveData = false;
    /// Fresh player data and profile, saved at once.
    static void ResetData();

    /// JSON text to the Base64 of its encryption, and back (throws SaveCipherError).
    static std::string AESEncryption(const std::string& inputData);
    static std::string AESDecryption(const std::string& inputData);

    /// Fresh roots, flags and cipher settings, with the data links bound (for tests).
    static void ResetStatics();
    /// Points the data classes' links at GC and GD (done on first use and by ResetStatics).
    static void BindRoots();
};
