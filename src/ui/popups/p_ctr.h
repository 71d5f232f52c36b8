#pragma once
// PCtr: a popup with no content of its own: the background and a box with its close
// button (popup_empty.json). No flow of the game opens it yet (the developer aids open
// it with F3); it is the plain popup new dialogs start from.

#include "ui/popups/popup.h"

class PCtr : public POPUP {
public:
    static PCtr* ins() { return ins_; }

    /// Opens or closes the popup (a log line when it is not in the scene).
    static void Show(bool isShow);
    /// Rewarded advertisements: this popup asks for none.
    static void AdHandle(bool check) { (void)check; }

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics() { ins_ = nullptr; }

private:
    static inline PCtr* ins_ = nullptr;
};

/// Attaches PCtr to a loaded popup_empty.json tree (throws scene::SceneFileError naming
/// the file and the element when a part is missing).
PCtr& AttachPCtr(engine::GameObject& root);
