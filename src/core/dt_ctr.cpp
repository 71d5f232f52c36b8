#include "core/dt_ctr.h"

#include <optional>
#include <system_error>

#include "core/core_hooks.h"
#include "core/save_cipher.h"
#include "core/save_file.h"
#include "data/config_json.h"
#include "data/data_roots.h"
#include "data/game_datas_json.h"
#include "engine/app_folder.h"
#include "engine/log.h"
#include "game/f_script.h"

namespace fs = std::filesystem;

namespace {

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

void FromText(const std::string& text, ConfigDatas::GameConfigs& out) { out = datajson::ParseGameConfigs(text); }
void FromText(const std::string& text, ClientDatas::GameDatas& out) { out = datajson::ParseGameDatas(text); }
void FromText(const std::string& text, GAME_SETTING& out) {
    GAME_SETTING fresh;
    nlohmann::ordered_json::parse(text).get_to(fresh);
    out = fresh;
}

/// The file's JSON text: length prefix, Base64, cipher. Throws on any failure.
std::string ReadJsonText(const fs::path& path) { return DTCtr::AESDecryption(SaveFile::ReadText(path)); }

/// A file in place still holds a readable save (it may then become the backup).
bool ReadsBack(const fs::path& path) {
    try {
        return nlohmann::ordered_json::accept(ReadJsonText(path));
    } catch (const std::exception&) {
        return false;
    }
}

template <class Root>
void SaveRoot(const fs::path& path, const Root& root) {
    try {
        SaveFile::WriteText(path, DTCtr::AESEncryption(ToText(root)), ReadsBack);
    } catch (const std::exception& e) {
        engine::Log().error("cannot save {}: {}", path.filename().string(), e.what());
    }
}

/// Reads a root from one file; false (with the reason in `why`) when it cannot be read.
template <class Root>
bool TryRead(const fs::path& path, Root& root, std::string& why) {
    try {
        FromText(ReadJsonText(path), root);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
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
        loaded = TryRead(path, root, why);
        if (!loaded) {
            const fs::path aside = SaveFile::MoveAside(path);
            engine::Log().warn("{} cannot be read ({}); set aside as {}", name, why,
                               aside.empty() ? std::string("(could not be moved)") : aside.filename().string());
        }
    } else if (hasBackup) {
        engine::Log().warn("{} is missing but its backup is there", name);
    }
    if (!loaded && hasBackup) {
        loaded = TryRead(backup, root, why);
        if (loaded) {
            engine::Log().warn("{}: loaded the backup {}", name, backup.filename().string());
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
        if (!TryRead(path, root, why)) engine::Log().error("{} cannot be read back after creating it ({})", name, why);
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
    BindRoots();
}
