#pragma once
// Shakes the view with a noise whose amplitude decays linearly over the shake.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace zanshin {

// The camera's noise channel: the amplitude gain scales the shake; the frequency gain
// scales how fast the noise moves.
struct ShakeNoise {
  float amplitudeGain = 0.0f;
  float frequencyGain = 1.0f;
};

class CameraShake : public engine::Component {
 public:
  ShakeNoise perlin;
  engine::Ref<engine::Camera> cam;
  float timer = 0.0f;
  float duration = 0.0f;
  float startIntensity = 0.0f;
  bool isVibrateEnabled = true;
  // The player's screen-shake switch, read when enabled: off, no shake moves the camera.
  bool isScreenShakeOn = true;

  // World units of offset per unit of amplitude gain, and noise cycles per second of
  // game time at frequency gain 1 (the noise profile).
  float unitsPerGain = 0.5f;
  float noiseFrequency = 18.0f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Shake(float intensity, float time);

  // Smooth noise in [-1, 1] over t (one lattice point per unit), fixed by the seed.
  static float Noise(float t, uint32_t seed);

  std::string_view StateKey() const override { return "CameraShake"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void ApplyOffset();
  uint32_t seed_ = 0;
  float noiseTime_ = 0.0f;  // game seconds the noise has run
};

}  // namespace zanshin
