#pragma once
// PEndBattleNoticeAd: the notice after an end-of-battle roll that stopped on the 2.5
// zone, for a player who is shown advertisements (popup_end_battle_notice.json): it
// offers the multiplied gold for watching a rewarded video, or the collected gold as it
// is through its home button. The video's result comes back through AdHandle.
//
// Like the end screen, it never strands the player: backing out pays the collected gold
// and goes home, as the home button does.

#include "ui/popups/popup.h"

namespace engine {
class Text;
}

class PEndBattleNoticeAd : public POPUP {
public:
    /// The reward type of the end-of-battle video (the advertising service's handlers).
    static constexpr int kVideoType = 0;

    static PEndBattleNoticeAd* ins() { return ins_; }

    engine::Text* _txGold = nullptr;  ///< the gold offered
    engine::Button* _btWatchAd = nullptr;
    engine::Button* _btHome = nullptr;

    static inline bool _isLockClick = false;  ///< a press was taken (a video runs, or paid)
    static inline double _goldTemp = 0.0;     ///< the gold offered

    /// Stores the offer and opens or closes the notice.
    static void Show(bool isShow, double gold);
    /// The rewarded video's result: true pays the offer and goes home; false (the video
    /// closed) lets the player choose again.
    static void AdHandle(bool check);

    void BtWatchAd();
    void BtHome();

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

protected:
    void CallBackWhenShow() override { SetUi(); }
    /// Backing out pays the collected gold and goes home, like the home button.
    void BackAction() override { BtHome(); }

private:
    static void SetUi();
    /// Closes the notice with the button sound.
    void Close();

    static inline PEndBattleNoticeAd* ins_ = nullptr;
    static inline bool _isPaid = false;  ///< this offer was paid; a late result pays nothing
};

/// Attaches PEndBattleNoticeAd to a loaded popup_end_battle_notice.json tree (throws
/// scene::SceneFileError naming the file and the element when a part is missing).
PEndBattleNoticeAd& AttachPEndBattleNotice(engine::GameObject& root);
