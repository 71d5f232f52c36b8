#pragma once
// The simulated player of wavehold-sim: he buys units through the recruit buttons' rule
// whenever the coins allow, steers the hero with the joystick and presses the skill
// button when it is ready; and he keeps the tallies, watching the registries of the
// living change (the statistics bar's refresh), so that every kill and loss is counted
// once, however many fall in one frame.

#include <string>
#include <vector>

#include "sim/battle_sim.h"
#include "engine/math.h"
#include "ui/battle/recruit_order.h"

namespace engine {
class GameObject;
}
class CharCtr;

namespace sim {

class SimPlayer {
public:
    // The player's feel for distances (world units; squared where they meet the game's
    // squared ranges).
    static constexpr float kArmyLeaveDistance = 2.0f;   ///< the hero walks back to the army beyond this
    static constexpr float kArmyArriveDistance = 1.0f;  ///< ... and stands again within this
    static constexpr float kFightStopShare = 0.6f;      ///< of the hero's range value: near enough to stand and strike
    /// The skill is pressed once an enemy is this near (squared distance, in shares of the
    /// hero's range value): a player does not waste it on an empty field.
    static constexpr float kSkillNearShare = 4.0f;

    SimPlayer(const SimOptions& options, SimRun& run)
        : options_(options), run_(run), order_(options.recruit, options.maxUnits) {}

    /// Before each frame: buy what the coins allow and fire the skill when it is ready.
    void Act();
    /// The joystick: where the hero should go now (zero: stand).
    engine::Vec2 Stick();
    /// The statistics bar's refresh: called on every change of the registries.
    void OnRegistriesChanged();
    /// Counting starts once the battle has begun (its own clearing is no loss).
    void StartCounting();
    /// Recruit types that will never be on sale in this battle, by name.
    std::string NotOnSale() const;

private:
    /// Who an entry of the registries was, kept so that its leaving can be told apart.
    struct Known {
        int id = 0;
        engine::GameObject* ob = nullptr;
        bool hero = false;
        int type = 0;  ///< ArmyType of a unit, EnemiesType of an enemy
    };

    static bool Has(const std::vector<Known>& known, int id);
    static const CharCtr* NearestEnemy(engine::Vec3 me);
    /// True when an enemy is near enough to the hero for the skill to count.
    static bool EnemyNearHero();

    const SimOptions& options_;
    SimRun& run_;
    RecruitOrder order_;
    bool walking_ = false;
    bool counting_ = false;
    std::vector<Known> enemies_, allies_;
};

}  // namespace sim
