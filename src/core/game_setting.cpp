/*
 * Changes the settings in place and converts them to and from JSON. Each switch alters its member
 * first, passes the change to a CoreHooks callback where one is used and set, and then calls
 * DTCtr::SaveSetting, so the save comes after the change. The to_json functions build a fresh
 * object whose member order is the order of the assignments, while the from_json functions lay the
 * members they find over the values already held.
 */
#include "core/game_setting.h"

#include <algorithm>

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "data/json_io.h"
#include "util/f_script.h"

void GS_USER_PROFILE::SetDateStartGame() { Tick_dateStartGame = FScript::GetCurrentTime(); }

void GAME_SETTING::SetOnOffMusic() {
    // Taken before the flip because the hook expects the mute state, which equals the old value:
    // music that was on (true) is now muted (true).
    const bool wasOn = IsOnMusic;
    IsOnMusic = !IsOnMusic;
    if (CoreHooks::setAudioMute) CoreHooks::setAudioMute(wasOn);
    DTCtr::SaveSetting();
}

void GAME_SETTING::SetOnOffSound() {
    IsOnSound = !IsOnSound;
    DTCtr::SaveSetting();
}

void GAME_SETTING::SetOnOffVibrate() {
    IsOnVibrate = !IsOnVibrate;
    DTCtr::SaveSetting();
}

void GAME_SETTING::SetChangeLocalization(bool isArrowLeft) {
    // Without the hook, or with a count below 1, there is one language and the index cannot go up.
    // With 3 languages the right arrow stops at index 2 and the left one at 0; neither wraps
    // round.
    const int languages = CoreHooks::languageCount ? std::max(1, CoreHooks::languageCount()) : 1;
    if (isArrowLeft) {
        if (IdLanguage > 0) --IdLanguage;
    } else if (IdLanguage < languages - 1) {
        ++IdLanguage;
    }
    // This and the save also run when the index was already at an end and did not move.
    if (CoreHooks::applyLocalization) CoreHooks::applyLocalization();
    DTCtr::SaveSetting();
}

void to_json(nlohmann::ordered_json& j, const GS_USER_PROFILE& p) {
    j = nlohmann::ordered_json::object();
    j["PlayerId"] = p.PlayerId;
    j["Tick_dateStartGame"] = p.Tick_dateStartGame;
    j["VerCheckConfig"] = p.VerCheckConfig;
    // Written once the game has made one (its first login), so older readers see the
    // record they know until then.
    if (!p.InstallId.empty()) j["InstallId"] = p.InstallId;
}

void from_json(const nlohmann::ordered_json& j, GS_USER_PROFILE& p) {
    constexpr const char* path = "GS_UserProfile";
    datajson::Read(j, "PlayerId", p.PlayerId, path);
    datajson::Read(j, "Tick_dateStartGame", p.Tick_dateStartGame, path);
    datajson::Read(j, "VerCheckConfig", p.VerCheckConfig, path);
    datajson::Read(j, "InstallId", p.InstallId, path);
}

void to_json(nlohmann::ordered_json& j, const GS_CONSENT& c) {
    j = nlohmann::ordered_json::object();
    j["Answer"] = c.Answer;
    j["Version"] = c.Version;
    j["Tick"] = c.Tick;
}

void from_json(const nlohmann::ordered_json& j, GS_CONSENT& c) {
    constexpr const char* path = "Consent";
    datajson::Read(j, "Answer", c.Answer, path);
    datajson::Read(j, "Version", c.Version, path);
    datajson::Read(j, "Tick", c.Tick, path);
}

void to_json(nlohmann::ordered_json& j, const GAME_SETTING& s) {
    j = nlohmann::ordered_json::object();
    j["GS_UserProfile"] = s.GS_UserProfile;
    j["IsOnMusic"] = s.IsOnMusic;
    j["IsOnSound"] = s.IsOnSound;
    j["IsOnVibrate"] = s.IsOnVibrate;
    j["IdLanguage"] = s.IdLanguage;
    j["VerUpdate"] = s.VerUpdate;
    // The device's answers are written once there are any, so a new device's file keeps
    // the shape older readers know.
    if (!s.Consent.Answer.empty()) j["Consent"] = s.Consent;
    // Left out while false, as the review time is while 0. Settings read into a fresh object get
    // the same value back from its defaults, but an object that already holds true keeps it when
    // the member is missing.
    if (s.IsNotiAsked) j["IsNotiAsked"] = true;
    if (s.TickReviewAsked != 0) j["TickReviewAsked"] = s.TickReviewAsked;
}

void from_json(const nlohmann::ordered_json& j, GAME_SETTING& s) {
    // The settings are read with the same rules as the other saved trees.
    if (const auto* profile = datajson::Member(j, "GS_UserProfile", ""); profile && !profile->is_null())
        from_json(*profile, s.GS_UserProfile);
    datajson::Read(j, "IsOnMusic", s.IsOnMusic, "");
    datajson::Read(j, "IsOnSound", s.IsOnSound, "");
    datajson::Read(j, "IsOnVibrate", s.IsOnVibrate, "");
    datajson::Read(j, "IdLanguage", s.IdLanguage, "");
    datajson::Read(j, "VerUpdate", s.VerUpdate, "");
    // A missing or null record leaves the consent as it was. In fresh settings that is an empty
    // answer, which GdprCtr::IsAnswered takes as not answered.
    if (const auto* consent = datajson::Member(j, "Consent", ""); consent && !consent->is_null())
        from_json(*consent, s.Consent);
    datajson::Read(j, "IsNotiAsked", s.IsNotiAsked, "");
    datajson::Read(j, "TickReviewAsked", s.TickReviewAsked, "");
}

// The object is set explicitly because an untouched new JSON value is null and would be written as
// "null", not "{}".
void to_json(nlohmann::ordered_json& j, const PROFILE_LEADBOARD&) { j = nlohmann::ordered_json::object(); }
void from_json(const nlohmann::ordered_json&, PROFILE_LEADBOARD&) {}
