#pragma once
// Desktop keys for the buttons of one canvas: Escape presses `backButton` (the way
// back from a screen), Tab / Shift+Tab and the Up and Down arrows move the focus over
// the buttons in reading order (top to bottom, then left to right), the Left and
// Right arrows too when `horizontalArrows` is on, and Return (or the keypad's Enter)
// presses the focused button. A game controller does the same: the D-pad and the left
// stick move the focus, A presses, B goes back (B only where `focusKeys` is on). Only buttons that are active,
// interactable and on the screen take the focus, so pages slid out of view drop out of it. The focus starts on the
// first button; `focusFrame` (a rectangle directly under the canvas) is laid over the focused button once a focus key
// has been used. Presses go through the button's own click, so an input blocker refuses them as it refuses taps. Of
// several live navigations only the one on the highest canvas listens.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class KeyboardNavigation : public Component {
 public:
  Ref<Button> backButton;
  Ref<RectTransform> focusFrame;
  float frameMargin = 12.0f;  // canvas units around the focused button
  bool horizontalArrows = true;
  // Off where the arrows and Return belong to play: only Escape is heard.
  bool focusKeys = true;
  // While this object (a question laid over these buttons, with a navigation of its
  // own) is active, this navigation hears nothing.
  Ref<SceneObject> quietWhile;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // The buttons that can take the focus now, in reading order.
  std::vector<Button*> Candidates() const;
  Button* focused() const { return focused_.get(); }
  void Focus(Button* b);
  // False while a navigation on a canvas drawn above this one is live (a dialog):
  // only the topmost one hears the keys.
  bool IsTopmost() const;

 private:
  void Move(int step);
  glm::vec2 CanvasSize() const;
  static bool TakesFocus(const Button& b, glm::vec2 canvasSize);
  // Whether Candidates() would hold `b`, without gathering them all.
  bool IsCandidate(const Button* b) const;
  // What IsCandidate reads from the hierarchy for one button, worked out again only
  // when SceneObject::hierarchyVersion() moves: whether the button is below this
  // object, its rectangle, and the objects from its canvas down to it (top first,
  // each with its rectangle or null) whose rectangles place it.
  struct FocusPath {
    bool valid = false;
    const Button* button = nullptr;
    std::uint64_t version = 0;
    bool below = false;
    const Canvas* ownCanvas = nullptr;  // this object's
    const RectTransform* rect = nullptr;
    const Canvas* top = nullptr;  // null: the chain starts at the default canvas size
    std::vector<std::pair<const SceneObject*, const RectTransform*>> chain;
  };
  const FocusPath& PathOf(const Button& b) const;
  Ref<Button> focused_;
  mutable FocusPath path_;
  bool shown_ = false;
};

}  // namespace engine
