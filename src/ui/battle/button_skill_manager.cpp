/*
 * Links a touch on the button to HeroSkillState and draws what that state reports back. Attach
 * finds the parts and must run before Ini, which uses them unchecked and assigns the two
 * callbacks. From then on a touch goes to HeroSkillState, whose onChanged leads to SetUi and
 * onReady to Pop; no copy of the skill's state is kept here.
 */
#include "ui/battle/button_skill_manager.h"

#include "battle/chars/hero/hero_skill_state.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/render/sprite_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "util/text_format.h"

namespace {

// The scene's child order is relied on here: moving a child there needs the same change in these
// indices.
constexpr int kButtonChild = 0;    ///< of the box: the button
constexpr int kCooldownChild = 0;  ///< of the button: the charged face
constexpr int kIconChild = 1;
constexpr int kBuffTextChild = 2;
const engine::Color kIconInUse{0.55f, 0.55f, 0.6f, 1.0f};  ///< the icon greys while the skill is spent

}  // namespace

void ButtonSkillManager::Attach(engine::GameObject& boxButton) {
    _boxButton = &boxButton;
    engine::GameObject& button = scene::RequireChild(boxButton, kButtonChild);
    _btSkill = &scene::RequireComponent<engine::EventTrigger>(button, "event trigger (the skill fires on touch)");
    _imgCooldown =
        &scene::RequireComponent<engine::Image>(scene::RequireChild(button, kCooldownChild), "image (the charged face)");
    _iconSkill = &scene::RequireComponent<engine::Image>(scene::RequireChild(button, kIconChild), "image (the icon)");
    _txBuffDuration =
        &scene::RequireComponent<engine::Text>(scene::RequireChild(button, kBuffTextChild), "text (the buff seconds)");
}

void ButtonSkillManager::Ini() {
    _imgCooldown->type = engine::ImageType::Filled;
    _btSkill->AddEntry(FScript::AddEvent([this] { BtSetSkill(); }, engine::EventTriggerType::PointerDown));
    // These are assigned, so a later Ini on another button takes the callbacks over from this one.
    HeroSkillState::onChanged = [this] { SetUi(); };
    HeroSkillState::onReady = [this] { Pop(); };
    SetUi();
}

void ButtonSkillManager::SetShow(bool isShow) {
    _boxButton->SetActive(isShow);
    HeroSkillState::SetShow(isShow);  // ends a running buff, leaves the skill ready
    ShowHeroIcon();
    // Redrawn last, after the state above has been reset, so no old fill or buff text stays on
    // view.
    SetUi();
}

void ButtonSkillManager::BtSetSkill() { HeroSkillState::BtSetSkill(); }

void ButtonSkillManager::SetCoolDown() { HeroSkillState::SetCoolDown(); }

bool ButtonSkillManager::isShown() const { return _boxButton && _boxButton->activeInHierarchy(); }

void ButtonSkillManager::SetUi() {
    if (_imgCooldown) _imgCooldown->fillAmount = HeroSkillState::_coolDownSkill.Fill();
    if (_iconSkill) _iconSkill->color = HeroSkillState::IsReady() ? engine::Color::White() : kIconInUse;
    if (!_txBuffDuration) return;
    const bool buff = HeroSkillState::IsBuffRunning();
    _txBuffDuration->gameObject().SetActive(buff);
    // The seconds are written only while the buff runs; a hidden text keeps its old value until
    // the next buff.
    if (buff)
        _txBuffDuration->text = util::FormatText(GCtr::strCommons.at("{0}s"),
                                                    {FScript::FormatNumber(HeroSkillState::_coolBuffDuration._nCount)});
}

void ButtonSkillManager::Pop() {
    if (!_boxButton) return;
    engine::Transform& t = _boxButton->transform();
    // An earlier pop is ended before the scale is set, so that two do not drive the scale at once.
    engine::Tween::Kill(_boxButton);
    t.SetLocalScale({kPopScale, kPopScale, 1.0f});
    engine::Tween::Scale(t, engine::Vec3{1.0f, 1.0f, 1.0f}, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void ButtonSkillManager::ShowHeroIcon() {
    if (!_iconSkill) return;
    const auto& icons = GCtr::generalSources().sprIconSkillSmall;
    const int id = DataRoots::GD().KnightPage.HeroManager.IdHeroUse;
    // An id with no icon in the list keeps the sprite and size already there.
    if (id < 0 || id >= static_cast<int>(icons.size())) return;
    _iconSkill->sprite = icons[static_cast<size_t>(id)];
    // At the sprite's own size.
    if (auto size = engine::SpriteRegistry::NativeSize(_iconSkill->sprite))
        if (auto* rt = _iconSkill->gameObject().GetComponent<engine::RectTransform>()) rt->sizeDelta = *size;
}
