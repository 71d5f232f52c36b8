/*
 * Writes the player's three currency totals into the top bar and switches the bar's draw order and
 * its coin box. Attach looks up the scene objects and caches pointers to them, and the other
 * methods work through those pointers. Each SetUiText method reads its total afresh from
 * DataRoots::GD(), so the data must be changed before the call.
 */
#include "ui/battle/resource_bars.h"

#include <string>

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"

namespace {

constexpr int kAmountChild = 1;  ///< child 0 of a box is its icon

void TakeBox(engine::GameObject& bar, const char* name, engine::GameObject*& box, engine::Text*& text,
             engine::Animator*& anim, engine::GameObject*& target) {
    box = &scene::Require(bar, name);
    engine::GameObject& amount = scene::RequireChild(*box, kAmountChild);
    text = &scene::RequireComponent<engine::Text>(amount, "text (the amount)");
    anim = &scene::RequireComponent<engine::Animator>(amount, "animator (the amount's \"show\")");
    target = &amount;  // pieces fly to the amount; the fly-outs keep a world point under it
}

// Before Attach the text is null and the call does nothing, so an amount may be refreshed before
// the bar exists.
void Show(engine::Text* text, engine::Animator* anim, double amount) {
    if (!text) return;
    if (anim) anim->SetTrigger(GCtr::strNameAnims.at("show"));
    text->text = FScript::FormatNumber(amount, 3, -1);
}

}  // namespace

void ResourceBars::Attach(engine::GameObject& bar) {
    // The canvas is required because SetShowInPopup moves the whole bar by writing this canvas's
    // sorting order.
    _box = &scene::RequireComponent<engine::Canvas>(bar, "canvas (the bar draws in its own order)");
    TakeBox(bar, "BoxCoin", _boxCoin, _txCoin, _animCoin, _targetCoin);
    TakeBox(bar, "BoxGold", _boxGold, _txGold, _animGold, _targetGold);
    TakeBox(bar, "BoxGem", _boxGem, _txGem, _animGem, _targetGem);
}

void ResourceBars::Ini() {
    // Filling the amounts also triggers their "show" animation, so the pop plays here without any
    // change of currency.
    SetUiTextCoin();
    SetUiTextGold();
    SetUiTextGem();
    SetShowInPopup(true);
    SetShowBoxCoin(false);
}

void ResourceBars::SetUiTextCoin() { Show(_txCoin, _animCoin, DataRoots::GD().Coin.GetValueCoin()); }
void ResourceBars::SetUiTextGold() { Show(_txGold, _animGold, DataRoots::GD().Gold.GetValueGold()); }
void ResourceBars::SetUiTextGem() { Show(_txGem, _animGem, DataRoots::GD().Gem.GetValueGem()); }

void ResourceBars::SetShowInPopup(bool isShow) {
    if (_box) _box->sortingOrder = isShow ? kOrderOverPopups : kOrderUnderPopups;
}

void ResourceBars::SetShowBoxCoin(bool isShow) {
    if (_boxCoin) _boxCoin->SetActive(isShow);
}
