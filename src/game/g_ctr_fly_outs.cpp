// GCtr: currency fly-outs, the coins, gold and gems that fly from where they were
// earned to the top bar, split into at most 20 pooled pieces.

#include "game/g_ctr.h"

#include "battle/pools/pool_managers_ctr.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/world_anchor.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"

namespace {

/// What the pieces that could not fly would have brought is credited at once: the
/// player earned it whether or not there is a piece to show it.
void CreditAtOnce(PoolObjName kind, float amount) {
    auto& gd = DataRoots::GD();
    switch (kind) {
        case PoolObjName::C_ObFlyCoin: gd.Coin.SetCoin(amount); break;
        case PoolObjName::C_ObFlyGold: gd.Gold.SetGold(amount); break;
        case PoolObjName::C_ObFlyGem: gd.Gem.SetGem(amount); break;
        default: break;
    }
}

void SpawnPieces(PoolObjName kind, int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                 bool isRandomMoveFirst, OrderLayerType orderType) {
    const GCtr::FlyQuantity q = GCtr::CalculateQuantity(quantity);
    targetPos = GCtr::FlyTargetOf(targetPos);
    for (int i = 0; i < q.pieces; ++i) {
        engine::GameObject* piece = PoolManagersCtr::CallObj(PoolType::Common, kind, pos);
        auto* fly = piece ? piece->GetComponent<obFlysCtr>() : nullptr;
        if (!fly) {
            // The pool logged why when it had none.
            if (piece) {
                engine::LogOnce("flyout:no-piece", "a currency fly-out piece has no flight behaviour; credited at once");
                piece->SetActive(false);
            }
            CreditAtOnce(kind, q.worth * static_cast<float>(q.pieces - i));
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
