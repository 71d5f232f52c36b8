#pragma once
// PChangeLogCtr: a popup for the game's change log (popup_change_log.json). No flow of
// the game opens it and it lists nothing yet: its opening call does nothing. Its back
// action (from the close or OK button) prepares the system data again and closes.
//
// The box, by child order: 0 the close button, then by name "BoxLayout" (a vertical
// layout group over "BoxContent"), "BtOk", "TxVer", and the line templates "PreTitle"
// and "PreSummary" (inactive).

#include "ui/popups/popup.h"

namespace engine {
class LayoutGroup;
class Text;
}  // namespace engine

class PChangeLogCtr : public POPUP {
public:
    static constexpr int _maxLine = 3;
    static constexpr float kLayoutSpacing = 20.0f;

    static PChangeLogCtr* ins() { return ins_; }

    engine::LayoutGroup* _boxLayout = nullptr;
    engine::Button* _btOk = nullptr;
    engine::GameObject* _boxContent = nullptr;
    engine::GameObject* _preTitle = nullptr;
    engine::GameObject* _preSummary = nullptr;
    engine::Text* _txVer = nullptr;

    /// Does nothing: the change log is never shown.
    static void Show(bool isShow) { (void)isShow; }
    static void AdHandle(bool check) { (void)check; }

    /// The layout's spacing (a delayed call nothing schedules).
    void DelaySetLayout();
    /// The back action (a delayed call nothing schedules).
    void DelaySetClosed();

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics() { ins_ = nullptr; }

protected:
    void BackAction() override;

private:
    static inline PChangeLogCtr* ins_ = nullptr;
};

/// Attaches PChangeLogCtr to a loaded popup_change_log.json tree.
PChangeLogCtr& AttachPChangeLog(engine::GameObject& root);
