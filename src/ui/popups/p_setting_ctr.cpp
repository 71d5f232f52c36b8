/*
 * Shows and changes the player's settings, and holds the battle still while it is up. Awake binds
 * the buttons and sets hooks through which other code opens the popup, erases the data or asks
 * whether an erase is under way. SetUi refreshes the whole box on each opening, and the buttons
 * then change DTCtr::GS and redraw only what they touched. _pausedBattle records that this popup
 * stopped the battle, so it is resumed once, by whichever closing route comes first. An erase sets
 * lockTime, wipes the data and ends in a request to quit.
 */
#include "ui/popups/p_setting_ctr.h"

#include "battle/main_games_ctr.h"
#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "data/game_enums.h"
#include "engine/device/clipboard.h"
#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/quick_noti_on_screen.h"
#include "ui/popups/p_confirm_ctr.h"

namespace setting_popup {

constexpr int kConfirmErase = 0;  ///< the confirmation dialog's "Are you sure?"

engine::Button& SettingButton(engine::GameObject& box, const std::string& path) {
    return scene::RequireComponent<engine::Button>(scene::Require(box, path), "button");
}

engine::Text& SettingText(engine::GameObject& box, const std::string& path) {
    return scene::RequireComponent<engine::Text>(scene::Require(box, path), "text");
}

// A button without an Image on its own object keeps its look and raises no error.
void SetSettingFace(engine::Button* button, const std::string& sprite) {
    if (auto* img = button->gameObject().GetComponent<engine::Image>()) img->sprite = sprite;
}

void PlaySettingClick() { AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal); }

}  // namespace setting_popup
using namespace setting_popup;

// Nothing found here is kept. It walks the same paths Awake uses, so a wrong scene tree is
// reported by element name before the popup is put to work. A part added to Awake belongs in these
// lists as well.
void PSettingCtr::FindOwnParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    for (const char* b : {"BtHidenShowBoxDev", "RowMusic/BtMusic", "RowSound/BtSound", "RowVibrate/BtVibrate",
                          "GroupButtom/BoxLanguage/BtArrowLeft", "GroupButtom/BoxLanguage/BtArrowRight",
                          "GroupButtom/BtGetId", "BtRetreat"})
        SettingButton(box, b);
    for (const char* t : {"GroupButtom/TxId", "GroupButtom/BoxLanguage/TxLanguage", "TxVer"}) SettingText(box, t);
    engine::GameObject& dev = scene::Require(box, "BoxDev");
    for (int i = 0; i < 5; ++i)
        scene::RequireComponent<engine::Button>(scene::RequireChild(dev, i), "button (a developer aid)");
}

void PSettingCtr::Awake() {
    ins_ = this;
    engine::GameObject& box = scene::RequireChild(gameObject(), 1);
    _boxDev = &scene::Require(box, "BoxDev");
    _boxDev->SetActive(false);
    // The five aids are told apart by child order alone, so reordering BoxDev in the scene would
    // swap what the buttons do: 0 unlocks, 1 erases, 2 to 4 set coins, gold and gems.
    _btUnlockAllFunction = scene::RequireChild(*_boxDev, 0).GetComponent<engine::Button>();
    _btReset = scene::RequireChild(*_boxDev, 1).GetComponent<engine::Button>();
    _btHackCoin = scene::RequireChild(*_boxDev, 2).GetComponent<engine::Button>();
    _btHackGold = scene::RequireChild(*_boxDev, 3).GetComponent<engine::Button>();
    _btHackGem = scene::RequireChild(*_boxDev, 4).GetComponent<engine::Button>();
    _btHidenShowBoxDev = &SettingButton(box, "BtHidenShowBoxDev");
    _groupButtom = &scene::Require(box, "GroupButtom");
    _btMusic = &SettingButton(box, "RowMusic/BtMusic");
    _btSound = &SettingButton(box, "RowSound/BtSound");
    _btVibrate = &SettingButton(box, "RowVibrate/BtVibrate");
    _btRetreat = &SettingButton(box, "BtRetreat");
    _btArrowLeft = &SettingButton(box, "GroupButtom/BoxLanguage/BtArrowLeft");
    _btArrowRight = &SettingButton(box, "GroupButtom/BoxLanguage/BtArrowRight");
    _btGetId = &SettingButton(box, "GroupButtom/BtGetId");
    _txId = &SettingText(box, "GroupButtom/TxId");
    _txLanguage = &SettingText(box, "GroupButtom/BoxLanguage/TxLanguage");
    _txVer = &SettingText(box, "TxVer");

    _btMusic->onClick.Add([this] { BtMusic(); });
    _btSound->onClick.Add([this] { BtSound(); });
    _btVibrate->onClick.Add([this] { BtVibrate(); });
    // The flag means the left arrow, and it is passed on unchanged as far as
    // SetChangeLocalization.
    _btArrowLeft->onClick.Add([this] { BtArrow(true); });
    _btArrowRight->onClick.Add([this] { BtArrow(false); });
    _btRetreat->onClick.Add([this] { BtRetreat(); });
    _btGetId->onClick.Add([this] { BtGetId(); });
    _btHidenShowBoxDev->onClick.Add([this] { SetShowBoxDev(); });
    _btUnlockAllFunction->onClick.Add([this] { BtUnlockAll(); });
    _btReset->onClick.Add([this] { BtAskReset(); });
    _btHackCoin->onClick.Add([this] { BtHack(static_cast<int>(ResourceOfGameType::Coin)); });
    _btHackGold->onClick.Add([this] { BtHack(static_cast<int>(ResourceOfGameType::Gold)); });
    _btHackGem->onClick.Add([this] { BtHack(static_cast<int>(ResourceOfGameType::Gem)); });

    // These hooks let other code reach the popup without including it. OnDestroy clears them, but
    // only when this object is still the current instance.
    GCtr::showSetting = [] { PSettingCtr::Show(true); };
    GCtr::resetData = [] { PSettingCtr::BtReset(); };
    CoreHooks::isResetUnderWay = [] { return lockTime; };
    POPUP::Awake();
}

void PSettingCtr::OnDestroy() {
    if (ins_ == this) {
        ins_ = nullptr;
        GCtr::showSetting = nullptr;
        GCtr::resetData = nullptr;
        CoreHooks::isResetUnderWay = nullptr;
    }
    POPUP::OnDestroy();
}

// The tap count is static and outlives the popup object; this is the one place that sets it back
// to zero.
void PSettingCtr::ResetStatics() {
    ins_ = nullptr;
    _btUnlockAllFunction = _btReset = _btHackCoin = _btHackGold = _btHackGem = nullptr;
    _nUnlockBoxDel = 0;
    lockTime = false;
}

void PSettingCtr::Show(bool isShow) {
    if (!ins_) {
        engine::Log().warn("PSettingCtr.Show: the settings popup is not in the scene");
        return;
    }
    ins_->SetShow(isShow);
}

// ---- what the popup shows --------------------------------------------------------------

void PSettingCtr::SetUi() {
    _txVer->text = LocalizationCtr::Format(GCtr::strCommons.at("ver: {0}"), WAVEHOLD_VERSION);
    _txId->text = LocalizationCtr::Format(GCtr::strCommons.at("ID: {0}"), DTCtr::GS.GS_UserProfile.PlayerId);
    const bool inBattle = MainGamesCtr::_battleIsPlay;
    // Pauses only when this popup has not done so already. Opened in a battle, _pausedBattle goes
    // from false to true after one pause; opened at home it stays false, and closing then leaves
    // the pause and the mute alone.
    if (inBattle && !_pausedBattle) SetBattlePause(true);
    _pausedBattle = _pausedBattle || inBattle;
    // Retreat and the group with the language and id controls exclude each other: the first needs
    // a battle, the second is for home.
    _btRetreat->gameObject().SetActive(inBattle);
    _groupButtom->SetActive(!inBattle);
    // Worked out anew on each opening. Since the tap count is kept, a box once revealed is there
    // again the next time the popup opens.
    _boxDev->SetActive(GCtr::showTestButton && _nUnlockBoxDel >= kTapsToShowBoxDev);
    SetUiSwitches();
    SetUiArrows();
}

void PSettingCtr::SetUiSwitches() {
    const auto& gs = DTCtr::GS;
    SetSettingFace(_btMusic, _sprBtSetting[gs.IsOnMusic ? 1 : 0]);
    SetSettingFace(_btSound, _sprBtSetting[gs.IsOnSound ? 1 : 0]);
    SetSettingFace(_btVibrate, _sprBtSetting[gs.IsOnVibrate ? 1 : 0]);
}

// The arrows stop at both ends of the language list. With three languages, id 0 gives left face 0
// (disabled) and right face 3, while id 2 gives left face 1 and right face 2 (disabled).
void PSettingCtr::SetUiArrows() {
    const int id = DTCtr::GS.IdLanguage;
    const bool left = id > 0;
    const bool right = id < LocalizationCtr::numberOfLanguages - 1;
    _btArrowLeft->interactable = left;
    SetSettingFace(_btArrowLeft, _sprBtArrow[left ? 1 : 0]);
    _btArrowRight->interactable = right;
    SetSettingFace(_btArrowRight, _sprBtArrow[right ? 3 : 2]);
    const auto& names = LocalizationCtr::_strLanguages;
    // An id with no name in the list leaves the previous text standing instead of reading past the
    // end.
    if (id >= 0 && id < static_cast<int>(names.size())) _txLanguage->text = names[static_cast<size_t>(id)];
}

// ---- the battle under the popup -------------------------------------------------------------

void PSettingCtr::SetBattlePause(bool isPause) {
    MCtr::SetGamePause(isPause);
    AudioCtr::SetMuteAll(isPause);
    engine::Log().info(isPause ? "settings: the battle stands still, music and sound muted"
                               : "settings: the battle goes on, music and sound back");
}

void PSettingCtr::BackAction() {
    // Only a close that really begins lets the battle go on: a back press during an
    // animation leaves the popup, and the pause, as they are.
    if (!IsFullyOpen()) return;
    // Closing starts first, and the flag is cleared before the battle resumes, so
    // CallBackWhenHiden finds nothing left to do when the animation ends.
    SetShow(false);
    if (_pausedBattle) {
        _pausedBattle = false;
        SetBattlePause(false);
    }
    PlaySettingClick();
}

// Reached at the end of each closing animation. It does something only when the popup was closed
// without BackAction, for example through Hide; the battle then resumes after the animation, not
// at its start.
void PSettingCtr::CallBackWhenHiden() {
    if (!_pausedBattle) return;
    _pausedBattle = false;
    SetBattlePause(false);
}

// ---- the buttons ----------------------------------------------------------------------

void PSettingCtr::BtMusic() {
    DTCtr::GS.SetOnOffMusic();
    SetUiSwitches();
    PlaySettingClick();
}

// Like the other two switches, flips the stored setting first, because SetUiSwitches and the click
// sound that follow should go by the new state.
void PSettingCtr::BtSound() {
    DTCtr::GS.SetOnOffSound();
    SetUiSwitches();
    PlaySettingClick();
}

void PSettingCtr::BtVibrate() {
    DTCtr::GS.SetOnOffVibrate();
    SetUiSwitches();
    PlaySettingClick();
}

void PSettingCtr::ChangeLanguage(bool isArrowLeft) { DTCtr::GS.SetChangeLocalization(isArrowLeft); }

void PSettingCtr::BtArrow(bool isArrowLeft) {
    ChangeLanguage(isArrowLeft);
    SetUiArrows();
    PlaySettingClick();
}

void PSettingCtr::BtRetreat() {
    // BtBack does nothing unless the popup is fully open, so without this test a press during an
    // animation would end the battle with the popup still up.
    if (!IsFullyOpen()) return;
    // Goes first because it lifts the pause and the mute through BackAction; the defeat is then
    // handled in a running battle.
    BtBack();
    MainGamesCtr::CheckSetDefeat(true);
}

void PSettingCtr::BtGetId() {
    engine::Clipboard::SetText(DTCtr::GS.GS_UserProfile.PlayerId);
    QuickNotiOnScreen::Show(QuickNotiOnScreen::kNoticeIdCopied, 0);
    PlaySettingClick();
}

void PSettingCtr::SetShowBoxDev() {
    // The developer aids exist only in a developer's build of the session (--dev-tools).
    if (!GCtr::showTestButton) return;
    ++_nUnlockBoxDel;
    // The count only grows, so the seventh tap shows the box and later taps keep it shown.
    _boxDev->SetActive(_nUnlockBoxDel >= kTapsToShowBoxDev);
}

void PSettingCtr::BtUnlockAll() {
    GCtr::CheckUnlockFunctions(true);
    // Closes by the normal back route, which plays the click sound itself.
    BtBack();
}

// Takes the currency as a plain int that is cast back to ResourceOfGameType. A value other than
// the three handled changes no currency but still clicks.
void PSettingCtr::BtHack(int currency) {
    auto& gd = DTCtr::GD;
    switch (static_cast<ResourceOfGameType>(currency)) {
        case ResourceOfGameType::Coin: gd.Coin.SetCoin(_coin); break;
        case ResourceOfGameType::Gold: gd.Gold.SetGold(_gold); break;
        case ResourceOfGameType::Gem: gd.Gem.SetGem(_gem); break;
        default: break;
    }
    PlaySettingClick();
}

// ---- erasing all data -----------------------------------------------------------------------

void PSettingCtr::BtAskReset() {
    // Once an erase has begun, a second question would be pointless: the game is about to quit.
    if (lockTime) return;
    PlaySettingClick();
    if (!PConfirmCtr::ins()) {
        engine::Log().warn("settings: the data is only erased once the confirmation dialog says yes, and it is not "
                           "in the scene");
        return;
    }
    // Cleared before the dialog opens, so an answer left from an earlier question cannot be taken
    // as consent to this erase.
    PConfirmCtr::_isChoice = false;
    PConfirmCtr::Show(true, kConfirmErase);
    engine::StartRoutine(&gameObject(), WaitForResetAnswer());
}

// Polls the dialog once a frame until it is no longer active or no longer exists. Data is erased
// only if a choice was made and that choice was yes; a dialog closed without an answer changes
// nothing.
engine::Routine PSettingCtr::WaitForResetAnswer() {
    co_await engine::NextFrame{};
    while (PConfirmCtr::ins() && PConfirmCtr::ins()->act()) co_await engine::NextFrame{};
    if (PConfirmCtr::_isChoice && PConfirmCtr::_yesOrNo) BtReset();
}

void PSettingCtr::BtReset() {
    // Comes before the erase, so the periodic save is already held off when the data is wiped.
    lockTime = true;
    // The wait before quitting counts game time, so a battle left paused by this popup would hold
    // it up.
    MCtr::SetGamePause(false);
    AudioCtr::SetMuteAll(false);
    engine::Log().info("settings: all data is erased; the game quits");
    // GCtr::resetData can lead here with no popup alive. There is then no object to run the
    // delayed routine on, so the erase and the quit happen at once.
    if (!ins_) {
        DTCtr::ResetData();
        engine::FrameLoop::RequestQuit();
        return;
    }
    // The pause was lifted above, so a later close must not lift it a second time.
    ins_->_pausedBattle = false;
    engine::StartRoutine(&ins_->gameObject(), ins_->WaitToQuit());
}

engine::Routine PSettingCtr::WaitToQuit() {
    // The data goes first and the delay follows, so the quit is requested only after ResetData has
    // returned.
    DTCtr::ResetData();
    co_await engine::WaitForSeconds{kSecondsBeforeQuit};
    engine::FrameLoop::RequestQuit();
}

PSettingCtr& AttachPSetting(engine::GameObject& root) { return AttachPopup<PSettingCtr>(root); }
