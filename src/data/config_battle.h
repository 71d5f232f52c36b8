#pragma once
// Stages, their nine waves and wave gifts, and the battle-start numbers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/wave_records.h"

namespace ConfigDatas {

class BattlePages {
public:
    class StageManagers {
    public:
        class Waves {
        public:
            std::vector<EnemyInWave> TotalEnemys;
        };
        class GiftPassWaves {
        public:
            std::shared_ptr<Gift> GiftPassWave3, GiftPassWave6, GiftPassWave9;

            /// The gift of gift index 0, 1, 2 (waves 3, 6, 9); null outside.
            std::shared_ptr<Gift> GetGift(int idWave) const;
        };
        class Stages {
        public:
            std::shared_ptr<GiftPassWaves> GiftPassWave;
            std::vector<Waves> TotalWaves;  ///< in play order

            /// The wave at the player's current wave index.
            const Waves& GetWaveCurrent() const;
        };

        static constexpr const char* kStageKeyFormat = "Stage{0}";
        /// "Stage1" for stage index 0.
        static std::string StageKey(int stageIndex);

        int CountToStartWave = 0;       ///< seconds on screen before the doors open
        int FreeCoinOnBattleStart = 0;  ///< battle coins at the start of a battle
        float TimeToSpawnEnemy = 0.0f;  ///< seconds between two enemies of one door
        std::map<std::string, Stages> TotalStage;

        /// The stage of the player's current stage index. Only stages the player has
        /// reached are asked for.
        const Stages& GetStageCurrent() const;
        /// The wave gifts of the player's gift stage.
        const GiftPassWaves& GetGiftPassWave() const;
    };

    std::shared_ptr<StageManagers> StageManager;
};

}  // namespace ConfigDatas
