// GCtr: currency fly-outs, the coins, gold and gems that fly from where they were
// earned to the top bar, split into at most 20 pooled pieces.

#include "game/g_ctr.h"

#include "battle/pools/pool_managers_ctr.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/world_anchor.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"

namespace {

void SpawnPieces(PoolObjName kind, int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                 bool isRandomMoveFirst, OrderLayerType orderType) {
    const GCtr::FlyQuantity q = GCtr::CalculateQuantity(quantity);
    targetPos = GCtr::FlyTargetOf(targetPos);
    for (int i = 0; i < q.pieces; ++i) {
        engine::GameObject* piece = PoolManagersCtr::CallObj(PoolType::Common, kind, pos);
        if (!piece) return;  // the pool logged why
        auto* fly = piece->GetComponent<obFlysCtr>();
        if (!fly) {
            engine::LogOnce("flyout:no-piece", "a currency fly-out piece has no flight behaviour; nothing flies");
            piece->SetActive(false);
            return;
        }
        fly->SetLoad(q.worth, targetPos, isRandomMoveFirst, orderType);
    }
}

}  // namespace

engine::GameObject* GCtr::FlyTargetOf(engine::GameObject* target) {
    if (!target) return nullptr;
    const engine::Canvas* root = engine::UiTree::RootCanvas(*target);
    if (!root || root->renderMode != engine::CanvasRenderMode::ScreenSpace) return target;

    // Counters of screens that are gone take their anchors with them.
    std::erase_if(flyTargets_, [](const auto& entry) {
        if (engine::IsObjectAlive(entry.first)) return false;
        if (engine::IsObjectAlive(entry.second.anchorId)) engine::GameObject::Destroy(entry.second.anchor);
        return true;
    });
    const int id = target->GetInstanceID();
    auto it = flyTargets_.find(id);
    if (it != flyTargets_.end() && engine::IsObjectAlive(it->second.anchorId)) return it->second.anchor;
    auto* anchor = engine::GameObject::Create(target->name() + " (fly target)");
    anchor->AddComponent<engine::WorldAnchor>()->SetElement(target);
    flyTargets_[id] = {anchor, anchor->GetInstanceID()};
    return anchor;
}

GCtr::FlyQuantity GCtr::CalculateQuantity(long quantity) {
    if (quantity <= 0) return {};
    FlyQuantity q;
    q.pieces = static_cast<int>(quantity < kMaxFlyPieces ? quantity : kMaxFlyPieces);
    q.worth = quantity <= kMaxFlyPieces ? 1.0f : static_cast<float>(quantity) / static_cast<float>(kMaxFlyPieces);
    return q;
}

void GCtr::SetCreateCoinsOnScreen(int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                                  bool isRandomMoveFirst, OrderLayerType orderType) {
    if (quantity <= 0) return;
    SpawnPieces(PoolObjName::C_ObFlyCoin, quantity, pos, targetPos, isRandomMoveFirst, orderType);
}

void GCtr::SetCreateGoldsOnScreen(bool isPlaySound, int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                                  bool isRandomMoveFirst, OrderLayerType orderType) {
    if (quantity <= 0) return;
    if (isPlaySound) AudioCtr::Plays(SOUND::goldReward, 1.0f);
    SpawnPieces(PoolObjName::C_ObFlyGold, quantity, pos, targetPos, isRandomMoveFirst, orderType);
}

void GCtr::SetCreateGemsOnScreen(bool isPlaySound, int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                                 bool isRandomMoveFirst, OrderLayerType orderType) {
    if (quantity <= 0) return;
    if (isPlaySound) AudioCtr::Plays(SOUND::goldReward, 1.0f);
    SpawnPieces(PoolObjName::C_ObFlyGem, quantity, pos, targetPos, isRandomMoveFirst, orderType);
}
