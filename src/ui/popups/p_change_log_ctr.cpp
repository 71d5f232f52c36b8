/*
 * Connects the change log popup to its parts in the scene and adds its own work to closing.
 * FindOwnParts checks the tree and throws on a missing part, while Awake looks the same parts up
 * without checks, so the check has to come first. The OK button goes through BtBack, and
 * BackAction prepares the system data before the base class finishes the job.
 */
#include "ui/popups/p_change_log_ctr.h"

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"

namespace change_log {
constexpr const char* kDelaySetLayout = "DelaySetLayout";
constexpr const char* kDelaySetClosed = "DelaySetClosed";
}  // namespace change_log

void PChangeLogCtr::FindOwnParts(engine::GameObject& root) {
    // The box is found by position, as child 1 of the root, so reordering the root's children
    // breaks the lookup.
    engine::GameObject& box = scene::RequireChild(root, 1);
    scene::RequireComponent<engine::LayoutGroup>(scene::Require(box, "BoxLayout"), "layout (the lines)");
    scene::RequireComponent<engine::Button>(scene::Require(box, "BtOk"), "button");
    scene::RequireComponent<engine::Text>(scene::Require(box, "TxVer"), "text");
    scene::Require(box, "BoxLayout/BoxContent");
    scene::Require(box, "PreTitle");
    scene::Require(box, "PreSummary");
}

void PChangeLogCtr::Awake() {
    ins_ = this;
    engine::GameObject& box = scene::RequireChild(gameObject(), 1);
    _boxLayout = box.Find("BoxLayout")->GetComponent<engine::LayoutGroup>();
    _btOk = box.Find("BtOk")->GetComponent<engine::Button>();
    _txVer = box.Find("TxVer")->GetComponent<engine::Text>();
    _boxContent = box.Find("BoxLayout/BoxContent");
    _preTitle = box.Find("PreTitle");
    _preSummary = box.Find("PreSummary");
    _btOk->onClick.Add([this] { BtBack(); });
    POPUP::Awake();
}

void PChangeLogCtr::OnDestroy() {
    // Only the current popup clears the pointer; an older one destroyed late leaves its successor
    // reachable.
    if (ins_ == this) ins_ = nullptr;
    POPUP::OnDestroy();
}

void PChangeLogCtr::DelaySetLayout() {
    _boxLayout->spacing = kLayoutSpacing;
    engine::CancelInvoke(&gameObject(), change_log::kDelaySetLayout);
}

void PChangeLogCtr::DelaySetClosed() {
    BtBack();
    engine::CancelInvoke(&gameObject(), change_log::kDelaySetClosed);
}

void PChangeLogCtr::BackAction() {
    // Drops a delayed close that is still pending, so it cannot trigger the back action a second
    // time.
    engine::CancelInvoke(&gameObject(), change_log::kDelaySetClosed);
    DataRoots::GD().System.Ini();
    POPUP::BackAction();
}

PChangeLogCtr& AttachPChangeLog(engine::GameObject& root) { return AttachPopup<PChangeLogCtr>(root); }
