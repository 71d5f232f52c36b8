#pragma once
// A buying order for the battle coins: army types bought in turn, over and over, through
// the recruit buttons' rule, whenever the coins cover the next one. A type that is not on
// sale is passed over; a limit on the living units can hold the buying back. The
// simulated player buys this way, and so does the battle while it has no recruit popup.

#include <functional>
#include <string>
#include <vector>

#include "data/game_enums.h"

class RecruitOrder {
public:
    RecruitOrder() = default;
    explicit RecruitOrder(std::vector<ArmyType> order, int maxUnits = 0)
        : order_(std::move(order)), maxUnits_(maxUnits) {}

    /// Buys what the coins cover now, in turn; waits at the first type they do not cover
    /// (or while the hero is down, or no battle runs). Calls `onBought` for each unit.
    void BuyWhatCoinsAllow(const std::function<void(ArmyType)>& onBought = {});
    /// The types of the order that are not on sale (locked), by name, comma-separated.
    std::string NotOnSale() const;
    const std::vector<ArmyType>& order() const { return order_; }

    /// Army units on the player's side that are alive now (the hero not counted).
    static int LivingUnits();

private:
    std::vector<ArmyType> order_;
    int maxUnits_ = 0;  ///< 0: as many as the coins buy
    size_t next_ = 0;   ///< position in the order
};
