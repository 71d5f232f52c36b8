#pragma once
// Small scene components of the stages and the interface: depth sorting of scenery,
// the trees' random idle, spinning, image names and sizes, and the end-of-animation
// hide.

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

/// Draws scenery lower on the screen in front: order 500 - 100 x world y, once at start.
class SetOrderDecosCtr : public engine::Behaviour {
public:
    static constexpr float kOrderBase = 500.0f;
    static constexpr float kOrderPerUnit = 100.0f;

    /// True: sort the object's sprite renderer; false: its canvas.
    bool _isSpriteRenderer = true;

    void Start() override;
    /// The draw order of a world height, in single precision, rounded with ties to even
    /// (characters and doors use it too).
    static int OrderFor(float worldY);
};

/// Trees: each time the tree appears it plays one of five idles, "idle0" to "idle4".
class decoTreeSetRandomAnimCtr : public engine::Behaviour {
public:
    static constexpr int kIdleCount = 5;
    engine::Animator* _anim = nullptr;  ///< found on the object when not set
    void OnEnable() override;
};

/// Spins about the vertical axis at 100 degrees per second of game time (in the flat
/// view: the width swings as the object turns).
class Rotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;
    engine::Vec3 angle{};  ///< Euler angles in degrees (y: about the vertical axis)
    void Start() override;
    void Update() override;

private:
    engine::Vec3 baseScale_{1, 1, 1};
};

/// Names an image's sprite after its object and gives it the sprite's own size.
class sprAtlatCtr : public engine::Behaviour {
public:
    engine::Image* spr = nullptr;  ///< found on the object when not set
    std::string spr_name;
    bool setNtSize = true;
    bool autoSetName = true;
    int idAtlat = 0;  ///< which sprite sheet; all of ours share one registry
    void Start() override;
    void SetSpr(std::string name);
};

/// Hides its own object; animations call it at their end.
class FunctionAnimationCtr : public engine::Component {
public:
    void SetHiden();
};
