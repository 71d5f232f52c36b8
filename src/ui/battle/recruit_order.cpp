/*
 * Spends battle coins down a repeating list of army types, asking RecruitBuy::Check before BtBuy
 * so that a refusal Check foresees does not set off the button's notice and sound, and keeping
 * next_ between calls so the next call resumes where this one stopped.
 */
#include "ui/battle/recruit_order.h"

#include <algorithm>

#include "battle/chars/allies_ctr.h"
#include "battle/main_games_ctr.h"
#include "ui/battle/recruit_buy.h"

void RecruitOrder::BuyWhatCoinsAllow(const std::function<void(ArmyType)>& onBought) {
    if (order_.empty()) return;
    // Twice round the order at most: every type may be passed over once as locked.
    for (size_t guard = 0; guard < order_.size() * 2; ++guard) {
        if (maxUnits_ > 0 && LivingUnits() >= maxUnits_) return;
        // next_ only grows and is wrapped here: with three types, 7 % 3 = 1 picks the second.
        const ArmyType type = order_[next_ % order_.size()];
        const RecruitResult check = RecruitBuy::Check(type);
        if (check == RecruitResult::Locked) {
            ++next_;
            continue;
        }
        if (check != RecruitResult::Bought) return;  // no coins yet, no hero, no battle
        // A failed purchase leaves next_ alone, so the next call tries the same type again.
        if (RecruitBuy::BtBuy(type) != RecruitResult::Bought) return;
        if (onBought) onBought(type);
        ++next_;
    }
}

std::string RecruitOrder::NotOnSale() const {
    std::string names;
    std::vector<ArmyType> named;
    for (ArmyType t : order_) {
        // An order may repeat a type; it is named once.
        if (RecruitBuy::IsOnSale(t) || std::find(named.begin(), named.end(), t) != named.end()) continue;
        named.push_back(t);
        if (!names.empty()) names += ", ";
        names.append(EnumName(t));
    }
    return names;
}

int RecruitOrder::LivingUnits() {
    int n = 0;
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes)
        if (ob->GetComponent<AlliesCtr>()) ++n;
    return n;
}
