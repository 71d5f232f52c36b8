#pragma once
// An animator: named triggers ("show", "hide", "open", "idle" ...) that each run a
// small tween animation written in code.
//
//   auto* anim = box->AddComponent<engine::Animator>();
//   anim->AddTrigger("show", [](engine::GameObject& o) {
//       o.transform().SetLocalScale({0.5f, 0.5f, 1});
//       return std::vector<engine::Tween>{engine::Tween::Scale(o.transform(), 1.0f, 0.3f)
//                                             .SetEase(engine::Ease::OutBack)};
//   });
//   anim->SetTrigger("show");
//
// A trigger stops the tweens of the animation that was playing (where they stand, no
// callbacks) and starts its own. The entry animation, when one is set, plays each time
// the object becomes active, so deactivating and reactivating an object replays it.
// Disabling the object stops the animation. A trigger the animator does not have is
// logged once and ignored; a trigger on an inactive object is ignored.
//
// An animation can fire named events (Fire("EndAnim")): every component of the
// animator's object that is an AnimationEventReceiver hears them, so an animation can
// end by hiding its own object.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/tween/tween.h"

namespace engine {

/// A component that acts on the named events of its object's animations.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// True when the event meant something to this receiver.
    virtual bool OnAnimationEvent(const std::string& event) = 0;
};

class Animator : public Component {
public:
    /// Starts the animation's tweens on the animator's object and returns them.
    using Clip = std::function<std::vector<Tween>(GameObject& self)>;

    void AddTrigger(std::string name, Clip clip);
    bool HasTrigger(const std::string& name) const { return clips_.count(name) != 0; }
    void SetTrigger(const std::string& name);
    /// The trigger played whenever the object becomes active (empty: none).
    void SetEntry(std::string name) { entry_ = std::move(name); }
    const std::string& entry() const { return entry_; }

    /// Run the animations on real time, so they play while the game is paused.
    bool unscaledTime = false;

    /// The last trigger played (empty before the first).
    const std::string& current() const { return current_; }
    /// Whether a tween of the current animation is still running.
    bool IsPlaying() const;
    /// Stops the current animation where it stands.
    void Stop();
    /// Tells the event to every AnimationEventReceiver on the object; an event that none
    /// of them takes is logged once.
    void Fire(const std::string& event);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unordered_map<std::string, Clip> clips_;
    std::string entry_;
    std::string current_;
    std::vector<Tween> playing_;
};

}  // namespace engine
