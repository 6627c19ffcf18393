/*
 * Shakes the camera with smooth noise whose strength fades in a straight line over the requested
 * time. Shake stores the strength and duration, Update turns the time left into a gain and
 * advances the noise clock, and ApplyOffset writes the resulting offset to the camera. OnEnable
 * reads the player's settings, and the screen-shake switch gates both new and running shakes.
 */
#include "game/effects/CameraShake.h"
#include "game/shared/Comfort.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
// Hashes a whole-number point and a seed into a repeatable value from -1 to 1; unsigned arithmetic
// lets negative points wrap harmlessly.
float Lattice(int32_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ seed;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}
}  // namespace

// Blends the values of the two whole points around t. At t = 2.25, f is 0.25 and s is 0.15625, so
// the result lies about 16% of the way from point 2 to point 3.
float CameraShake::Noise(float t, uint32_t seed) {
  float cell = std::floor(t);
  float f = t - cell;
  float s = f * f * (3.0f - 2.0f * f);  // eased, so the view never jerks between points
  int32_t i = static_cast<int32_t>(cell);
  float a = Lattice(i, seed), b = Lattice(i + 1, seed);
  return a + (b - a) * s;
}

void CameraShake::Awake() {
  SetManager(this);
  if (auto* c = GetComponent<engine::Camera>()) cam = c->ref<engine::Camera>();
  // One draw from the game's random source fixes this camera's noise, so a seeded run
  // shakes the same way every time without using the shared source every frame.
  seed_ = engine::Random::NextU32();
}

void CameraShake::OnEnable() {
  isVibrateEnabled = engine::Storage::Prefs().GetIntIn("Vibration", 0, 1, 1, 0) == 1;
  isScreenShakeOn = Comfort::ScreenShake();
}

void CameraShake::Start() {
  if (Manager<GameRun>() && Manager<GameRun>()->isEightMirrorEquipped)
    if (auto* c = cam.get()) c->orthographicSize = 100.0f;
}

void CameraShake::Shake(float intensity, float time) {
  if (!isScreenShakeOn) {
    engine::Trace::Emit("shake", {{"intensity", intensity}, {"time", time}, {"screenShake", false}});
    return;
  }
  engine::Trace::Emit("shake", {{"intensity", intensity}, {"time", time}});
  perlin.amplitudeGain = intensity;
  // A new shake replaces the running one, even a stronger one.
  timer = duration = time;
  startIntensity = intensity;
}

void CameraShake::Update() {
  float dt = engine::Time::deltaTime();
  if (!isScreenShakeOn) {
    // The player's death sets the shake's values directly: with the switch off they
    // are let go at once.
    perlin.amplitudeGain = timer = startIntensity = 0.0f;
  }
  if (timer > 0.0f) {
    timer -= dt;
    // Intensity 4 over 0.5 s with 0.125 s left gives 4 * 0.25 = 1. The last step can push timer
    // below zero, which the clamp turns into gain 0.
    float gain = duration > 0.0f ? startIntensity * (timer / duration) : 0.0f;
    perlin.amplitudeGain = std::clamp(gain, 0.0f, std::max(startIntensity, 0.0f));
  }
  noiseTime_ += dt * noiseFrequency * perlin.frequencyGain;
  ApplyOffset();
}

void CameraShake::ApplyOffset() {
  engine::Camera* c = cam.get();
  if (!c) return;
  float g = perlin.amplitudeGain * unitsPerGain;
  if (g == 0.0f) {
    c->shakeOffset = {0.0f, 0.0f};
    return;
  }
  // The shifted time and altered seed keep the two axes from moving in step along a diagonal.
  c->shakeOffset = {g * Noise(noiseTime_, seed_), g * Noise(noiseTime_ + 57.31f, seed_ ^ 0x5bd1e995u)};
}

void CameraShake::OnDisable() {
  if (auto* c = cam.get()) c->shakeOffset = {0.0f, 0.0f};
}

void CameraShake::OnDestroy() { ReleaseManager(this); }

void CameraShake::WriteState(nlohmann::json& out) const {
  out["perlin"] = {{"amplitudeGain", perlin.amplitudeGain}, {"frequencyGain", perlin.frequencyGain}};
  out["timer"] = timer;
  out["duration"] = duration;
  out["startIntensity"] = startIntensity;
  out["isVibrateEnabled"] = isVibrateEnabled;
  out["isScreenShakeOn"] = isScreenShakeOn;
}

}  // namespace zanshin
