/*
 * Puts an MCtr on an object of its own and returns that component.
 */
#include "scene/main_controller_scene.h"

#include "core/m_ctr.h"
#include "engine/game_object.h"

namespace scene {

MCtr* BuildMainController() {
    engine::GameObject* o = engine::GameObject::Create("MainController");
    return o->AddComponent<MCtr>();
}

}  // namespace scene
