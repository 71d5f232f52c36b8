#pragma once
// PSettingCtr: the settings popup (popup_setting.json), opened by the top bar's settings
// button at home and in a battle. Three switches (music, sound, vibration) saved at once,
// the language arrows, the game's version and the player's id with a button that copies
// it. In a battle the game stands still and falls silent while the popup is up, and a
// retreat button ends the battle as a defeat.
//
// With --dev-tools a hidden target (the popup's upper-left corner) reveals after a few
// taps a developer box: currencies, every page unlocked, and an erase of all data that
// asks through the confirmation dialog first.

#include <array>
#include <string>

#include "engine/routine.h"
#include "ui/popups/popup.h"

namespace engine {
class Text;
}

class PSettingCtr : public POPUP {
public:
    static PSettingCtr* ins() { return ins_; }

    /// Taps on the hidden target that reveal the developer box.
    static constexpr int kTapsToShowBoxDev = 7;
    /// Seconds of game time between the erase and the quit.
    static constexpr float kSecondsBeforeQuit = 1.0f;

    engine::GameObject* _boxDev = nullptr;
    engine::Button* _btHidenShowBoxDev = nullptr;
    static inline engine::Button* _btUnlockAllFunction = nullptr;
    static inline engine::Button* _btReset = nullptr;
    static inline engine::Button* _btHackCoin = nullptr;
    static inline engine::Button* _btHackGold = nullptr;
    static inline engine::Button* _btHackGem = nullptr;
    engine::GameObject* _groupButtom = nullptr;  ///< shown at home only
    engine::Button* _btMusic = nullptr;
    engine::Button* _btSound = nullptr;
    engine::Button* _btVibrate = nullptr;
    engine::Button* _btRetreat = nullptr;  ///< shown in a battle only
    engine::Button* _btArrowLeft = nullptr;
    engine::Button* _btArrowRight = nullptr;
    engine::Button* _btGetId = nullptr;
    engine::Text* _txId = nullptr;
    engine::Text* _txVer = nullptr;
    engine::Text* _txLanguage = nullptr;  ///< the chosen language's name
    /// Switch faces: 0 off, 1 on.
    std::array<std::string, 2> _sprBtSetting{"ui/switch_off", "ui/switch_on"};
    /// Arrow faces: 0 left disabled, 1 left, 2 right disabled, 3 right.
    std::array<std::string, 4> _sprBtArrow{"ui/arrow_left_off", "ui/arrow_left", "ui/arrow_right_off",
                                           "ui/arrow_right"};
    float _coin = 1000000.0f;
    float _gold = 1000000.0f;
    float _gem = 10000.0f;
    static inline int _nUnlockBoxDel = 0;
    /// Set by the data erase: the game clock's per-second work (autosave among it) stops,
    /// so the old data is not written back before the quit.
    static inline bool lockTime = false;

    /// Opens or closes the popup (a log line when it is not in the scene).
    static void Show(bool isShow);
    /// Rewarded advertisements: this popup asks for none.
    static void AdHandle(bool check) { (void)check; }

    void BtMusic();
    void BtSound();
    void BtVibrate();
    void BtArrow(bool isArrowLeft);
    /// Retreat: closes the popup and ends the battle as a defeat.
    void BtRetreat();
    /// Copies the player's id to the clipboard and says so.
    void BtGetId();
    void SetShowBoxDev();
    void BtUnlockAll();
    /// Asks through the confirmation dialog, then erases all data and quits.
    void BtAskReset();
    /// Erases all data and quits: the clock's work stops, the game resumes, and a
    /// second later the application quits.
    static void BtReset();
    void BtHack(int currency);

    /// Checks the popup's own parts (throws scene::SceneFileError).
    static void FindOwnParts(engine::GameObject& root);

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();

protected:
    void CallBackWhenShow() override { SetUi(); }
    /// Back from the popup: the battle resumes and sounds again only once the popup
    /// really starts closing.
    void BackAction() override;
    /// Closed from outside, without the back action: the battle goes on all the same.
    void CallBackWhenHiden() override;

private:
    void SetUi();
    void SetUiSwitches();
    void SetUiArrows();
    /// The one place the popup changes the language.
    static void ChangeLanguage(bool isArrowLeft);
    static void SetBattlePause(bool isPause);
    engine::Routine WaitForResetAnswer();
    engine::Routine WaitToQuit();

    static inline PSettingCtr* ins_ = nullptr;
    /// The battle was paused by this popup and waits for it to close.
    bool _pausedBattle = false;
};

/// Attaches PSettingCtr to a loaded popup_setting.json tree (throws scene::SceneFileError
/// naming the file and the element when a part is missing).
PSettingCtr& AttachPSetting(engine::GameObject& root);
