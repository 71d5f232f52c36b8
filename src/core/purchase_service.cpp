/*
 * Takes a store offer from the request to the grant. Take asks the installed service to buy, and
 * its answer leads to Grant, which unlocks a pack in the store data or adds gems. Ownership is
 * read from that same store data; the only state held here is the service.
 */
#include "core/purchase_service.h"

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/log.h"

namespace {

std::unique_ptr<PurchaseService>& Installed() {
    static std::unique_ptr<PurchaseService> service;
    return service;
}

constexpr int kGemPack1 = 150;
constexpr int kGemPack2 = 2000;

// Null marks a gem pack, and the callers build on that: it is never owned, can be bought
// repeatedly and takes its gems from the constants above.
GroupPageDatas::StorePages::Packs* PackOf(StoreOffer offer) {
    auto& store = DataRoots::GD().StorePage;
    switch (offer) {
        case StoreOffer::StarterPack: return &store.StarterPack;
        case StoreOffer::UnstoppablePack: return &store.UnstoppablePack;
        case StoreOffer::ExpertPack: return &store.ExpertPack;
        case StoreOffer::GemPack1:
        case StoreOffer::GemPack2: return nullptr;
    }
    return nullptr;
}

}  // namespace

const char* StoreOfferName(StoreOffer offer) {
    switch (offer) {
        case StoreOffer::StarterPack: return "StarterPack";
        case StoreOffer::UnstoppablePack: return "UnstoppablePack";
        case StoreOffer::ExpertPack: return "ExpertPack";
        case StoreOffer::GemPack1: return "GemPack1";
        case StoreOffer::GemPack2: return "GemPack2";
    }
    return "?";
}

// Creates the desktop service on first use, also after Install(nullptr) or ResetStatics. The
// reference is valid only until the service is replaced.
PurchaseService& PurchaseService::Current() {
    std::unique_ptr<PurchaseService>& service = Installed();
    if (!service) service = std::make_unique<DesktopPurchaseService>();
    return *service;
}

void PurchaseService::Install(std::unique_ptr<PurchaseService> service) { Installed() = std::move(service); }

bool PurchaseService::IsOwned(StoreOffer offer) {
    const auto* pack = PackOf(offer);
    return pack && pack->IsUnlock;
}

bool PurchaseService::Take(StoreOffer offer) {
    if (IsOwned(offer)) return false;
    // The offer is captured by value because the answer may come after Take has returned; true
    // from Take therefore means started, not granted.
    Current().Buy(offer, [offer](bool purchased) {
        if (!purchased) {
            engine::Log().info("store: the purchase of {} did not go through; nothing granted", StoreOfferName(offer));
            return;
        }
        Grant(offer);
    });
    return true;
}

void PurchaseService::Grant(StoreOffer offer) {
    engine::Log().info("store: {} granted", StoreOfferName(offer));
    if (auto* pack = PackOf(offer)) {
        pack->SetUnlock();  // once: a second grant of an owned pack does nothing
        return;
    }
    GroupPageDatas::StorePages::SetBuyGem(GemsOf(offer));
}

// A pack's gems come from the store data, so only the two gem packs reach the constants.
int PurchaseService::GemsOf(StoreOffer offer) {
    if (const auto* pack = PackOf(offer)) return pack->GemReward();
    return offer == StoreOffer::GemPack1 ? kGemPack1 : kGemPack2;
}

void PurchaseService::ResetStatics() { Installed().reset(); }
