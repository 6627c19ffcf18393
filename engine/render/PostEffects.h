#pragma once
// The screen effects applied to the world picture after the cameras and before the
// overlays (the UI): depth-of-field blur, colour grading and the vignette.
#include "engine/core/Color.h"

namespace engine {

struct PostEffects {
  struct Vignette {
    bool enabled = true;
    float intensity = 0.0f;  // 0 = invisible, 1 = full strength at the corners
    Color color = Color::Black();
    float smoothness = 0.5f;  // width of the soft edge, 0..1
  } vignette;

  struct DepthOfField {
    bool enabled = false;
    float blurRadius = 6.0f;  // logical pixels of the offset passes
  } depthOfField;

  // A cool, washed-out look: the picture is multiplied by `tint`, then mixed towards
  // `wash` by `washAmount`.
  struct ColorGrading {
    bool enabled = false;
    Color tint{0.72f, 0.84f, 1.0f, 1.0f};
    Color wash{0.45f, 0.5f, 0.62f, 1.0f};
    float washAmount = 0.35f;
    // How much of the grading shows (0..1): eased in and out for players who asked for
    // fewer flashes, else 1.
    float amount = 1.0f;
  } colorGrading;
};

}  // namespace engine
