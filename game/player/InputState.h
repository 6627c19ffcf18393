#pragma once
// Whether the player stands on the ground, and the landing after each jump.
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace zanshin {

class Jump;

class InputState : public engine::Component {
 public:
  float absVelX = 0.0f, absVelY = 0.0f;
  bool isStanding = true;
  float standingThreshold = 1.0f;
  // The landing after the current jump has been handled. A new player stands on the
  // ground with no jump to land from, so its footsteps sound from the first stride.
  bool fallingFlag = true;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  // A run's start and a resurrection put the player on its feet.
  void Reset() { isStanding = onGround_ = true; }
  void Resurrect() { isStanding = onGround_ = true; }

  std::string_view StateKey() const override { return "InputState"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  engine::Rigidbody2D* rb_ = nullptr;
  Jump* jump_ = nullptr;
  // Touched the ground in the last physics step.
  bool onGround_ = true;
  static bool IsGround(const engine::Collision2D& collision);
};

}  // namespace zanshin
