#pragma once
// A push button. A click is a press and a release on the button (the release may
// wander off and come back); a drag taken by a scroll area or a pager above the
// button cancels it. onPointerDown / onPointerUp report the press and the release
// themselves (held buttons such as sprint). Scripted clicks by name arrive through
// OnPointerClick and are refused, like taps, while the button is not interactable
// or an input blocker is up.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler, public PointerDownHandler, public PointerUpHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  bool OnPointerClick() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace engine
