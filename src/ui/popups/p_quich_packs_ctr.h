#pragma once
// PQuichPacksCtr: one pack offer on its own (popup_quick_pack.json), opened by the
// battle page's shortcuts for the Unstoppable, Starter or Expert pack. Touching the
// offer takes the pack through the purchase service; taking a pack closes the popup.
//
// The box, by child order: 0 the Unstoppable box, 1 the Starter box, 2 the Expert box
// (each a pointer-down trigger on the box itself, with child 1 its description and
// child 2 its label), 3 the close button.

#include <functional>
#include <memory>
#include <string>

#include "data/game_enums.h"
#include "ui/popups/popup.h"

namespace engine {
class EventTrigger;
class GameObject;
class Text;
}  // namespace engine

class PQuichPacksCtr : public POPUP {
public:
    static constexpr int kCloseButtonChild = 3;

    /// One offer box: the trigger on the box, its description and its label.
    class UiPacks {
    public:
        UiPacks(engine::GameObject& box, const std::string& des, std::function<void()> action);
        void SetShow(bool isShow);
        void SetDes(const std::string& des);
        void SetPrice(const std::string& price);

        engine::EventTrigger* _btPack = nullptr;
        engine::Text* _txDes = nullptr;
        engine::Text* _txPrice = nullptr;
    };

    static PQuichPacksCtr* ins() { return ins_; }

    engine::GameObject* _boxPackUnstoppable = nullptr;
    engine::GameObject* _boxPackStarter = nullptr;
    engine::GameObject* _boxPackExpert = nullptr;

    static inline std::unique_ptr<UiPacks> _packUnstoppable;
    static inline std::unique_ptr<UiPacks> _packStarter;
    static inline std::unique_ptr<UiPacks> _packExpert;
    static inline bool _oneLoad = true;  ///< the offer boxes are still to be built
    static inline PackType _packType = PackType::None;

    /// Opens (or closes) the popup on the offer of `tp`.
    static void Show(bool isShow, PackType tp);
    /// The descriptions again, in the current language (nothing before the first opening).
    static void SetUiTxDesPacks();
    /// Rewarded advertisements: this popup asks for none.
    static void AdHandle(bool check) { (void)check; }

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

protected:
    int CloseButtonChild() const override { return kCloseButtonChild; }
    void CallBackWhenShow() override { SetUi(); }

private:
    static void SetUi();
    /// The labels: "Owned" for a pack taken, the store's price or "Get" otherwise.
    static void SetUiPrices();

    static inline PQuichPacksCtr* ins_ = nullptr;
};

/// Attaches PQuichPacksCtr to a loaded popup_quick_pack.json tree (throws
/// scene::SceneFileError naming the file and the element when a part is missing).
PQuichPacksCtr& AttachPQuichPacks(engine::GameObject& root);
