#pragma once
// One currency piece of a fly-out: it pops out where the currency was earned, scatters
// a little, then flies on a curved path to its counter on the top bar and adds its share
// of the amount when it arrives. Pieces come from the common pool and go back to it by
// being deactivated.

#include "data/game_enums.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class SpriteRenderer;
}

class obFlysCtr : public engine::Behaviour {
public:
    static constexpr int kOrderFromChar = 500;
    static constexpr int kOrderFromPopup = 5001;

    engine::SpriteRenderer* _icon = nullptr;  ///< on child 0; taken at creation
    engine::Vec3 _posRandomMove{};
    engine::Vec3 _flatPosition{};
    engine::ObjectRef<engine::GameObject> _targetPos;  ///< the counter; read every frame
    bool _isFly = false;
    engine::Vec3 _startPosition{};
    float _height = 2.0f;  ///< largest vertical bulge of the path
    float _width = 2.0f;   ///< largest sideways bulge of the path
    float _duration = 0.0f;
    float _elapsedTime = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// Every piece still on its way lands at once and credits its share (the game is
    /// quitting or leaving the foreground, and is saved right after, so nothing earned
    /// is lost with the pieces in the air).
    static void LandAllInFlight();
    /// Pieces loaded and not yet arrived.
    static int CountInFlight();
    /// What the gold pieces still on their way carry.
    static float GoldInFlight();

    /// Starts a piece that was just placed at its start point. With an order type the
    /// icon is drawn over the interface at that type's order (see engine/render/renderer.h).
    void SetLoad(float quantity, engine::GameObject* targetPos, bool isRandomMoveFirst, OrderLayerType orderType);

    float quantity() const { return _quantity; }
    float timeDelayToFly() const { return _timeDelayToFly; }

protected:
    /// The wait is over: the flight starts and the piece shrinks on its way.
    virtual void CallWhenDoneDelay();
    /// Arrived: the piece goes back to its pool (subclasses credit their currency first).
    virtual void CallBackWhenFinishFly();

    float _timeDelayToFly = 0.0f;
    float _quantity = 0.0f;

private:
    void StepDelay(float dt);
    void StepFly(float dt);
};

/// Adds its share to the battle coins on arrival.
class obFlyCoinCtr : public obFlysCtr {
protected:
    void CallBackWhenFinishFly() override;
};
/// Adds its share to the gold on arrival.
class obFlyGoldCtr : public obFlysCtr {
protected:
    void CallBackWhenFinishFly() override;
};
/// Adds its share to the gems on arrival.
class obFlyGemCtr : public obFlysCtr {
protected:
    void CallBackWhenFinishFly() override;
};
