#pragma once
// The settings root GS (GAME_SETTING): music, sound, vibration, language, the app
// version the backend configuration was fetched for, and the player's backend profile.
// Every switch saves the settings file at once.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class GS_USER_PROFILE {
public:
    std::string PlayerId;            ///< backend identifier, set at the first login
    int64_t Tick_dateStartGame = 0;  ///< game-clock ticks of the first login
    int VerCheckConfig = 0;          ///< configuration version last fetched from the backend
    /// The backend login of this installation: random, made at the first login and kept
    /// here (never a hardware id). Whoever holds it plays this account: never logged.
    std::string InstallId;

    void SetPlayerId(const std::string& strId) { PlayerId = strId; }
    void SetVerCheckConfig(int ver) { VerCheckConfig = ver; }
    /// Stores the game clock's present time.
    void SetDateStartGame();
};

/// The player's answer to the advertising and analytics consent dialog on this device.
class GS_CONSENT {
public:
    std::string Answer;   ///< "accepted", "declined", or empty while unanswered
    int Version = 0;      ///< the version of the dialog answered
    int64_t Tick = 0;     ///< game-clock ticks of the answer
};

class GAME_SETTING {
public:
    GS_USER_PROFILE GS_UserProfile;
    GS_CONSENT Consent;
    bool IsOnMusic = true;
    bool IsOnSound = true;
    bool IsOnVibrate = true;
    int IdLanguage = 0;      ///< index of the interface language
    std::string VerUpdate;   ///< app version of the last backend configuration fetch
    bool IsNotiAsked = false;    ///< the notification permission was asked on this device
    int64_t TickReviewAsked = 0; ///< game-clock ticks of the last review prompt (0: never)

    /// Flips the music; the audio is muted when it was on, unmuted when it was off.
    void SetOnOffMusic();
    void SetOnOffSound();
    void SetOnOffVibrate();
    /// Left: one language back, if not at the first. Right: one on, if not at the last.
    /// Then every text is shown again in the language.
    void SetChangeLocalization(bool isArrowLeft);
};

/// The public profile record sent to the backend; it has no members ("{}").
class PROFILE_LEADBOARD {};

// JSON, members in the order above; a missing member keeps its value, unknown ones are
// ignored, a member of the wrong type is an error.
void to_json(nlohmann::ordered_json& j, const GS_USER_PROFILE& p);
void from_json(const nlohmann::ordered_json& j, GS_USER_PROFILE& p);
void to_json(nlohmann::ordered_json& j, const GS_CONSENT& c);
void from_json(const nlohmann::ordered_json& j, GS_CONSENT& c);
void to_json(nlohmann::ordered_json& j, const GAME_SETTING& s);
void from_json(const nlohmann::ordered_json& j, GAME_SETTING& s);
void to_json(nlohmann::ordered_json& j, const PROFILE_LEADBOARD& p);
void from_json(const nlohmann::ordered_json& j, PROFILE_LEADBOARD& p);
