/*
 * Counts down to a wave and then opens the stage's doors. Attach must come first, as it fills the
 * pointers the other methods use. SetLoad goes through SetShowBoxCountdown, which starts
 * RunCountdown; that routine and StopCountdown share the handle _cro, so one countdown is held at
 * a time. A pause is only the flag _isPause, which the routine reads after each tick.
 */
#include "ui/battle/box_stage_bars.h"

#include <cstdio>
#include <string>

#include "battle/main_games_ctr.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "data/game_configs.h"
#include "engine/ui/animator.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"

#include "core/localization_ctr.h"
#include "util/text_format.h"

namespace {

constexpr float kCountdownTick = 1.0f;  ///< seconds of game time per number

/// At least two digits: 05, 10.
std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

BoxStageBars::BoxStageBars() : _time{kCountdownTick} {}

BoxStageBars::~BoxStageBars() {
    // The routine uses this object's fields but runs on UiCtr's game object, so it has to be
    // stopped here and not left to its host.
    engine::StopRoutine(_cro);
    LocalizationCtr::DelTextObject(this);
}

void BoxStageBars::OnLocalizationLoadDone() {
    // Only a caption already written for a wave: the bar shows nothing before one.
    if (_txStage && !_txStage->text.empty() && _box && _box->activeInHierarchy()) _txStage->text = Caption();
}

void BoxStageBars::Attach(engine::GameObject& box) {
    _box = &box;
    _txStage = &scene::RequireComponent<engine::Text>(scene::Require(box, "Plate/TxStage"), "text (the caption)");
    _boxCountdown = &scene::Require(box, "BoxCountdown");
    LocalizationCtr::AddTextObject(this);
    engine::GameObject& number = scene::Require(*_boxCountdown, "TxNumber");
    _txNumber = &scene::RequireComponent<engine::Text>(number, "text (the countdown)");
    _animTxNumber = &scene::RequireComponent<engine::Animator>(number, "animator (the countdown's \"show\")");
}

void BoxStageBars::Ini() { SetShow(false); }

void BoxStageBars::SetShow(bool isShow) {
    if (_box) _box->SetActive(isShow);
}

void BoxStageBars::SetLoad() { SetShowBoxCountdown(true); }

std::string BoxStageBars::Caption() {
    const auto& stages = DataRoots::GD().BattlePage.Stages;
    // Stage and wave are stored from 0 and shown from 1: stage 0, wave 2 reads "1-3".
    return util::FormatText(GCtr::strCommons.at("{0} {1}-{2}"),
                               {LocalizationCtr::GetText("tx2"), std::to_string(stages.StageCurrent + 1),
                                std::to_string(stages.GetWaveCurrent() + 1)});
}

void BoxStageBars::SetShowBoxCountdown(bool isShow) {
    if (_boxCountdown) _boxCountdown->SetActive(isShow);
    // A countdown started again ends the one before: one wave, one opening of the doors.
    StopCountdown();
    if (!isShow) return;
    if (_txStage) _txStage->text = Caption();
    // Without a UiCtr there is no host, so the box shows but nothing counts.
    if (UiCtr* host = UiCtr::ins()) _cro = engine::StartRoutine(&host->gameObject(), RunCountdown());
}

void BoxStageBars::StopCountdown() {
    engine::StopRoutine(_cro);
    _cro = {};
}

void BoxStageBars::ShowNumber() {
    if (_animTxNumber) _animTxNumber->SetTrigger(GCtr::strNameAnims.at("show"));
    if (_txNumber) _txNumber->text = util::FormatText(GCtr::strCommons.at("{0}s"), {TwoDigits(_numberCoundown)});
    AudioCtr::Plays(SOUND::counting, 1.0f);
}

engine::Routine BoxStageBars::RunCountdown() {
    const auto& battle = DataRoots::GC().BattlePage;
    // With no battle page or stage manager the count is 0, and the doors open at once with no
    // number shown.
    _numberCoundown = battle && battle->StageManager ? battle->StageManager->CountToStartWave : 0;
    _isPause = false;
    if (_numberCoundown > 0) {
        ShowNumber();
        for (;;) {
            co_await _time;
            // The flag is read when a tick ends: a paused tick takes nothing off, and a pause that
            // begins and ends inside one tick has no effect.
            if (_isPause) continue;
            // A count of 3 shows 03, 02, 01; the third tick takes it to 0 and leaves the loop, so
            // 00 is never shown.
            if (--_numberCoundown <= 0) break;
            ShowNumber();
        }
    }
    AudioCtr::Plays(SOUND::startBattle, 1.0f);
    if (StageManager* stage = MainGamesCtr::MapManager()._stageCurrent()) stage->SpawnEnemies_SetOpenDoor();
    // The routine ends here; hiding the box must not stop it from inside.
    _cro = {};
    if (_boxCountdown) _boxCountdown->SetActive(false);
}
