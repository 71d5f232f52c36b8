#pragma once
// Layout groups line up the active children of their object, top to bottom (vertical)
// or left to right (horizontal), with padding, spacing and an alignment of the block in
// the group's rectangle; they may also set the children's sizes. A ContentSizeFitter
// sizes its object to the preferred size of its layout (the content of a scroll view
// grows with its rows).
//
// Layouts are applied in the Late phase of every frame, parents before children, so
// what is drawn and hit is laid out; LayoutRebuilder::ForceRebuild applies one subtree
// at once (to scroll to a row right after filling a list).
//
// A child's sizes: a LayoutElement's values first; else those of the layout group on
// it; else its current size (min 0, no flexible share).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class RectTransform;

enum class ChildAlignment : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    /// Set the children's width / height (else their own sizes stay).
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Controlled children share the space left over even without a flexible size.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    /// The children the group arranges: active, and not ignoring the layout.
    std::vector<RectTransform*> LayoutChildren() const;
    /// The group's own sizes along an axis (0 x, 1 y) from its children and padding.
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;
    float FlexibleSize(int /*axis*/) const { return 0.0f; }

    /// Places and sizes the children in the group's current rectangle.
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~LayoutGroup() override;

protected:
    /// 1 for a vertical group (children along y), 0 for a horizontal one.
    virtual int MainAxis() const = 0;

private:
    /// [min x, min y, preferred x, preferred y] from the children.
    std::array<float, 4> ComputeSizes() const;
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    int MainAxis() const override { return 1; }
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    int MainAxis() const override { return 0; }
};

enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Sets the object's size on each fitted axis.
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ContentSizeFitter() override;
};

/// Sizes of any element as layout groups read them.
namespace LayoutUtility {
float MinSize(const GameObject& o, int axis);
float PreferredSize(const GameObject& o, int axis);
float FlexibleSize(const GameObject& o, int axis);
}  // namespace LayoutUtility

class LayoutRebuilder {
public:
    /// Registers the layout pass in the Late phase (once per run).
    static void Install();
    /// Applies every active fitter and group, parents first.
    static void RebuildAll();
    /// Applies the fitters and groups of `root` and its subtree now.
    static void ForceRebuild(GameObject& root);
};

}  // namespace engine
