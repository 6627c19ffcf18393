#pragma once
// Removes its object once it has passed a band beyond the screen edge, on the side it
// is moving towards. Enemies fade out first and are counted as dodged or saved.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/CallbackList.h"

namespace engine {
class Rigidbody2D;
}

namespace zanshin {

class DestroyOffscreen : public engine::Component {
 public:
  float offset = 16.0f;
  float offScreenX = 0.0f;
  bool isOffScreen = false;
  bool isFadingOut = false;
  engine::Ref<engine::Rigidbody2D> rb;
  // A registration point only: no removal step raises it.
  CallbackList DestroyCallback;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OutOfBounds();
  void PreDeath();
  engine::Routine FadeOut();

 private:
  void ComputeOffScreenX();
};

}  // namespace zanshin
