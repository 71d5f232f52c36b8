#pragma once
// The text of an interface element that follows the chosen language: it registers with
// the localization when it starts, takes the language's font and the text of its id on
// every change of language, and leaves when it is destroyed.

#include <string>

#include "core/localization_observer.h"
#include "engine/game_object.h"

class LoadText : public engine::Behaviour, public LocalizationObserver {
public:
    std::string textId;      ///< the text id ("tx13"); empty: only the font follows the language
    bool _isToUpper = false; ///< shown in capitals

    void Start() override;
    void OnDestroy() override;
    void OnLocalizationLoadDone() override;
};
