/*
 * Splits a heal into frame shares: 60 health over 2 seconds at 60 frames gives 0.5.
 */
#include "data/effect_records.h"

#include "engine/time.h"

float EffectHealers::GetRegenerationValue() const {
    return RegenerationValueBase / (HealDurationBase * static_cast<float>(engine::Time::targetFrameRate()));
}
