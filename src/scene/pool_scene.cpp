#include "scene/pool_scene.h"

#include <string>

#include "engine/game_object.h"

namespace scene {

PoolType FamilyOf(PoolObjName name) {
    const int v = static_cast<int>(name);
    if (v <= static_cast<int>(PoolObjName::C_IconEnemy)) return PoolType::Common;
    if (v <= static_cast<int>(PoolObjName::A_IllusionGareth)) return PoolType::Allies;
    return PoolType::Enemies;
}

PoolManagersCtr* BuildPoolManager(engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("PoolManagers", parent);
    auto* manager = object->AddComponent<PoolManagersCtr>();
    for (int v = 0; v < kPoolObjNameCount; ++v) {
        const auto name = static_cast<PoolObjName>(v);
        PoolTemplate plain = [name](engine::GameObject* home) {
            return engine::GameObject::Create(std::string(ToString(name)), home);
        };
        manager->Family(FamilyOf(name))->_poolLists.push_back({name, std::move(plain)});
    }
    manager->Family(PoolType::Common)->Ini();
    manager->Family(PoolType::Allies)->Ini();
    manager->Family(PoolType::Enemies)->Ini();
    return manager;
}

}  // namespace scene
