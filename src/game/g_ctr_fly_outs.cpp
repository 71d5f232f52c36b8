// GCtr: currency fly-outs, the coins, gold and gems that fly from where they were
// earned to the top bar, split into at most 20 pooled pieces.

#include "game/g_ctr.h"

#include "battle/battle_hooks.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/core_hooks.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/ui/rect_transform.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/world_anchor.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"

namespace fly_outs {

/// Adds a share to the balance at once (no piece could carry it).
void CreditAtOnce(PoolObjName kind, float amount) {
    auto& gd = DataRoots::GD();
    switch (kind) {
        case PoolObjName::C_ObFlyCoin: gd.Coin.SetCoin(amount); break;
        case PoolObjName::C_ObFlyGold: gd.Gold.SetGold(amount); break;
        case PoolObjName::C_ObFlyGem: gd.Gem.SetGem(amount); break;
        default: break;
    }
}

// Splits the quantity, resolves the target once for all pieces, then hands each pooled piece its
// share. The first piece that cannot be had ends the loop, and everything not yet launched is
// credited directly, so the shares still add up to the quantity.
void SpawnPieces(PoolObjName kind, int quantity, engine::Vec2 pos, engine::GameObject* targetPos,
                 bool isRandomMoveFirst, OrderLayerType orderType) {
    const GCtr::FlyQuantity q = GCtr::CalculateQuantity(quantity);
    targetPos = GCtr::FlyTargetOf(targetPos);
    for (int i = 0; i < q.pieces; ++i) {
        engine::GameObject* piece = PoolManagersCtr::CallObj(PoolType::Common, kind, pos);
        auto* fly = piece ? piece->GetComponent<obFlysCtr>() : nullptr;
        if (!fly) {
            // The pool logged why; what the pieces would have carried is the player's.
            if (piece) {
                engine::LogOnce("flyout:no-piece", "a currency fly-out piece has no flight behaviour; credited at once");
                // Nothing will move this piece to the target, so it is switched off rather than
                // left standing where it appeared.
                piece->SetActive(false);
            }
            // The i pieces already launched carry their own shares. For 100 coins, 20 pieces are
            // worth 5 each; a failure at i = 3 credits 5 * 17 = 85 here and leaves 15 in flight.
            CreditAtOnce(kind, q.worth * static_cast<float>(q.pieces - i));
            return;
        }
        fly->SetLoad(q.worth, targetPos, isRandomMoveFirst, orderType);
    }
}

}  // namespace fly_outs
using namespace fly_outs;

engine::GameObject* GCtr::FlyTargetOf(engine::GameObject* target) {
    if (!target) return nullptr;
    const engine::Canvas* root = engine::UiTree::RootCanvas(*target);
    // An object under no canvas, or under one that is not in screen space, already has a usable
    // world position and is returned unchanged.
    if (!root || root->renderMode != engine::CanvasRenderMode::ScreenSpace) return target;

    // Counters of screens that are gone take their anchors with them.
    std::erase_if(flyTargets_, [](const auto& entry) {
        if (engine::IsObjectAlive(entry.first)) return false;
        // The anchor may have gone before its counter, for example in a world reset that left this
        // static map filled, so its id is checked before the pointer is used.
        if (engine::IsObjectAlive(entry.second.anchorId)) engine::GameObject::Destroy(entry.second.anchor);
        return true;
    });
    const int id = target->GetInstanceID();
    auto it = flyTargets_.find(id);
    // A live counter whose anchor was destroyed falls through, and the new anchor overwrites the
    // old entry.
    if (it != flyTargets_.end() && engine::IsObjectAlive(it->second.anchorId)) return it->second.anchor;
    auto* anchor = engine::GameObject::Create(target->name() + " (fly target)");
    // SetElement places the anchor at once, so the first pieces can aim at it in the same call,
    // before any LateUpdate.
    anchor->AddComponent<engine::WorldAnchor>()->SetElement(target);
    flyTargets_[id] = {anchor, anchor->GetInstanceID()};
    return anchor;
}

// Up to 20 units fly as pieces worth 1 each: 7 gives 7 pieces. Above that the count stays at 20
// and the worth grows, with fractions: 50 gives 20 pieces of 2.5.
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
    // Tested before the sound, so an empty gain is silent.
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

void GCtr::SetFlyTargets(engine::GameObject* coin, engine::GameObject* gold, engine::GameObject* gem) {
    // The calls set below capture nothing and look the counter up when they run, so giving new
    // counters later redirects them as well.
    barCoin_.Set(coin);
    barGold_.Set(gold);
    barGem_.Set(gem);
    // What the enemies drop sets out where they fell; gems the store grants set out
    // from the middle of the screen.
    BattleHooks::flyResource = [](int type, int amount, engine::Vec3 from) {
        // The type arrives as a plain int and must hold a ResourceOfGameType value. Depth is
        // dropped, as pieces start from a 2D point, and these drops play no sound.
        FlyToBar(static_cast<ResourceOfGameType>(type), amount, from.xy(), false);
    };
    DataHooks::flyGemsToBar = [](int gem) { FlyToBar(ResourceOfGameType::Gem, gem, FlyOriginOfScreen(), true); };
}

// A stored counter is returned only while its id is still alive. Null for a destroyed counter
// makes FlyToBar credit the gain directly instead of sending pieces to a freed object.
engine::GameObject* GCtr::FlyTargetFor(ResourceOfGameType type) {
    switch (type) {
        case ResourceOfGameType::Coin: return barCoin_.raw() && engine::IsObjectAlive(barCoin_.instanceId()) ? barCoin_.raw() : nullptr;
        case ResourceOfGameType::Gold: return barGold_.raw() && engine::IsObjectAlive(barGold_.instanceId()) ? barGold_.raw() : nullptr;
        case ResourceOfGameType::Gem: return barGem_.raw() && engine::IsObjectAlive(barGem_.instanceId()) ? barGem_.raw() : nullptr;
        default: return nullptr;
    }
}

// Each currency takes one of two ways: with a live counter the amount is split into pieces that
// carry it there, without one the whole amount goes to the balance in this call, with no pieces
// and no sound. Taking both would pay the gain twice.
void GCtr::FlyToBar(ResourceOfGameType type, int amount, engine::Vec2 from, bool isPlaySound, OrderLayerType orderType) {
    if (amount <= 0) return;
    engine::GameObject* target = FlyTargetFor(type);
    switch (type) {
        case ResourceOfGameType::Coin:
            if (!target) DataRoots::GD().Coin.SetCoin(static_cast<float>(amount));
            else SetCreateCoinsOnScreen(amount, from, target, true, orderType);
            break;
        case ResourceOfGameType::Gold:
            if (!target) DataRoots::GD().Gold.SetGold(static_cast<float>(amount));
            else SetCreateGoldsOnScreen(isPlaySound, amount, from, target, true, orderType);
            break;
        case ResourceOfGameType::Gem:
            if (!target) DataRoots::GD().Gem.SetGem(static_cast<float>(amount));
            else SetCreateGemsOnScreen(isPlaySound, amount, from, target, true, orderType);
            break;
        default: break;
    }
}

engine::Vec2 GCtr::FlyOriginOfScreen() {
    // Half the reference size is the middle in canvas units. The first canvas whose conversion
    // succeeds decides; if none does, the gain sets out from the world origin.
    for (engine::Canvas* c : engine::UiTree::CanvasesInDrawOrder())
        if (auto world = engine::UiTree::CanvasToWorld(*c, engine::RectTransform::kReferenceSize / 2.0f))
            return world->xy();
    return {};
}

// Only shares carried by pieces are still open here; what FlyToBar or SpawnPieces credited
// directly is already in the balance.
void GCtr::LandFlyOuts() { obFlysCtr::LandAllInFlight(); }
