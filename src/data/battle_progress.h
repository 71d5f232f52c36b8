#pragma once
// The battle page progress: the chosen stage, the best stage reached, the wave of the
// battle under way, the waves passed per stage and the wave gifts.

#include <vector>

#include "data/page_origin.h"

namespace GroupPageDatas {

class BattlePages : public PageOrigin {
public:
    class StageManager {
    public:
        static constexpr int _stageMax = 5;  ///< number of stages
        static constexpr int _waveMax = 8;   ///< highest wave index: nine waves, 0 to 8
        static constexpr int kGiftCount = 3;

        int StageCurrent = 0;  ///< saved: stage index chosen for the next battle
        int StageBest = 0;     ///< saved: highest stage index open; 5 once all are cleared
        int StageForGift = 0;  ///< saved: stage index whose wave gifts are on offer
        std::vector<int> WaveBest;      ///< saved: waves passed at best, per stage index
        std::vector<bool> RewardCheck;  ///< saved: the 3-, 6- and 9-wave gifts are claimed

        /// A new player gets one stage with 0 waves and three open gifts; every start
        /// opens on the best stage reached.
        void Ini();
        void SetChangeStage(bool isPrevious);
        /// The position after the fifth stage, shown as not yet available.
        bool IsComingSoon() const { return StageCurrent > _stageMax - 1; }
        void ResetWave() { _waveCurrent = 0; }
        /// A wave was cleared: false after the last one (the battle is won), otherwise
        /// moves to the next wave and records it on the best stage.
        bool SetNextWave();
        int GetWaveCurrent() const { return _waveCurrent; }
        /// The exponent of enemy growth: 1 per wave, 8 per stage.
        int GetEnemiesLevel() const { return _waveCurrent + StageCurrent * 8; }
        /// A victory on the best stage opens the next one.
        void SetUnlockNewStage();
        int GetWaveBestForGift() const;
        bool IsPassWaveCheck(int idWave) const;
        bool IsCanClaimGift(int idWave) const;
        /// Claims gift 0, 1 or 2 of the gift stage when its waves are passed; the third
        /// claim moves the gifts on to the next stage. The rewards popup grants it.
        void SetClaimGift(int idWave);
        /// Waves passed at best on stage `index` (0 for a stage not yet listed).
        int WaveBestAt(int index) const;

    private:
        void SetWaveBest(int index, int waves);
        int _waveCurrent = 0;
        std::vector<int> _waveCheck{3, 6, 9};  ///< wave counts of the three gifts
    };

    StageManager Stages;  ///< saved

    /// The battle page is always open.
    void Ini() override;
    void CheckShowRedNoti(bool isBtClick) override;
};

}  // namespace GroupPageDatas
