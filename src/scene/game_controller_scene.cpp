/*
 * Assembles the controller objects that a battle scene needs and returns the GCtr, so the caller
 * can go on configuring it.
 */
#include "scene/game_controller_scene.h"

#include "core/localization_ctr.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/pool_scene.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/vc_ctr.h"

namespace scene {

// Creates new objects on every call without looking for existing ones, so a scene should call it
// just once.
GCtr* BuildGameController() {
    auto* controller = engine::GameObject::Create("GameController");
    controller->AddComponent<FScript>();
    controller->AddComponent<LocalizationCtr>();
    auto* g = controller->AddComponent<GCtr>();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    BuildPoolManager();
    auto* cameraObject = engine::GameObject::Create("BattleCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<vcCtr>();
    return g;
}

}  // namespace scene
