#include "ui/feedback/ob_flys_ctr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/core_hooks.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/world.h"

namespace {
constexpr float kAppearSeconds = 0.3f;
constexpr float kScatter = 2.0f;       ///< largest scatter offset on each axis
constexpr float kFullArcDistance = 10.0f;  ///< distance at which an arc reaches its full size
/// Pieces between their load and their arrival, in load order.
std::vector<obFlysCtr*>& InFlight() {
    static std::vector<obFlysCtr*> pieces;
    // Objects are dropped without their hooks when the world resets.
    static const bool hooked = (engine::World::Get().AddResetHook([] { pieces.clear(); }), true);
    (void)hooked;
    return pieces;
}

}  // namespace

void obFlysCtr::Awake() {
    if (gameObject().childCount() > 0) _icon = gameObject().GetChild(0)->GetComponent<engine::SpriteRenderer>();
    CoreHooks::landFlyingCurrency = &obFlysCtr::LandAllInFlight;
}

void obFlysCtr::OnDisable() { std::erase(InFlight(), this); }

void obFlysCtr::LandAllInFlight() {
    const std::vector<obFlysCtr*> pieces = InFlight();  // copied: each arrival leaves the list
    for (obFlysCtr* piece : pieces) {
        engine::Tween::Kill(&piece->gameObject());
        piece->CallBackWhenFinishFly();
    }
    InFlight().clear();
}

int obFlysCtr::CountInFlight() { return static_cast<int>(InFlight().size()); }

float obFlysCtr::GoldInFlight() {
    float gold = 0.0f;
    for (const obFlysCtr* piece : InFlight())
        if (dynamic_cast<const obFlyGoldCtr*>(piece)) gold += piece->_quantity;
    return gold;
}

void obFlysCtr::SetLoad(float quantity, engine::GameObject* targetPos, bool isRandomMoveFirst,
                        OrderLayerType orderType) {
    _targetPos.Set(targetPos);
    _quantity = quantity;
    if (std::find(InFlight().begin(), InFlight().end(), this) == InFlight().end()) InFlight().push_back(this);
    _isFly = false;
    _elapsedTime = 0.0f;
    _timeDelayToFly = 0.0f;
    engine::Tween::Kill(&gameObject());
    engine::Transform& t = transform();
    t.SetLocalScale({0, 0, 0});

    // The piece flies to a counter of the interface, so with an order it is drawn among
    // the interface canvases by that order: from a character over the battle's own
    // panels, from a popup over the top bar (5000) and under the popups (5110 up).
    if (_icon && orderType != OrderLayerType::None) {
        _icon->sortingOrder = orderType == OrderLayerType::CreateFromChar ? kOrderFromChar : kOrderFromPopup;
        _icon->overInterface = true;
    }

    auto& rnd = engine::DefaultRandom();
    if (isRandomMoveFirst) {
        const float d = rnd.Range(0.1f, 0.3f);
        engine::Tween::Scale(t, 1.0f, d + kAppearSeconds).SetEase(engine::Ease::OutBack);
        const engine::Vec3 p = t.position();
        _posRandomMove = {p.x + rnd.Range(-kScatter, kScatter), p.y + rnd.Range(-kScatter, kScatter), p.z};
        engine::Tween::Move(t, _posRandomMove, kAppearSeconds - d)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([this, d] {
                _startPosition = transform().position();
                _timeDelayToFly = d;
            });
    } else {
        engine::Tween::Scale(t, 1.0f, kAppearSeconds).SetEase(engine::Ease::OutBack).OnComplete([this] {
            _startPosition = transform().position();
            _timeDelayToFly = engine::DefaultRandom().Range(0.1f, 0.3f);
        });
    }
    _duration = rnd.Range(0.2f, 0.8f);
}

void obFlysCtr::Update() {
    const float dt = engine::Time::deltaTime();
    StepDelay(dt);
    if (_isFly) StepFly(dt);
}

void obFlysCtr::StepDelay(float dt) {
    if (_timeDelayToFly <= 0.0f) return;
    _timeDelayToFly -= dt;
    if (_timeDelayToFly < 0.0f) CallWhenDoneDelay();
}

void obFlysCtr::CallWhenDoneDelay() {
    _isFly = true;
    const engine::Vec3 s = transform().localScale();
    engine::Tween::Scale(transform(), s / 5.0f, _duration).SetEase(engine::Ease::InBack);
}

void obFlysCtr::StepFly(float dt) {
    engine::GameObject* target = _targetPos.get();
    // A counter that went away (its box hidden) ends the flight at once, so the share
    // is still credited.
    if (_elapsedTime >= _duration || !target) {
        CallBackWhenFinishFly();
        return;
    }
    _elapsedTime += dt;
    const float t = _elapsedTime / _duration;
    const float c = std::clamp(t, 0.0f, 1.0f);
    const engine::Vec3 T = target->transform().position();
    const engine::Vec3 S = _startPosition;
    _flatPosition = S + (T - S) * c;
    const float bulge = 2.0f * t - 1.0f;
    _flatPosition.y += (1.0f - bulge * bulge) * _height * std::min(std::fabs(S.x - T.x) / kFullArcDistance, 1.0f);
    _flatPosition.x += std::sin(t * 3.14159265f) * _width * std::min(std::fabs(S.y - T.y) / kFullArcDistance, 1.0f);
    transform().SetPosition(_flatPosition);
}

void obFlysCtr::CallBackWhenFinishFly() {
    _isFly = false;
    gameObject().SetActive(false);
}

void obFlyCoinCtr::CallBackWhenFinishFly() {
    DataRoots::GD().Coin.SetCoin(_quantity);
    obFlysCtr::CallBackWhenFinishFly();
}

void obFlyGoldCtr::CallBackWhenFinishFly() {
    DataRoots::GD().Gold.SetGold(_quantity);
    obFlysCtr::CallBackWhenFinishFly();
}

void obFlyGemCtr::CallBackWhenFinishFly() {
    DataRoots::GD().Gem.SetGem(_quantity);
    obFlysCtr::CallBackWhenFinishFly();
}
