#pragma once
// Interfaces a UI component implements to be driven by pointers or by scripted clicks.
// They live in core so automation can press a button by its object's name without
// depending on the UI module.
namespace engine {

struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  // Returns false when the click was refused (not interactable).
  virtual bool OnPointerClick() = 0;
};

}  // namespace engine
