/*
 * Draws a bar whose trailing part shrinks towards its value. SetValue stores the value and starts
 * TrailRoutine, which calls SetUi once a frame until the trail has caught up and SetUi stops it.
 * SetShow(false) is the common reset, used by Awake and OnDisable.
 */
#include "ui/battle/bar_value_ctr.h"

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"

void BarValueCtr::Awake() {
    _box = &gameObject();
    if (!_anim) _anim = gameObject().GetComponent<engine::Animator>();
    engine::GameObject* parts = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    if (parts && parts->childCount() >= 2) {
        _recValueWhite = parts->GetChild(0)->GetComponent<engine::RectTransform>();
        _recValue = parts->GetChild(1)->GetComponent<engine::RectTransform>();
    }
    // Only a warning: SetUi checks each part before it resizes it.
    if (!_recValueWhite || !_recValue)
        engine::Log().warn("value bar '{}' lacks its two parts; it shows nothing", gameObject().name());
    SetShow(false);
}

void BarValueCtr::OnDisable() { SetShow(false); }

void BarValueCtr::SetShow(bool isShow) {
    _isShow = isShow;
    if (gameObject().childCount() > 0) gameObject().GetChild(0)->SetActive(isShow);
    if (!isShow) {
        // With both values at zero, the next positive value counts as a gain in SetValue, and that
        // is what shows the bar again.
        _valueTemp = 0.0f;
        _valueTemp1 = 0.0f;
        StopTrail();
    }
}

void BarValueCtr::SetValue(float vl, bool isRunAnim) {
    if (vl > _valueTemp) {
        _valueTemp = vl;
        // A hidden bar appears full behind its value, so a character spawned with full
        // health shows no trail and one spawned hurt shows the loss draining.
        _valueTemp1 = _isShow ? vl : 1.0f;
        SetShow(true);
    } else {
        _valueTemp = vl;
    }
    if (_valueTemp < 0.0f) _valueTemp = 0.0f;
    if (_isShow && gameObject().activeInHierarchy()) {
        // Ends the earlier routine first, so that two never drain the same trail. The new one
        // starts before SetUi below, which can then stop it at once if there is nothing to drain.
        StopTrail();
        _cor = engine::StartRoutine(&gameObject(), TrailRoutine());
    }
    if (isRunAnim && _anim) _anim->SetTrigger(GCtr::strNameAnims.at("idle"));
    SetUi();
}

engine::Routine BarValueCtr::TrailRoutine() {
    for (;;) {
        co_await _time;
        SetUi();
    }
}

void BarValueCtr::StopTrail() {
    if (_cor) engine::StopRoutine(_cor);
    _cor = {};
}

void BarValueCtr::SetUi() {
    if (_valueTemp < _valueTemp1) {
        // A drop from 1.0 to 0.4 takes 0.6 s of game time; the check below keeps the trail from
        // passing the value.
        _valueTemp1 -= engine::Time::deltaTime();
        if (_valueTemp1 <= _valueTemp) {
            _valueTemp1 = _valueTemp;
            StopTrail();
        }
    } else {
        StopTrail();  // nothing to drain: the trail need not tick
    }
    const engine::Vec2 full = GCtr::generalSources().szBar;
    _sz = {_valueTemp * full.x, full.y};
    _sz1 = {_valueTemp1 * full.x, full.y};
    if (_recValue) _recValue->sizeDelta = _sz;
    if (_recValueWhite) _recValueWhite->sizeDelta = _sz1;
}
