/*
 * Turns a projectile's arrival into damage: it finds the receiver's character, picks the damage
 * call by tag, and only then plays the sound and starts the slow. A refused receiver therefore
 * gets no sound and no slow either.
 */
#include "battle/projectiles/projectile_delivery.h"

#include "battle/chars/char_ctr.h"
#include "engine/game_object.h"
#include "game/g_ctr.h"

namespace ProjectileDelivery {

bool HasTag(const engine::GameObject& ob, const char* key) { return ob.CompareTag(GCtr::strTag.at(key)); }

bool DeliverByTag(engine::GameObject* receiver, float dmg, engine::GameObject* shooter, std::optional<SOUND> sound,
                  const EffectSlows* slow) {
    if (!receiver) return false;
    CharCtr* ch = CharCtr::Of(receiver);
    if (!ch) return false;
    if (HasTag(*receiver, "Player")) {
        ch->_lifeManager->SetHit(dmg);
    } else if (HasTag(*receiver, "Allies") || HasTag(*receiver, "Enemie")) {
        // Tested before the damage, so a unit that has already left the field is not hit again by
        // a late shot.
        if (!receiver->activeInHierarchy()) return false;
        ch->_lifeManager->SetHit(dmg, shooter);
    } else {
        return false;
    }
    if (sound) AudioCtr::Plays(*sound, kHitVolume);
    if (slow) ch->_slowManager->SetStartSlow(slow);
    return true;
}

}  // namespace ProjectileDelivery
