#pragma once
// Something that shows texts of the chosen language and wants to hear when they change.

class LocalizationObserver {
public:
    virtual ~LocalizationObserver() = default;
    /// The texts were applied (after loading, and after every change of language).
    virtual void OnLocalizationLoadDone() = 0;
};
