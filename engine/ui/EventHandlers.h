#pragma once
// Interfaces a component implements to receive pointer events from the canvas. An
// event goes to the object under the pointer (the topmost raycast target) or, when
// that object does not handle it, to its nearest ancestor that does; every enabled
// component of that object that implements the interface receives it.
// (Clicks use engine::PointerClickHandler from core, so automation can press a
// control by its object's name.)
#include <glm/vec2.hpp>

#include "engine/core/PointerHandlers.h"

namespace engine {

// Positions in screen pixels, origin bottom-left (the same space as Input's touches).
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // where the pointer is now
  glm::vec2 pressPosition{0.0f};  // where it went down
  glm::vec2 delta{0.0f};          // movement since the previous frame
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that received the press, when the pointer is lifted (wherever it
// is), or when a drag taken by another object begins.
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A drag begins once the pointer has moved kDragThreshold pixels from its press
// (at once for handlers that do not use the threshold), then follows every move,
// and ends when the pointer is lifted.
struct DragHandler {
  static constexpr float kDragThreshold = 10.0f;  // screen pixels
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& /*e*/) {}
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
  // False lets the drag pass to an ancestor (a scroll area that cannot scroll now).
  virtual bool WantsDrag() const { return true; }
  virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace engine
