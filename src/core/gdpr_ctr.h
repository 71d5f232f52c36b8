#pragma once
// GdprCtr: the advertising and analytics consent, asked once per device in a dialog of
// the game's own (ui/popups/p_consent_ctr.h) once loading has finished and the player is
// on the home screen with nothing open (a new player's game opens straight into the first
// battle, which the dialog would cover). The answer, its
// dialog version and its time are kept in the settings (a device's answer, not part of
// the player data that the online copy replaces). Only an answer counts: a first start
// that ends while the dialog is open asks again at the next start; "no" is an answer and
// is not asked again. Analytics leave the device only after "yes".
//
// NotiManager_Android: the notification permission and the game's notification channel,
// asked once per device right after the consent answer. The desktop has no system
// prompt: the request and the channel are logged.

#include <cstdint>
#include <string>

class GdprCtr {
public:
    /// Raised when the dialog's wording changes what is asked; older answers are asked again.
    static constexpr int kConsentVersion = 1;
    static constexpr const char* kAccepted = "accepted";
    static constexpr const char* kDeclined = "declined";

    /// Loading finished: with an answer of this version, analytics follow it; without
    /// one, the dialog opens as soon as the home screen is free.
    static void SetUnlock();
    /// Once a frame: opens the dialog that waits, when the home screen is free.
    static void Poll();
    /// The dialog's answer: stored and saved, analytics follow it, then the notification
    /// permission is asked.
    static void SetAnswer(bool accepted);
    static bool IsAnswered();
    static bool IsAccepted();
    /// The dialog has been asked for this run and not answered yet.
    static bool IsAsking() { return _isAsking; }

    /// Testers (--consent): an answer given before the game asks, which then stores it
    /// without the dialog. Empty: the player is asked.
    static inline std::string presetAnswer;

    static void ResetStatics();

private:
    static inline bool _isAsking = false;
    static inline bool _pending = false;  ///< the dialog waits for the home screen
};

class NotiManager_Android {
public:
    static constexpr const char* _id = "channel_id_0";
    static constexpr const char* kChannelName = "Notification Channel";
    static constexpr const char* kChannelDescription = "Reminder notifications";
    static constexpr int kChannelImportance = 3;  ///< the platform's default importance
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    static inline bool _checkGoTab = true;

    /// Once per device: asks for the permission, registers the channel, saves the settings.
    static void GetPermission();
    /// Cancels every notification, then registers the channel (once asked).
    static void Initialize();
    /// Cancels every shown and scheduled notification (once asked).
    static void CanceAllNoti();

    static void ResetStatics();
};
