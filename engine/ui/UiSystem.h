#pragma once
// Runs the interface: layout, pointer events and drawing of every canvas.
//
// Event delivery happens in BeginFrame(), the input phase, so add this system after
// the InputSystem. Each frame: every canvas is laid out (in draw order), then the
// frame's touches are taken in Input's order (the order fingers went down), and for
// each touch:
//   Began  -> PointerDown to the pressed object (the topmost raycast target under the
//             finger, or its nearest ancestor handling the event).
//   Moved  -> once past the drag threshold: PointerUp to the pressed object if a
//             different object takes the drag (the press is then no click), then
//             BeginDrag and Drag; later moves: Drag.
//   Ended  -> PointerUp to the pressed object, then Click when the finger is lifted
//             over the object that received the press, then EndDrag.
//   Canceled -> PointerUp and EndDrag, no click.
// Handlers run at once, before the frame's fixed and frame ticks. Objects that are
// inactive, or components that are disabled, by then receive nothing.
// Drawing: AttachToRenderer() registers an overlay with the render system, which draws
// every canvas (bottom first) after the world and the post effects; or, without a
// render system (tests, tools), Render() draws through the painter set here.
#include <glm/vec2.hpp>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Painter.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RenderSystem;

class UiSystem : public System {
 public:
  static constexpr int kOverlayOrder = 100;

  UiSystem() = default;
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void BeginFrame() override;
  void Render() override;
  void OnSceneLoaded(const std::string& scene) override;
  FramePhase beginFramePhase() const override { return FramePhase::Ui; }

  // The canvases become an overlay of the render system, drawn at `order` among its
  // overlays; detached again by DetachFromRenderer() or destruction.
  void AttachToRenderer(RenderSystem& render, int order = kOverlayOrder);
  void DetachFromRenderer();
  // Drawing target for Render(); null draws nothing.
  void SetPainter(Painter* painter) { painter_ = painter; }
  // Lays out and draws every canvas into a painter.
  static void DrawAll(Painter& painter);
  static void LayoutAll();

 private:
  struct Pointer {
    Ref<SceneObject> pressed;  // received PointerDown
    Ref<SceneObject> click;    // would receive the click
    Ref<SceneObject> drag;     // takes the drag
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
  };
  void Press(int id, glm::vec2 pos);
  void Move(int id, glm::vec2 pos, glm::vec2 delta);
  void Release(int id, glm::vec2 pos, glm::vec2 delta, bool canceled);

  std::map<int, Pointer> pointers_;
  Painter* painter_ = nullptr;
  RenderSystem* render_ = nullptr;
  int overlayToken_ = 0;
};

}  // namespace engine
