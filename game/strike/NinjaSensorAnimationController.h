#pragma once
// Sets the pace of the lock marker's animation: its one field is applied to the marker's
// animation state machine when the marker is first shown and again every frame, so a
// change made while it is on screen takes at once.
#include "engine/core/Component.h"

namespace zanshin {

class NinjaSensorAnimationController : public engine::Component {
 public:
  float speed = 1.0f;

  void Start() override { Apply(); }
  void Update() override { Apply(); }

  std::string_view StateKey() const override { return "NinjaSensorAnimationController"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Apply();
};

}  // namespace zanshin
