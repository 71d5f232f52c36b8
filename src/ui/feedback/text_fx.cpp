/*
 * Shows floating numbers by recycling a fixed set of records. Start fills the queue with empty
 * ones; the static Show moves the front record to the back and lets it draw itself. A record makes
 * its box on first use, keeps it, and on each turn sets place, text, colour and draw order before
 * restarting it. Start also has to fill the colours first, since records index them.
 */
#include "ui/feedback/text_fx.h"

#include <cmath>
#include <iterator>

#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"

namespace {

/// Colour number and sign (0 none, 1 "-", 2 "+") of each TEXT_TYPE, by value.
struct Look {
    int colour;
    int sign;
};
// Rows are picked by the numeric value of TEXT_TYPE, so their order must follow the enum. Value 3,
// for example, gives {3, 2}: colour 3 with a "+".
constexpr Look kLooks[] = {{0, 0}, {0, 1}, {0, 2}, {3, 2}, {0, 1}, {2, 1}, {5, 2}, {4, 2}, {1, 2}, {3, 0}};

/// "{0}{1}" with the sign and the number.
std::string Join(const std::string& sign, const std::string& number) {
    std::string out = "{0}{1}";
    // Each placeholder is three characters long, hence the 3. "-" and "250" give "-250"; an empty
    // sign leaves the number alone.
    out.replace(out.find("{1}"), 3, number);
    out.replace(out.find("{0}"), 3, sign);
    return out;
}

}  // namespace

const std::vector<engine::Color>& FloatingNumberColours() {
    // Built on the first call and shared afterwards. The colour numbers in kLooks go up to 5, so
    // the list needs all six entries.
    static const std::vector<engine::Color> colours = [] {
        std::vector<engine::Color> c;
        for (const char* hex : {"#FFFFFF", "#FFAE00", "#FF1400", "#93FF00", "#00FDFF", "#C31D83"})
            c.push_back(FScript::GetHexColor(hex));
        return c;
    }();
    return colours;
}

void TextFX::Awake() { ins_ = this; }

void TextFX::Start() {
    _clText = FloatingNumberColours();
    _textList.clear();
    // Emptying the ring frees its records, so the pointer to the last one shown must not survive
    // it.
    _textTemp = nullptr;
    for (int i = 0; i < _count; ++i) _textList.push_back(std::make_unique<TEXT_INFO>());
}

void TextFX::OnDestroy() {
    if (ins_ != this) return;
    // The texts were made under this object and go with it.
    ResetStatics();
}

void TextFX::Show(engine::Vec2 pos, int64_t number, TEXT_TYPE type, int size, OrderLayerType orderType) {
    if (!ins_ || _textList.empty()) {
        engine::LogOnce("textfx:not-ready", "a floating number was asked for before its ring was ready; none shows");
        return;
    }
    // Ownership leaves the queue and returns at its back. The record itself stays where it is in
    // memory, so _textTemp remains valid after the move.
    std::unique_ptr<TEXT_INFO> info = std::move(_textList.front());
    _textList.pop_front();
    _textTemp = info.get();
    info->Show(pos, number, type, size, orderType);
    _textList.push_back(std::move(info));
}

void TextFX::TEXT_INFO::Show(engine::Vec2 pos, int64_t number, TEXT_TYPE type, int size, OrderLayerType orderType) {
    TextFX* owner = TextFX::ins();
    if (!_box) {
        if (!owner || !owner->_template) {
            engine::LogOnce("textfx:no-template", "the floating numbers have no template; none shows");
            return;
        }
        _box = owner->_template(&owner->gameObject());
        // The record goes back into the ring without a box and tries again on its next turn.
        if (!_box) return;
        engine::GameObject* child = _box->childCount() > 0 ? _box->GetChild(0) : nullptr;
        _txContent = child ? child->GetComponent<engine::Text>() : nullptr;
        _canvas = _box->GetComponent<engine::Canvas>();
    }
    _pos = {pos.x, pos.y, _box->transform().position().z};
    _box->transform().SetPosition(_pos);
    const int t = static_cast<int>(type);
    if (_txContent) {
        _txContent->fontSize = size;
        // A value outside the table leaves text and colour as they were; the box is still placed
        // and restarted.
        if (t >= 0 && t < static_cast<int>(std::size(kLooks))) {
            const Look look = kLooks[t];
            _txContent->color = TextFX::_clText.at(static_cast<size_t>(look.colour));
            // Sign numbers start at 1 because 0 means none, so 1 reads entry 0, the "-". The sign
            // depends on the type alone: -40 shown as Skill gets a "+".
            const std::string sign = look.sign == 0 ? "" : TextFX::_charFormat[static_cast<size_t>(look.sign - 1)];
            // The magnitude as a double: the most negative 64-bit number has no positive twin.
            const double magnitude = std::fabs(static_cast<double>(number));
            _txContent->text = Join(sign, FScript::FormatNumber(magnitude, kFloatingNumberDigits));
        }
    }
    // Any other order type keeps the sorting order the canvas already has.
    if (_canvas) {
        if (orderType == OrderLayerType::CreateFromChar) _canvas->sortingOrder = kOrderFromChar;
        else if (orderType == OrderLayerType::CreateFromPopup) _canvas->sortingOrder = kOrderFromPopup;
    }
    // Off and on again: the text's own animation starts over.
    _box->SetActive(false);
    _box->SetActive(true);
}

void TextFX::ResetStatics() {
    ins_ = nullptr;
    _clText.clear();
    _textList.clear();
    _textTemp = nullptr;
}
