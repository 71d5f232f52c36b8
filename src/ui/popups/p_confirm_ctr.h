#pragma once
// PConfirmCtr: the two-button confirmation dialog (popup_confirm.json). Show(true, sw)
// asks question `sw`; when the dialog has closed, the caller reads _isChoice (false when
// the player dismissed it through the background or the close button) and _yesOrNo.
//
// The "yes" button (text "tx12") always answers true and the "no" button ("tx11") false;
// the layout (_typeUiBtn) only decides on which side each stands: 1 puts "yes" on the
// left, 0 on the right. Question 0 asks "tx81" with "yes" on the left; any other
// question keeps the text and layout of the previous opening.

#include <array>
#include <string>

#include "engine/math.h"
#include "ui/popups/popup.h"

namespace engine {
class Text;
}

class PConfirmCtr : public POPUP {
public:
    /// How a button is drawn: a sprite of the registry (empty: a plain rectangle) and its
    /// colour.
    struct ButtonLook {
        std::string sprite;
        engine::Color color = engine::Color::White();
    };

    static PConfirmCtr* ins() { return ins_; }

    engine::Text* _txContent = nullptr;  ///< the question ("TxContent" in the box)
    engine::Button* _btLeft = nullptr;   ///< "BtLeft" in the box; its child 0 is its label
    engine::Button* _btRight = nullptr;  ///< "BtRight" in the box; likewise
    /// 0 for the left button, 1 for the right; taken from the scene's buttons at creation.
    std::array<ButtonLook, 2> _sprBtn{};

    static inline int _swConfirm = -1;   ///< which question
    static inline int _typeUiBtn = -1;   ///< button layout: 1 "yes" left, 0 "yes" right
    static inline bool _yesOrNo = false; ///< the answer
    static inline bool _isChoice = false;///< a button was pressed (not dismissed)

    /// Stores the question and opens or closes the dialog (a log line when it is not in
    /// the scene).
    static void Show(bool isShow, int sw);
    /// Rewarded advertisements: this popup asks for none.
    static void AdHandle(bool check) { (void)check; }

    /// The answer buttons; like BtBack they act only while the dialog is fully open.
    void BtLeft();
    void BtRight();

    /// Checks the dialog's own parts (throws scene::SceneFileError).
    static void FindOwnParts(engine::GameObject& root);

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();

protected:
    void CallBackWhenShow() override { SetUi(); }

private:
    static void SetUi();
    static void SetUiBt();
    /// The label of an answer button (its child 0, a text).
    static engine::GameObject& LabelOf(engine::Button& button);

    static inline PConfirmCtr* ins_ = nullptr;
};

/// Attaches PConfirmCtr to a loaded popup_confirm.json tree (throws scene::SceneFileError
/// naming the file and the element when a part is missing).
PConfirmCtr& AttachPConfirm(engine::GameObject& root);
