#include "core/dt_ctr.h"

#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/core_hooks.h"
#include "core/localization_ctr.h"
#include "core/save_cipher.h"
#include "core/save_file.h"
#include "data/config_json.h"
#include "data/data_roots.h"
#include "data/game_datas_json.h"
#include "engine/app_folder.h"
#include "engine/log.h"
#include "util/f_script.h"

namespace fs = std::filesystem;

namespace {

// The toolbox vibrates only while the player's settings allow it.
bool VibrateSetting() { return DTCtr::GS.IsOnVibrate; }
[[maybe_unused]] const bool kVibrateSwitchLinked = (FScript::isVibrateOn = &VibrateSetting, true);

std::optional<std::string>& KeyText() {
    static std::optional<std::string> k;
    return k;
}
std::optional<std::string>& IvText() {
    static std::optional<std::string> v;
    return v;
}

// ---- each root's JSON text ----
std::string ToText(const ConfigDatas::GameConfigs& gc) { return datajson::WriteGameConfigs(gc); }
std::string ToText(const ClientDatas::GameDatas& gd) { return datajson::WriteGameDatas(gd); }
std::string ToText(const GAME_SETTING& gs) { return nlohmann::ordered_json(gs).dump(-1, ' ', true); }

// ---- reading a root back, only from a file of its own kind ----
// Each kind of save has members the others lack; a file without them (an empty object,
// the settings in the player data's place) is not taken for that kind: it would reset
// the progress to the defaults and then become the backup.
using Json = nlohmann::ordered_json;

void RequireKind(const Json& j, std::initializer_list<const char*> members, const char* kind) {
    if (!j.is_object()) throw std::runtime_error(std::string("not ") + kind + ": the text is no JSON object");
    for (const char* m : members)
        if (!j.contains(m)) throw std::runtime_error(std::string("not ") + kind + ": it has no \"" + m + "\"");
}

Json ParseJson(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
}

void FromText(const std::string& text, ConfigDatas::GameConfigs& out) {
    const Json j = ParseJson(text);
    RequireKind(j, {"System", "EnemyManager", "BattlePage"}, "a configuration");
    out = datajson::ParseGameConfigs(text);
}
void FromText(const std::string& text, ClientDatas::GameDatas& out) {
    const Json j = ParseJson(text);
    RequireKind(j, {"System", "Gold", "Gem", "BattlePage"}, "player data");
    out = datajson::ParseGameDatas(text);
}
void FromText(const std::string& text, GAME_SETTING& out) {
    const Json j = ParseJson(text);
    RequireKind(j, {"GS_UserProfile", "IdLanguage"}, "settings");
    GAME_SETTING fresh;
    j.get_to(fresh);
    out = fresh;
}

/// The file's JSON text: length prefix, Base64, cipher. Throws on any failure.
std::string ReadJsonText(const fs::path& path) { return DTCtr::AESDecryption(SaveFile::ReadText(path)); }

/// A file in place still holds a readable save of its kind (it may then become the
/// backup): the same reading as loading, so a backup is only ever a file that loads.
template <class Root>
bool ReadsBack(const fs::path& path) {
    try {
        Root root;
        FromText(ReadJsonText(path), root);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// Files that are there but cannot be opened (permission, a folder in their place):
/// they may hold the player's progress, so this run never writes over them.
std::set<fs::path>& HeldFiles() {
    static std::set<fs::path> held;
    return held;
}

template <class Root>
void SaveRoot(const fs::path& path, const Root& root) {
    if (HeldFiles().count(path)) {
        engine::LogOnce("dt-held-" + path.filename().string(),
                        path.filename().string() +
                            " is not saved in this run: the file in place cannot be opened and is left as it is");
        return;
    }
    try {
        SaveFile::WriteText(path, DTCtr::AESEncryption(ToText(root)), ReadsBack<Root>);
    } catch (const std::exception& e) {
        engine::Log().error("cannot save {}: {}", path.filename().string(), e.what());
    }
}

enum class ReadResult { Loaded, Damaged, Unopenable };

/// Reads a root from one file; on failure the reason is in `why`.
template <class Root>
ReadResult TryRead(const fs::path& path, Root& root, std::string& why) {
    try {
        FromText(ReadJsonText(path), root);
        return ReadResult::Loaded;
    } catch (const SaveFileAccessError& e) {
        why = e.what();
        return ReadResult::Unopenable;
    } catch (const std::exception& e) {
        why = e.what();
        return ReadResult::Damaged;
    }
}

/// The load steps of one file, with the recovery: a missing file is created from the
/// root in memory (unless a backup is there to restore), an unreadable one is set
/// aside and its backup tried, and the root read is written back fresh (unless `write`
/// is false: then the files are only read, and recovered ones set aside).
template <class Root>
void LoadRoot(const fs::path& path, Root& root, bool write = true) {
    const std::string name = path.filename().string();
    const fs::path backup = SaveFile::BackupPath(path);
    std::error_code ec;
    const bool hasFile = fs::exists(path, ec);
    const bool hasBackup = fs::exists(backup, ec);

    bool loaded = false;
    std::string why;
    if (hasFile) {
        const ReadResult r = TryRead(path, root, why);
        loaded = r == ReadResult::Loaded;
        if (r == ReadResult::Unopenable) {
            // Not damage: the progress in it may be newer than any copy, so it stays.
            HeldFiles().insert(path);
            engine::Log().error("{}; it is left as it is, and this run plays on without saving over it", why);
        } else if (r == ReadResult::Damaged) {
            const fs::path aside = SaveFile::MoveAside(path);
            engine::Log().warn("{} cannot be read ({}); set aside as {}", name, why,
                               aside.empty() ? std::string("(could not be moved)") : aside.filename().string());
        }
    } else if (hasBackup) {
        engine::Log().warn("{} is missing but its backup is there", name);
    }
    if (!loaded && hasBackup) {
        const ReadResult r = TryRead(backup, root, why);
        loaded = r == ReadResult::Loaded;
        if (loaded) {
            engine::Log().warn("{}: loaded the backup {}", name, backup.filename().string());
        } else if (r == ReadResult::Unopenable) {
            engine::Log().error("{}: the backup cannot be opened either ({}); it is left as it is", name, why);
        } else {
            const fs::path aside = SaveFile::MoveAside(backup);
            engine::Log().error("{}: the backup cannot be read either ({}); set aside as {}", name, why,
                                aside.empty() ? std::string("(could not be moved)") : aside.filename().string());
        }
    }
    if (!loaded && (hasFile || hasBackup))
        engine::Log().error("{}: no readable copy; the game goes on with the data it has (the defaults at start)",
                            name);
    if (!write) return;
    if (!loaded && !hasFile && !hasBackup) {
        // A first start: the file is made from the defaults and read back.
        SaveRoot(path, root);
        if (TryRead(path, root, why) != ReadResult::Loaded)
            engine::Log().error("{} cannot be read back after creating it ({})", name, why);
    }
    SaveRoot(path, root);
}

}  // namespace

fs::path DTCtr::PATH_GAME_CONFIG() { return engine::AppFolder::DataDir() / kConfigFile; }
fs::path DTCtr::PATH_GAME_DATA() { return engine::AppFolder::DataDir() / kDataFile; }
fs::path DTCtr::PATH_GAME_SETTING() { return engine::AppFolder::DataDir() / kSettingFile; }

const std::string& DTCtr::key() {
    if (!KeyText()) KeyText() = SaveCipher::KeyFromSettings();
    return *KeyText();
}

const std::string& DTCtr::iv() {
    if (!IvText()) IvText() = SaveCipher::IvFromSettings();
    return *IvText();
}

bool DTCtr::CheckLoadSetting() {
    if (_oneLoadSetting) {
        LoadSetting();
        _oneLoadSetting = false;
    }
    return _isLoadSettingDone;
}

bool DTCtr::CheckLoadConfig() {
    if (_oneLoadConfig) {
        LoadLocalConfig();
        _oneLoadConfig = false;
    }
    return _isLoadConfigDone;
}

bool DTCtr::CheckLoadData() {
    if (_oneLoadData) {
        LoadLocalData();
        _oneLoadData = false;
    }
    return _isLoadDataDone;
}

void DTCtr::LoadSetting() {
    BindRoots();
    LoadRoot(PATH_GAME_SETTING(), GS);
    // A language index from another build or a hand-edited file stays within the table.
    LocalizationCtr::ClampLanguage();
    _isLoadSettingDone = true;
}

bool DTCtr::LoadLocalConfig() {
    BindRoots();
    LoadRoot(PATH_GAME_CONFIG(), GC);
    _isLoadConfigDone = true;
    return true;
}

void DTCtr::LoadLocalData() {
    BindRoots();
    LoadRoot(PATH_GAME_DATA(), GD, !_isHoldSaveData);
    _isLoadDataDone = true;
}

void DTCtr::SaveLocalConfig() { SaveRoot(PATH_GAME_CONFIG(), GC); }
void DTCtr::SaveLocalData() { SaveRoot(PATH_GAME_DATA(), GD); }
void DTCtr::SaveSetting() { SaveRoot(PATH_GAME_SETTING(), GS); }

std::vector<std::string> DTCtr::UnsavedFiles() {
    std::vector<std::string> names;
    for (const fs::path& p : HeldFiles()) names.push_back(p.filename().string());
    return names;
}

bool DTCtr::CheckFileDataLocal() {
    std::error_code ec;
    return fs::exists(PATH_GAME_DATA(), ec);
}

void DTCtr::SaveAllGameData(bool isSaveTimeQuit) {
    if (_isHoldSaveData) {
        engine::LogOnce("dt-save-held", "a trial battle's progress is not saved; the saved game stays as it was");
        return;
    }
    if (isSaveTimeQuit) GD.System.TimeQuitTick = FScript::GetCurrentTime();
    SaveLocalData();
    if (CoreHooks::saveCloudData) CoreHooks::saveCloudData();
    if (CoreHooks::saveProfileLeadboard) CoreHooks::saveProfileLeadboard();
}

void DTCtr::ResetData() {
    GD = ClientDatas::GameDatas();
    profileLeadboard = PROFILE_LEADBOARD();
    SaveAllGameData(false);
}

std::string DTCtr::AESEncryption(const std::string& inputData) { return SaveCipher::Encrypt(inputData, key(), iv()); }

std::string DTCtr::AESDecryption(const std::string& inputData) { return SaveCipher::Decrypt(inputData, key(), iv()); }

void DTCtr::BindRoots() { DataRoots::Bind(&GC, &GD); }

void DTCtr::ResetStatics() {
    GC = ConfigDatas::GameConfigs();
    GD = ClientDatas::GameDatas();
    GS = GAME_SETTING();
    profileLeadboard = PROFILE_LEADBOARD();
    _isLoadConfigDone = _isLoadDataDone = _isLoadSettingDone = false;
    _isHoldSaveData = false;
    _oneLoadConfig = _oneLoadData = _oneLoadSetting = true;
    KeyText().reset();
    IvText().reset();
    HeldFiles().clear();
    SaveFile::ForgetSession();
    BindRoots();
}
