#pragma once
// TextFX: a ring of floating numbers (damage, healing, gold, gems) shown at a point of
// the world. Each number is a small world-space canvas with its text as child 0 and an
// animation of its own that plays whenever it becomes active; showing a number takes
// the oldest of the ring, so at most `_count` are on screen and a burst restarts the
// oldest first. Nothing of the game shows one yet; the ring is ready for use.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_enums.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

/// The look of a TextFX number: its colour and its sign.
enum class TEXT_TYPE {
    Normal = 0,   ///< colour 0, no sign
    Normal1 = 1,  ///< colour 0, "-"
    Normal2 = 2,  ///< colour 0, "+"
    TangMau = 3,  ///< health gained: colour 3, "+"
    GiamMau = 4,  ///< health lost: colour 0, "-"
    CritDmg = 5,  ///< a critical hit: colour 2, "-"
    Skill = 6,    ///< colour 5, "+"
    Gem = 7,      ///< colour 4, "+"
    Gold = 8,     ///< colour 1, "+"
    QuesPoint = 9,  ///< colour 3, no sign
};

/// The colours of floating numbers, by colour number (TextFX and FxTextCtr alike).
const std::vector<engine::Color>& FloatingNumberColours();
/// Floating numbers from 10^3 up take a unit ("1.25K"; FScript::FormatNumber).
constexpr int kFloatingNumberDigits = 3;

class TextFX : public engine::Behaviour {
public:
    /// Makes one floating text under `parent`: a world-space canvas whose child 0 holds
    /// the Text, inactive, with the animation it plays on activation.
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    /// One number of the ring; its text is made on first use.
    struct TEXT_INFO {
        engine::GameObject* _box = nullptr;
        engine::Text* _txContent = nullptr;
        engine::Canvas* _canvas = nullptr;
        engine::Vec3 _pos{};

        void Show(engine::Vec2 pos, int64_t number, TEXT_TYPE type, int size, OrderLayerType orderType);
    };

    static constexpr int kOrderFromChar = 680;
    static constexpr int kOrderFromPopup = 2000;

    static TextFX* ins() { return ins_; }

    Template _template;  ///< the floating text (from the scene)
    int _count = 10;     ///< texts in the ring

    static inline std::vector<engine::Color> _clText;
    static inline std::deque<std::unique_ptr<TEXT_INFO>> _textList;  ///< the ring, oldest first
    static inline TEXT_INFO* _textTemp = nullptr;                    ///< the record last shown
    static inline const std::array<std::string, 2> _charFormat{"-", "+"};

    void Awake() override;
    /// Fills the colours and puts `_count` empty records in the ring.
    void Start() override;
    void OnDestroy() override;

    /// Shows `number` at the world point `pos` in the look of `type`, in a font of
    /// `size`, in the draw band of `orderType`. Before the ring is filled (the first
    /// frame of the scene) nothing shows, with one log line.
    static void Show(engine::Vec2 pos, int64_t number, TEXT_TYPE type, int size, OrderLayerType orderType);

    static void ResetStatics();

private:
    static inline TextFX* ins_ = nullptr;
};
