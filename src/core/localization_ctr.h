#pragma once
// The game's texts in the chosen language. The text table assets/texts/Localization.csv
// is read once during loading: a header line with the package identifier and the
// language names, then one line per text id ("tx13", "Store", ...), one column per
// language. Code asks for texts with GetText; interface texts carry a LoadText that
// registers here and refills itself whenever the language changes.
//
// Everything is static except the fonts, which belong to the one scene object.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/localization_observer.h"
#include "engine/game_object.h"
#include "util/text_format.h"

class LocalizationCtr : public engine::Behaviour {
public:
    /// The text asset: assets/texts/Localization.csv.
    static constexpr const char* kTableFile = "texts/Localization.csv";

    static LocalizationCtr* ins() { return ins_; }

    static inline std::unordered_map<std::string, std::string> _tempData;  ///< id -> text, current language
    static inline std::vector<std::string> _strId;                ///< text id per table line ("" for skipped lines)
    static inline std::vector<std::vector<std::string>> _strL;    ///< [language][line] texts
    static inline int numberOfLanguages = 1;                      ///< text columns read from the table
    static inline std::vector<std::string> _strLanguages;         ///< language names of the header, by index
    /// Font family per language index ("" is the default face). Index 1 to 4 use their
    /// own entry; 0 and 5 use entry 0.
    std::vector<std::string> _fonts{""};
    static inline std::string fontCurrent;                        ///< family of the current language
    static inline std::vector<LocalizationObserver*> _listObText; ///< registered texts, in order
    static inline bool _isLoadDone = false;           ///< the texts were applied at least once
    static inline bool _oneLoadLocalization = true;   ///< the loading step has not started
    static inline bool isLoadDone = false;            ///< the table was parsed

    void Awake() override;
    void OnDestroy() override;

    /// The loading step: the first call reads the table (or re-applies it when already
    /// read); every call answers whether the texts have been applied.
    static bool CheckLoadLocalization();
    /// The text of `key` in the current language; "" for an id the table lacks.
    static std::string GetText(const std::string& key);
    /// Applies the language of the settings: texts, font, every registered text, the
    /// notices and the pack descriptions.
    static void AddOrChangeLibrary();
    /// Registers a text (once); it is filled at once when the texts are applied already.
    static void AddTextObject(LocalizationObserver* observer);
    static void DelTextObject(LocalizationObserver* observer);

    /// Parses a whole table text (header and data lines), then applies it.
    static void LoadTable(std::string_view text);
    /// Parses the data lines (the header already removed), then applies them.
    static void LoadTextData(const std::vector<std::string>& lines);

    /// A text with its numbered places filled: Format(GetText("tx54"), 3). A badly written
    /// text is shown as it stands (one log line), never an error.
    template <class... Args>
    static std::string Format(std::string_view text, const Args&... args) {
        return util::Format(text, args...);
    }

    /// Back to the state before loading (for tests).
    static void ResetStatics();

private:
    static int LanguageInUse();
    static inline LocalizationCtr* ins_ = nullptr;
};
