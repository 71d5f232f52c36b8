#pragma once
// The general resources of the game controller: character tint colours, the sprite
// names of skill icons and projectiles, the size of a full value bar and the shared
// running counter that spreads units around their targets.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
}

/// An 8-bit-per-channel colour as the scene stores it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    engine::Color ToColor() const { return engine::Color::FromRgb8(r, g, b, a); }
};

class GENERAL_SOURCES {
public:
    static constexpr int kCounterWrap = 1001;  ///< the counter restarts at 0 when it would reach this

    engine::GameObject* _bgrAllStage = nullptr;  ///< event trigger on the stages' background (unused)
    /// Character tints by colour identifier (-1 is untinted white): 0 slowed.
    std::vector<Color32> cl{{140, 190, 255, 255}, {255, 214, 90, 255}, {255, 120, 120, 255}};
    /// Skill icons per hero (0 Arthur, 1 Mira, 2 Eldara, 3 Gareth).
    std::vector<std::string> sprIconSkillSmall{"icon/skill_small_0", "icon/skill_small_1", "icon/skill_small_2",
                                               "icon/skill_small_3"};
    std::vector<std::string> sprIconSkillBig{"icon/skill_big_0", "icon/skill_big_1", "icon/skill_big_2",
                                             "icon/skill_big_3"};
    /// Arrows: 0 in flight, 1 lying on the ground.
    std::vector<std::string> sprArrow{"projectile/arrow", "projectile/arrow_ground"};
    /// Ballista bolts: 0 in flight, 1 on the ground.
    std::vector<std::string> sprArrow2{"projectile/bolt", "projectile/bolt_ground"};
    /// Orbs: 0 the mages', 1 the hero's.
    std::vector<std::string> sprOrb{"projectile/orb_mage", "projectile/orb_hero"};
    engine::Vec2 szBar{97.2f, 31.18f};  ///< size of a full value bar, canvas units
    int _nCount = 0;                     ///< the running counter

    /// Nothing to prepare; the resources are set above.
    void Ini() {}
    /// The next counter value: 1, 2, ..., 1000, then 0, 1, ...
    int GetNumberCount() {
        _nCount = _nCount + 1 >= kCounterWrap ? 0 : _nCount + 1;
        return _nCount;
    }
};
