/*
 * Shows one pack offer at a time and takes the pack when its box is touched. Show stores the pack
 * type and opens the popup; SetUi then builds the three offer boxes on the first opening, reveals
 * the matching one and refreshes descriptions, gems and prices. The box wrappers are static but
 * point into this popup's scene objects, so they are dropped together with it. Two hooks let other
 * code close the popup or refresh its texts without knowing this class.
 */
#include "ui/popups/p_quich_packs_ctr.h"

#include "core/core_hooks.h"
#include "core/localization_ctr.h"
#include "core/purchase_service.h"
#include "data/data_hooks.h"
#include "engine/log.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"

namespace quick_pack {

// The box numbers are child positions inside the popup's box, so they must follow the order in the
// scene file.
constexpr int kUnstoppableBox = 0;
constexpr int kStarterBox = 1;
constexpr int kExpertBox = 2;
// The factors filled into the gold description: 2 for the Starter pack, 3 for the Expert pack.
constexpr int kStarterGold = 2;
constexpr int kExpertGold = 3;

std::string DesUnstoppable() { return LocalizationCtr::GetText("tx66"); }
std::string DesGold(int factor) { return LocalizationCtr::Format(LocalizationCtr::GetText("tx49"), factor); }

// The UiPacks constructor uses the event trigger without a null check, so this check has to pass
// before a box is built.
void CheckBox(engine::GameObject& box) {
    scene::RequireComponent<engine::EventTrigger>(box, "event trigger (touching the offer takes it)");
    scene::RequireComponent<engine::Text>(scene::RequireChild(box, 1), "text (the offer's description, child 1)");
    scene::RequireComponent<engine::Text>(scene::RequireChild(box, 2), "text (the offer's label, child 2)");
}

/// Takes the pack; a pack already owned is not taken again and makes no sound.
void TakePack(StoreOffer offer) {
    if (!PurchaseService::Take(offer)) return;
    AudioCtr::Plays(SOUND::click, 1.0f);
}

// Ownership is asked first, so an owned pack shows "tx53" even if the store has a price for it.
// Without a price label the text falls back to "tx120".
std::string PriceOf(StoreOffer offer) {
    if (PurchaseService::IsOwned(offer)) return LocalizationCtr::GetText("tx53");
    const auto price = PurchaseService::Current().PriceLabel(offer);
    return price ? *price : LocalizationCtr::GetText("tx120");
}

}  // namespace quick_pack

using namespace quick_pack;

// Each construction adds another entry to the box's trigger. Building twice over the same box
// would run the action twice for one touch, which _oneLoad prevents.
PQuichPacksCtr::UiPacks::UiPacks(engine::GameObject& box, const std::string& des, std::function<void()> action)
    : _btPack(box.GetComponent<engine::EventTrigger>()),
      _txDes(&scene::RequireComponent<engine::Text>(scene::RequireChild(box, 1), "text")),
      _txPrice(&scene::RequireComponent<engine::Text>(scene::RequireChild(box, 2), "text")) {
    _txDes->text = des;
    // The action runs as the finger goes down, not on release.
    _btPack->AddEntry(FScript::AddEvent(std::move(action), engine::EventTriggerType::PointerDown));
}

void PQuichPacksCtr::UiPacks::SetShow(bool isShow) { _btPack->gameObject().SetActive(isShow); }
void PQuichPacksCtr::UiPacks::SetDes(const std::string& des) { _txDes->text = des; }
void PQuichPacksCtr::UiPacks::SetPrice(const std::string& price) { _txPrice->text = price; }

void PQuichPacksCtr::FindOwnParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    for (int i : {kUnstoppableBox, kStarterBox, kExpertBox}) CheckBox(scene::RequireChild(box, i));
}

void PQuichPacksCtr::Awake() {
    ins_ = this;
    engine::GameObject& box = scene::RequireChild(gameObject(), 1);
    _boxPackUnstoppable = &scene::RequireChild(box, kUnstoppableBox);
    _boxPackStarter = &scene::RequireChild(box, kStarterBox);
    _boxPackExpert = &scene::RequireChild(box, kExpertBox);
    POPUP::Awake();
    // Neither hook captures this popup; both go through static functions that look up the current
    // state, so they hold no pointer that could go stale.
    DataHooks::closeQuickPackPopup = [] { Show(false, PackType::None); };
    CoreHooks::refreshPackTexts = [] { SetUiTxDesPacks(); };
}

void PQuichPacksCtr::OnDestroy() {
    // Only the current popup clears the shared state. If a newer one has already taken over ins_,
    // its hooks and boxes must survive the end of this one.
    if (ins_ == this) {
        ins_ = nullptr;
        DataHooks::closeQuickPackPopup = nullptr;
        CoreHooks::refreshPackTexts = nullptr;
        // The offer boxes go with this popup's objects.
        _packUnstoppable.reset();
        _packStarter.reset();
        _packExpert.reset();
        // Makes the next popup build its boxes again; without this, SetUi would skip the building
        // and use the empty pointers.
        _oneLoad = true;
    }
    POPUP::OnDestroy();
}

void PQuichPacksCtr::Show(bool isShow, PackType tp) {
    if (!ins_) {
        engine::Log().warn("PQuichPacksCtr.Show: the quick offer popup is not in the scene");
        return;
    }
    if (!isShow) {
        // Taking a pack closes the popup however it was opened, even mid-opening.
        ins_->Hide();
        return;
    }
    // Must be stored before SetShow, because SetUi picks the box from it during the opening. A
    // closing call returns earlier and leaves the type as it was.
    _packType = tp;
    ins_->SetShow(true);
}

void PQuichPacksCtr::SetUi() {
    PQuichPacksCtr& self = *ins_;
    if (_oneLoad) {
        _packUnstoppable = std::make_unique<UiPacks>(*self._boxPackUnstoppable, DesUnstoppable(),
                                                     [] { TakePack(StoreOffer::UnstoppablePack); });
        _packStarter = std::make_unique<UiPacks>(*self._boxPackStarter, DesGold(kStarterGold),
                                                 [] { TakePack(StoreOffer::StarterPack); });
        _packExpert = std::make_unique<UiPacks>(*self._boxPackExpert, DesGold(kExpertGold),
                                                [] { TakePack(StoreOffer::ExpertPack); });
        _oneLoad = false;
    }
    // All boxes are hidden first, since the last opening may have left another one visible. Going
    // from Expert to Starter turns all three off and then only the Starter box on; None leaves
    // them all hidden.
    _packUnstoppable->SetShow(false);
    _packStarter->SetShow(false);
    _packExpert->SetShow(false);
    switch (_packType) {
        case PackType::UnstoppablePack: _packUnstoppable->SetShow(true); break;
        case PackType::StarterPack: _packStarter->SetShow(true); break;
        case PackType::ExpertPack: _packExpert->SetShow(true); break;
        case PackType::None: break;
    }
    // The descriptions are plain strings, not text ids, so later openings must write them again to
    // follow a language change.
    SetUiTxDesPacks();
    SetUiPrices();
}

void PQuichPacksCtr::SetUiTxDesPacks() {
    // The refresh hook can fire before the first opening, when there are no boxes to write to yet.
    if (_oneLoad || !_packUnstoppable) return;
    _packUnstoppable->SetDes(DesUnstoppable());
    _packStarter->SetDes(DesGold(kStarterGold));
    _packExpert->SetDes(DesGold(kExpertGold));
}

void PQuichPacksCtr::SetUiPrices() {
    PQuichPacksCtr& self = *ins_;
    const std::pair<engine::GameObject*, StoreOffer> boxes[] = {{self._boxPackUnstoppable, StoreOffer::UnstoppablePack},
                                                                {self._boxPackStarter, StoreOffer::StarterPack},
                                                                {self._boxPackExpert, StoreOffer::ExpertPack}};
    // The gem line is optional: a box without a "TxGems" child, or one without a text on it, is
    // skipped.
    for (const auto& [box, offer] : boxes)
        if (engine::GameObject* gems = box->Find("TxGems"))
            if (auto* text = gems->GetComponent<engine::Text>())
                text->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx118"),
                                                     std::to_string(PurchaseService::GemsOf(offer)));
    // Asked again on each opening, so a pack taken since the last one now shows as owned.
    _packUnstoppable->SetPrice(PriceOf(StoreOffer::UnstoppablePack));
    _packStarter->SetPrice(PriceOf(StoreOffer::StarterPack));
    _packExpert->SetPrice(PriceOf(StoreOffer::ExpertPack));
}

// Drops the box wrappers and sets _oneLoad together, since SetUi relies on the two agreeing: a
// cleared flag means all three boxes exist.
void PQuichPacksCtr::ResetStatics() {
    ins_ = nullptr;
    _packUnstoppable.reset();
    _packStarter.reset();
    _packExpert.reset();
    _oneLoad = true;
    _packType = PackType::None;
}

PQuichPacksCtr& AttachPQuichPacks(engine::GameObject& root) { return AttachPopup<PQuichPacksCtr>(root); }
