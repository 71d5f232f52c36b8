#include "scene/demo/engine_demo.h"

#include "engine/camera/camera.h"
#include "engine/game_object.h"

namespace scene::demo {

void BuildEngineDemo() {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
}

}  // namespace scene::demo
