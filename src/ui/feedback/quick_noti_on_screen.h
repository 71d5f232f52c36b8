#pragma once
// Quick notices: one line of text ("Not enough coins!") that pops up over everything and
// vanishes by itself. The object's children are the notice boxes, each with its text as
// child 0 and an animation that plays when the box becomes active and ends by hiding
// the box. The boxes are used in turn; the newest notice is drawn on top, and a notice
// shown while every box is busy restarts the oldest one.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class Text;
}

class QuickNotiOnScreen : public engine::Behaviour {
public:
    struct NOTI_INFO {
        engine::GameObject* _box;  ///< the notice box
        engine::Text* _txContent;  ///< its text (child 0)
        int _idNoti;               ///< the notice it shows (-1: none yet)
    };

    /// Text ids of the notices, by notice number: no battle coins to recruit, an army
    /// upgrade out of reach, the next army type out of reach, the coming-soon stage, the
    /// hero is down, no rewarded video.
    static constexpr std::array<const char*, 7> kNoticeTextIds = {"tx46", "tx47", "tx48", "tx35",
                                                                   "tx68", "tx69", "tx136"};
    /// The settings popup copied the player's id.
    static constexpr int kNoticeIdCopied = 6;
    /// Notice colours, by colour number (every notice of the game uses 0).
    static constexpr std::array<const char*, 5> kNoticeColors = {"#FFFFFF", "#FFB904", "#FF1400", "#93FF00",
                                                                 "#00FDFF"};

    static QuickNotiOnScreen* ins() { return ins_; }
    static inline std::vector<std::string> _strContent;  ///< notice texts in the current language
    static inline std::deque<NOTI_INFO> _textList;       ///< the boxes, the next one to use first
    static inline std::vector<engine::Color> _clNoti;    ///< colours by colour number
    static inline NOTI_INFO _notiTemp{};                   ///< the box shown last

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Takes the colours and one box per child, in child order.
    void Initialize();
    /// Shows notice `idNoti` in colour `idColor`. Numbers outside the lists are logged
    /// once and the notice is not shown.
    static void Show(int idNoti, uint8_t idColor);
    /// Takes the notice texts of the current language again.
    static void SetAddContent();

    static void ResetStatics();

private:
    static inline QuickNotiOnScreen* ins_ = nullptr;
};
