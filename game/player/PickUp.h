#pragma once
// The player's orb collector: touching an object tagged "Pickup" removes it, adds
// seconds to the countdown, plays the pickup sound and effect, shakes the camera and
// counts the orb in the statistics.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Template;
class Collider2D;
}  // namespace engine

namespace zanshin {

class GameRun;

class PickUp : public engine::Component {
 public:
  PickUp();
  ~PickUp() override;

  engine::AudioClipPtr pickupSound;
  const engine::Template* pickUpEffect = nullptr;
  int32_t pickUpVal = 3;
  engine::Ref<GameRun> gameManager;
  int32_t orbsCollected = 0;    // this run's orbs (the statistics count the lifetime's)
  float effectLifetime = 0.5f;  // seconds before a pickup effect's copy goes back to its pool

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::AudioSource& audio() { return *audio_; }

  std::string_view StateKey() const override { return "PickUp"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  std::unique_ptr<engine::AudioSource> audio_;
};

}  // namespace zanshin
