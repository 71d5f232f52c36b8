#pragma once
// The developer's buying without taps (--auto-recruit): every frame of a running battle
// the coins buy army units in a fixed order, through the buy buttons' rule, so the army
// grows with the coins the kills bring in and a battle plays to its end on its own.

#include <vector>

#include "data/game_enums.h"
#include "engine/game_object.h"
#include "ui/battle/recruit_order.h"

class AutoRecruit : public engine::Behaviour {
public:
    /// From now on buy in this order (the position starts again at its first type).
    void SetOrder(std::vector<ArmyType> order) { order_ = RecruitOrder(std::move(order)); }
    const RecruitOrder& order() const { return order_; }

    void Update() override;

private:
    RecruitOrder order_;
};
