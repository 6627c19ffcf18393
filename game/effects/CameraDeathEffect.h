#pragma once
// Darkens the screen's edges as the countdown runs out.
#include "engine/core/Component.h"
#include "engine/render/PostEffects.h"

namespace zanshin {

class CameraDeathEffect : public engine::Component {
 public:
  engine::PostEffects* profile = nullptr;  // the screen's stack unless the scene sets one
  engine::PostEffects::Vignette* vignetteEffect = nullptr;
  float duration = 5.0f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The vignette for a remaining time: 0 unless the run is live with the player alive,
  // then building from 0 at `duration` seconds left to 1 at none.
  static float IntensityFor(bool runLive, bool playerDead, float remaining, float duration);

  std::string_view StateKey() const override { return "CameraDeathEffect"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
