#pragma once
// The two rings of floating numbers of the game scene, with the look of their texts.

class TextFX;
class FxTextCtr;

namespace scene {

struct FloatingNumbers {
    TextFX* textFx = nullptr;
    FxTextCtr* fxText = nullptr;
};

/// Creates "TextFX" and "FxTextCtr" with the templates of their numbers: small
/// world-space canvases drawn over the interface, each with its text as child 0.
FloatingNumbers BuildFloatingNumbers();

}  // namespace scene
