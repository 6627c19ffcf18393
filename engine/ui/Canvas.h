#pragma once
// The root of an interface tree drawn over the game in screen space.
//
// The canvas scales its reference resolution to the screen: the scale factor blends
// (in log space) between width/referenceWidth and height/referenceHeight by
// matchWidthOrHeight (0 = follow the width, 1 = follow the height). Its own
// rectangle is the whole screen in canvas units, origin bottom-left, y up (see
// RectTransform). Canvases draw in order of sortOrder, equal orders in creation
// order; within a canvas, parents before children and siblings in order, so later
// ones are on top. A nested canvas draws as its own root and is skipped by its
// parent. Objects under an enabled ScrollRect are clipped to its rectangle.
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortOrder = 0;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;

  float scaleFactor() const;
  // The canvas's size in canvas units.
  glm::vec2 canvasSize() const;
  // Screen pixels (origin bottom-left) to canvas units, and back.
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) const { return screenPixels / scaleFactor(); }
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
  // A canvas-space rectangle in the painter's space (logical pixels, origin top-left).
  RectF CanvasToPainter(const RectF& r) const;

  // Runs every enabled layout group of this canvas, parents before children.
  void UpdateLayout();
  // Draws this canvas's tree.
  void Draw(Painter& painter) const;
  // The object of the topmost raycast target under a screen point (an image, a text
  // with raycastTarget, or an active input blocker, which covers the whole screen),
  // or null.
  SceneObject* Raycast(glm::vec2 screenPixels) const;

  // Every active and enabled canvas, in draw order (bottom first).
  static std::vector<Canvas*> ActiveCanvases();

  // Canvases keep a list of themselves rather than being searched for every frame.
  void OnEnable() override;
  void OnDisable() override;
  // Layout components (groups, scroll views) note themselves while switched on: with
  // none, a canvas has nothing to lay out and its tree is not walked.
  static void NoteLayoutComponent(const Component* c, bool on);
  // The topmost raycast target over every canvas.
  static SceneObject* RaycastAll(glm::vec2 screenPixels);

  // The screen in logical pixels (Input's screen size).
  static glm::vec2 screenSize();
  // The part of the screen not covered by notches or rounded corners, in screen
  // pixels with origin bottom-left; the whole screen until the platform sets one.
  static RectF safeArea();
  static void SetSafeArea(const RectF& r);
  static void ResetSafeArea();
  // The canvas size of a default canvas, for rectangles that have no canvas above.
  static glm::vec2 DefaultCanvasSize();
};

}  // namespace engine
