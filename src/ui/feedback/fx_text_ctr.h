#pragma once
// FxTextCtr: the second ring of floating numbers. Each number (an ObFxTextCtr on a
// world-space canvas) pops up near a point with a random jitter, bounces in, then
// shrinks, fades and flies off. Ten slots, filled on first use and reused oldest first.
// Nothing of the game shows one yet; the ring is ready for use.

#include <deque>
#include <functional>
#include <vector>

#include "data/game_enums.h"
#include "engine/game_object.h"
#include "engine/math.h"

/// The kinds of FxTextCtr number.
enum class FxTextType { Normal = 0 };

class FxTextCtr : public engine::Behaviour {
public:
    /// Makes one floating number under `parent`: a world-space canvas carrying an
    /// ObFxTextCtr, with its Text as child 0, inactive.
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    static FxTextCtr* ins() { return ins_; }

    Template _template;  ///< the floating number (from the scene)
    int _count = 10;     ///< slots in the ring

    static inline std::deque<engine::GameObject*> _listText;  ///< the ring, oldest first; null: not made yet
    static inline engine::GameObject* _obTemp = nullptr;       ///< the number last shown
    static const std::vector<engine::Color>& _clText() { return clText_; }

    /// Stores the instance, fills the colours and puts `_count` empty slots in the ring.
    void Awake() override;
    void OnDestroy() override;

    /// Shows `vl` near the world point `pos`, in a font of `fontSize`, in the draw band
    /// of `orderType`.
    static void Show(engine::Vec2 pos, double vl, FxTextType textType, OrderLayerType orderType, int fontSize);

    static void ResetStatics();

private:
    static inline FxTextCtr* ins_ = nullptr;
    static inline std::vector<engine::Color> clText_;
};
