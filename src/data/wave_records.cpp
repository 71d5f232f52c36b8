#include "data/wave_records.h"

ResourceOfGameType Gift::GetResourceType() const {
    return ParseEnum<ResourceOfGameType>(ResourceType).value_or(ResourceOfGameType::None);
}

std::optional<int> EnemyInWave::EnemyIndexOf(std::string_view enemyType) {
    auto type = ParseEnum<EnemiesType>(enemyType);
    // "None" is a name too, but it has no template: it would index below the first.
    if (!type || *type == EnemiesType::None) return std::nullopt;
    return static_cast<int>(*type) - 1;
}

std::vector<int> EnemyInWave::GetEnemiesId() const {
    const int id = EnemyIndexOf(EnemyType).value_or(0);
    return std::vector<int>(Quantity > 0 ? static_cast<size_t>(Quantity) : 0, id);
}
