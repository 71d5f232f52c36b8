#pragma once
// A wave gift and one enemy entry of a wave.

#include <string>
#include <vector>

#include "data/game_enums.h"

class Gift {
public:
    std::string ResourceType;  ///< a ResourceOfGameType name
    int Quantity = 0;

    /// The resource, its name read ignoring case; None when the text names none.
    ResourceOfGameType GetResourceType() const;
    /// The quantity, doubled after a rewarded advertisement.
    int GetQuantity(bool isX2) const { return isX2 ? Quantity * 2 : Quantity; }
};

class EnemyInWave {
public:
    std::string EnemyType;  ///< an EnemiesType name
    int Quantity = 0;

    /// `Quantity` copies of the enemy template index (Swordman 0 ... Boss5 9). A text that
    /// names no enemy gives index 0, the first template.
    std::vector<int> GetEnemiesId() const;
    /// The template index of `EnemyType`, or none when it names no enemy.
    static std::optional<int> EnemyIndexOf(std::string_view enemyType);
};
