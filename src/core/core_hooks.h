#pragma once
// Calls from the save files, the game clock and the app lifecycle to services that sit
// elsewhere (backend, advertising and analytics, audio, localization, the settings
// popup). Each service registers its slot when it starts; an empty slot does nothing
// (or answers the neutral value noted), so this layer also runs and tests alone.

#include <functional>

struct CoreHooks {
    // ---- backend (PlayfabCtr) ----
    /// Sends the player data to the backend (skipped there until the online merge ran).
    static inline std::function<void()> saveCloudData;
    /// Sends the public profile record to the backend.
    static inline std::function<void()> saveProfileLeadboard;

    // ---- advertising and analytics (PluginManagersCtr) ----
    /// Sends the play-time events that are due; called every second by the game clock.
    static inline std::function<void()> trackPlayTime;
    /// A rewarded video is on screen (empty: false).
    static inline std::function<bool()> isPlayVideo;
    /// Forgets that the current video earned its reward (the app left the foreground).
    static inline std::function<void()> clearVideoReward;
    /// Quick notice `id` on screen (5: no video right now).
    static inline std::function<void(int id)> showQuickNotice;

    // ---- review prompt (AppReviewCtr) ----
    /// Opens the review popup (PReviewCtr::Show(true)); connected where the popup is built.
    static inline std::function<void()> showReviewPopup;
    /// The home screen is on with no popup over it, so a prompt may open (empty: true).
    static inline std::function<bool()> isHomeIdle;

    // ---- consent (GdprCtr) ----
    /// Opens the consent dialog; the dialog answers through GdprCtr::SetAnswer. Empty:
    /// the question waits for a later start.
    static inline std::function<void()> showConsentDialog;

    // ---- end of battle (PEndBattleCtr) ----
    /// A reward claimed and not yet paid out is paid now (before the pieces land and the
    /// game saves).
    static inline std::function<void()> settleClaims;
    /// Home screen (rewards popup, store): a wave gift on offer and free gems whose
    /// reward arrived are paid now, before the pieces land and the game saves.
    static inline std::function<void()> settleHomeClaims;

    // ---- currency fly-outs (obFlysCtr) ----
    /// Every currency piece still flying lands and credits its share at once; the app is
    /// quitting or leaving the foreground and saves right after.
    static inline std::function<void()> landFlyingCurrency;

    // ---- settings popup (PSettingCtr) ----
    /// The data reset is under way: the per-second work stands still (empty: false).
    static inline std::function<bool()> isResetUnderWay;

    // ---- audio (AudioCtr) ----
    static inline std::function<void(bool mute)> setAudioMute;

    // ---- localization (LocalizationCtr) ----
    /// Number of interface languages (empty: 1).
    static inline std::function<int()> languageCount;
    /// Re-applies every text in the chosen language.
    static inline std::function<void()> applyLocalization;
    /// The localization applied its texts: the quick notices take theirs again
    /// (QuickNotiOnScreen).
    static inline std::function<void()> reloadNoticeTexts;
    /// The language changed after loading: the quick offer popup refreshes its pack
    /// descriptions.
    static inline std::function<void()> refreshPackTexts;

    /// Every slot empty again (for tests).
    static void Reset() {
        saveCloudData = nullptr;
        saveProfileLeadboard = nullptr;
        trackPlayTime = nullptr;
        isPlayVideo = nullptr;
        clearVideoReward = nullptr;
        showQuickNotice = nullptr;
        showReviewPopup = nullptr;
        isHomeIdle = nullptr;
        showConsentDialog = nullptr;
        settleClaims = nullptr;
        settleHomeClaims = nullptr;
        landFlyingCurrency = nullptr;
        isResetUnderWay = nullptr;
        setAudioMute = nullptr;
        languageCount = nullptr;
        applyLocalization = nullptr;
        reloadNoticeTexts = nullptr;
        refreshPackTexts = nullptr;
    }
};
