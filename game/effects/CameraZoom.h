#pragma once
// Sizes the orthographic view so that the play area fills the screen on any aspect.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace zanshin {

class CameraZoom : public engine::Component {
 public:
  // Bounds of the play area shown normally and with the Eight Mirror equipped.
  engine::Ref<engine::SpriteRenderer> defaultArea;
  engine::Ref<engine::SpriteRenderer> mirrorArea;
  float defaultSize = 80.0f;
  float mirrorSize = 100.0f;
  engine::Ref<engine::Camera> cam;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void HorizontalFit(const engine::SpriteRenderer* area);
  void VerticalFit(const engine::SpriteRenderer* area);
  void EntireFit(const engine::SpriteRenderer* area);

  // The half-heights the three fits give for an area of w x h on a W x H screen.
  // An empty area or screen gives 0 (the caller keeps its size).
  static float HorizontalHalfHeight(float w, float h, float W, float H);
  static float VerticalHalfHeight(float w, float h, float W, float H);
  static float EntireHalfHeight(float w, float h, float W, float H);

  std::string_view StateKey() const override { return "CameraZoom"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  template <class Fit>
  void Apply(const engine::SpriteRenderer* area, Fit fit);
};

}  // namespace zanshin
