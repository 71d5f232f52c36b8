/*
 * Turns an enemy type into its component class, whose constructor hands a type to EnemiesCtr to
 * pick the combat behaviour, so a case here and that constructor must name the same type.
 */
#include "battle/chars/enemies/enemy_types.h"

#include "engine/game_object.h"

EnemiesCtr* AddEnemiesCtr(engine::GameObject* ob, EnemiesType type) {
    switch (type) {
        case EnemiesType::Swordman: return ob->AddComponent<E_swordsmanCtr>();
        case EnemiesType::Archer: return ob->AddComponent<E_archerCtr>();
        case EnemiesType::Mage: return ob->AddComponent<E_MageCtr>();
        case EnemiesType::Swordman2: return ob->AddComponent<E_swordsman2Ctr>();
        case EnemiesType::Wolf: return ob->AddComponent<E_WolfCtr>();
        case EnemiesType::Boss1: return ob->AddComponent<E_Boss1Ctr>();
        case EnemiesType::Boss2: return ob->AddComponent<E_Boss2Ctr>();
        case EnemiesType::Boss3: return ob->AddComponent<E_Boss3Ctr>();
        case EnemiesType::Boss4: return ob->AddComponent<E_Boss4Ctr>();
        case EnemiesType::Boss5: return ob->AddComponent<E_Boss5Ctr>();
        case EnemiesType::None: break;
    }
    // Reached for None and for a value outside the enum; the object then gets no component.
    return nullptr;
}
