#include "data/countdowns.h"

Countdowns::~Countdowns() {
    *alive_ = false;
    StopCountdown();
}

void Countdowns::Ini(engine::GameObject* ins, float time, std::function<void()> act) {
    _ins = ins;
    _time = engine::WaitForSeconds{time};
    _callAction = std::move(act);
}

void Countdowns::StartCountown() { _cro = engine::StartRoutine(_ins, Run(this, alive_, _time)); }

void Countdowns::StopCountdown() {
    if (_cro) engine::StopRoutine(_cro);
}

engine::Routine Countdowns::Run(Countdowns* self, std::shared_ptr<bool> alive, engine::WaitForSeconds wait) {
    co_await wait;
    if (!*alive) co_return;
    if (self->_callAction) self->_callAction();
    // The action may have torn the owner down.
    if (!*alive) co_return;
    // Stops the stored routine: normally this one, or a later one started meanwhile.
    self->StopCountdown();
}
