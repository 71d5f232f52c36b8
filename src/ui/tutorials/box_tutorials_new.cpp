/*
 * Links the data layer, the battle and the game start to the guides of the one live instance, and
 * works out where a guided control lies on the tutorial canvas. Attach registers the instance,
 * lets both guide parts take their objects and fills four static hooks; the hooks look the
 * instance up at call time, so a call without one does nothing. LateUpdate then keeps frames and
 * hands on their controls.
 */
#include "ui/tutorials/box_tutorials_new.h"

#include "battle/battle_hooks.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"

namespace tutorials {

// An inactive object ends the search of its whole branch, so a control on a hidden page counts as
// absent.
engine::GameObject* FindActiveDeep(engine::GameObject& root, const std::string& name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (engine::GameObject* child : root.children())
        if (engine::GameObject* found = FindActiveDeep(*child, name)) return found;
    return nullptr;
}

std::optional<engine::Vec2> ScreenPlace(engine::GameObject& canvasRoot, engine::GameObject& target) {
    const engine::Canvas* own = engine::UiTree::RootCanvas(canvasRoot);
    if (!own) return std::nullopt;
    const engine::Canvas* theirs = engine::UiTree::RootCanvas(target);
    // A centre on the same canvas is already in the right units; one on another canvas goes
    // through screen pixels first.
    if (theirs && theirs->renderMode == engine::CanvasRenderMode::ScreenSpace) {
        const auto centre = engine::UiTree::ElementCenter(target);
        if (!centre) return std::nullopt;
        if (theirs == own) return centre;
        return engine::UiTree::ScreenToCanvas(*own, engine::UiTree::CanvasToScreen(*theirs, *centre));
    }
    return engine::UiTree::WorldToCanvas(*own, target.transform().position());
}

}  // namespace tutorials

void BoxTutorialsNew::Attach(engine::GameObject& uiRoot, engine::GameObject& tutorialRoot) {
    ins_ = this;
    _uiRoot = &uiRoot;
    _canvasRoot = &tutorialRoot;
    _tutActInPopup.Attach(tutorialRoot);
    _tutActInGamePlay.Attach(tutorialRoot);

    DataHooks::startPopupTutorial = [](int id) {
        if (ins_) ins_->_tutActInPopup.SetStartTut(id);
    };
    DataHooks::showHandAct = [](int id, float delay) {
        if (ins_) ins_->_tutActInGamePlay.ShowHandAct(id, delay);
    };
    BattleHooks::battleStarted = [] {
        if (ins_) ins_->_tutActInGamePlay.OnBattleStart();
    };
    GCtr::iniTutorials = [] { BoxTutorialsNew::Ini(); };
}

void BoxTutorialsNew::Ini() {
    if (!ins_) return;
    ins_->_tutActInPopup.Ini();
    ins_->_tutActInGamePlay.Ini();
}

void BoxTutorialsNew::LateUpdate() {
    _tutActInPopup.FollowTarget();
    _tutActInGamePlay.FollowTargets();
}

void BoxTutorialsNew::OnDestroy() {
    // An instance that a later Attach has replaced must leave the hooks alone, since they now
    // serve the newer one.
    if (ins_ != this) return;
    ins_ = nullptr;
    DataHooks::startPopupTutorial = nullptr;
    DataHooks::showHandAct = nullptr;
    BattleHooks::battleStarted = nullptr;
    GCtr::iniTutorials = nullptr;
}

void BoxTutorialsNew::ResetStatics() {
    ins_ = nullptr;
    skipTutorials = false;
}
