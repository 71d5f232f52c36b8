#pragma once
// How the player takes a store offer. The store page and the quick offer popup never
// grant an offer themselves: they ask the purchase service, and the offer is granted
// when the service says the purchase went through. The desktop build has no payment
// step, so its service grants every offer at once; a phone store's payment plugs in
// here without touching the pages.

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// The five offers of the store that the player takes (the free gems are not bought).
enum class StoreOffer { StarterPack, UnstoppablePack, ExpertPack, GemPack1, GemPack2 };

/// A log-friendly name of the offer ("StarterPack", ...).
const char* StoreOfferName(StoreOffer offer);

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    /// Starts the purchase of `offer`; `done` is called once, with true when the offer
    /// was paid for and is to be granted, false when the player cancelled or it failed.
    virtual void Buy(StoreOffer offer, std::function<void(bool purchased)> done) = 0;
    /// The price as the store shows it (in the player's currency), or nothing when the
    /// service has none to show (the page labels the offer itself).
    virtual std::optional<std::string> PriceLabel(StoreOffer offer) const = 0;

    /// The service in use (the desktop one until another is installed).
    static PurchaseService& Current();
    /// Puts `service` in use; null goes back to the desktop one.
    static void Install(std::unique_ptr<PurchaseService> service);

    /// Asks the service in use for `offer` and grants it when it went through: a pack
    /// is taken once (its gems and its lasting effect), a gem pack adds its gems. A
    /// pack already owned is not bought again. Answers whether a purchase was started.
    static bool Take(StoreOffer offer);
    /// Grants `offer` through the store data (what a completed purchase gives).
    static void Grant(StoreOffer offer);
    /// The offer is a pack the player already owns.
    static bool IsOwned(StoreOffer offer);
    /// The gems the offer grants.
    static int GemsOf(StoreOffer offer);

    static void ResetStatics();
};

/// The desktop: no payment step, every offer is granted at once.
class DesktopPurchaseService final : public PurchaseService {
public:
    void Buy(StoreOffer, std::function<void(bool)> done) override { done(true); }
    std::optional<std::string> PriceLabel(StoreOffer) const override { return std::nullopt; }
};
