#include "engine/ui/animator.h"

#include "engine/log.h"

namespace engine {

void Animator::AddTrigger(std::string name, Clip clip) { clips_[std::move(name)] = std::move(clip); }

void Animator::SetTrigger(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        LogOnce("animator-trigger:" + gameObject().name() + "/" + name,
                "animator on '" + gameObject().name() + "' has no trigger '" + name + "'; ignored");
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    Stop();
    current_ = name;
    // Copy: the clip may add triggers to this animator while it runs.
    Clip clip = it->second;
    playing_ = clip(gameObject());
    if (unscaledTime)
        for (Tween& t : playing_) t.SetRealtime(true);
}

bool Animator::IsPlaying() const {
    for (const Tween& t : playing_)
        if (t.IsActive()) return true;
    return false;
}

void Animator::Stop() {
    std::vector<Tween> tweens = std::move(playing_);
    playing_.clear();
    for (Tween& t : tweens) t.Kill();
}

void Animator::Fire(const std::string& event) {
    bool heard = false;
    // Copy: a receiver may hide or reparent the object, never add components, but a
    // component list that changes under the loop must not matter.
    std::vector<AnimationEventReceiver*> receivers;
    for (const auto& c : gameObject().components())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(r);
    for (AnimationEventReceiver* r : receivers) heard = r->OnAnimationEvent(event) || heard;
    if (!heard)
        LogOnce("animator-event:" + gameObject().name() + "/" + event,
                "animation event '" + event + "' on '" + gameObject().name() + "' has no receiver; ignored");
}

void Animator::OnEnable() {
    if (!entry_.empty()) SetTrigger(entry_);
}

void Animator::OnDisable() { Stop(); }

}  // namespace engine
