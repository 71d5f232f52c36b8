#include "ui/feedback/ob_fx_text_ctr.h"

#include "engine/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "ui/feedback/fx_text_ctr.h"
#include "ui/feedback/text_fx.h"

namespace {
constexpr float kJitter = 1.0f;     ///< largest offset of the start from the point, per axis
constexpr float kFlyOff = 2.0f;     ///< largest offset of the exit from the start, per axis
constexpr float kStartScale = 3.0f;
constexpr float kInSeconds = 0.2f;
constexpr float kPauseSeconds = 0.05f;
constexpr float kOutSeconds = 0.2f;
}  // namespace

void ObFxTextCtr::Awake() {
    _box = &transform();
    _cv = gameObject().GetComponent<engine::Canvas>();
    if (gameObject().childCount() > 0) _txContent = gameObject().GetChild(0)->GetComponent<engine::Text>();
}

void ObFxTextCtr::Show(double vl, engine::Vec2 pos, FxTextType textType, OrderLayerType orderType, int fontSize) {
    auto& rnd = engine::DefaultRandom();
    const float z = _box->position().z;
    _pos = {pos.x + rnd.Range(-kJitter, kJitter), pos.y + rnd.Range(-kJitter, kJitter), z};
    _pos1 = {pos.x, pos.y, z};
    _box->SetPosition(_pos);
    if (_txContent) {
        _txContent->fontSize = fontSize;
        if (textType == FxTextType::Normal) {
            _txContent->color = FxTextCtr::_clText().at(0);
            _txContent->text = FScript::FormatNumber(vl, kFloatingNumberDigits);
        }
    }
    if (_cv) {
        if (orderType == OrderLayerType::CreateFromChar) _cv->sortingOrder = kOrderFromChar;
        else if (orderType == OrderLayerType::CreateFromPopup) _cv->sortingOrder = kOrderFromPopup;
    }
    SetAnimation();
    gameObject().SetActive(true);
}

void ObFxTextCtr::SetAnimation() {
    // A number shown again before it finished starts over.
    engine::Tween::Kill(&gameObject());
    if (_txContent) engine::Tween::Kill(&_txContent->gameObject());

    auto& rnd = engine::DefaultRandom();
    // The exit stays at the number's depth: only its place on the screen changes.
    _posMove = {_pos.x + rnd.Range(-kFlyOff, kFlyOff), _pos.y + rnd.Range(-kFlyOff, kFlyOff), _pos.z};
    _box->SetLocalScale({kStartScale, kStartScale, kStartScale});
    engine::Tween::Move(*_box, _pos1, kInSeconds).SetEase(engine::Ease::OutBack);
    engine::Tween::Scale(*_box, 1.0f, kInSeconds).SetEase(engine::Ease::OutBack).OnComplete([this] {
        // Started before the move, whose end hides the number, so they finish first.
        engine::Tween::Scale(*_box, 0.0f, kOutSeconds).SetDelay(kPauseSeconds).SetEase(engine::Ease::InBack);
        if (_txContent) engine::Tween::Fade(*_txContent, 0.0f, kOutSeconds).SetDelay(kPauseSeconds);
        engine::Tween::Move(*_box, _posMove, kOutSeconds)
            .SetDelay(kPauseSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([this] { gameObject().SetActive(false); });
    });
}
