#pragma once
// Fits its interface rectangle to the safe area: anchors at the area's corners as
// fractions of the screen, refitted whenever the detector announces a change while
// the panel is enabled.
//
//   RefreshPanel(area)        anchors from an area in screen pixels
//
// SafeAreaCanvas, on a screen's canvas, builds such a panel when the screen is woken
// and moves the canvas's content into it: full-screen pictures with nothing on them
// (backdrops, dims, taps catchers) stay on the canvas and bleed to the screen's edges,
// and so does the keyboard's focus frame, which lies over everything.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace zanshin {

class SafeAreaPanel : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RefreshPanel(const engine::RectF& r);
};

// A row laid out for `designWidth` canvas units that shrinks evenly, about its pivot,
// when its parent (a narrow safe area) is narrower, so its plates never run into
// each other.
class FitWidth : public engine::Component {
 public:
  float designWidth = 1920.0f;
  void Update() override;
  // The scale that fits `designWidth` into `available` (1 when it fits already).
  static float ScaleFor(float available, float designWidth);
};

class SafeAreaCanvas : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace zanshin
