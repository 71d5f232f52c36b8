#pragma once
// The unit a projectile flies at. A shot holds its target through a reference that
// reads as gone once the unit has fallen or its pooled object serves someone else,
// and remembers where the target last stood, so a shot whose target fell lands where
// the target was instead of following whoever the pool handed that object to next.

#include "engine/game_object.h"
#include "engine/math.h"

class ProjectileTarget {
public:
    /// Aims at `target` (null: no target) and records where it stands.
    void Set(engine::GameObject* target);
    /// The target while it is still on the field: active, and alive when it is a
    /// character (the hero stays active when he falls). Null once it is gone.
    engine::GameObject* Active();
    /// Where the target stands now, or where it was last seen on the field.
    engine::Vec3 Position();

private:
    engine::ObjectRef<> _ref;
    engine::Vec3 _lastPos{};
};

/// A shooter as projectiles name it to the unit they hit: the object while it is on
/// the field, else null (a fallen or reused shooter is nobody to turn on).
engine::GameObject* ShooterOnField(const engine::ObjectRef<>& shooter);
