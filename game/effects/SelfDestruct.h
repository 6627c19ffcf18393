#pragma once
// An effect that removes itself: on its first frame its object is set to go
// `selfdestruct_in` seconds of game time later.
#include "engine/core/Component.h"

namespace zanshin {

class SelfDestruct : public engine::Component {
 public:
  float selfdestruct_in = 4.0f;

  void Start() override;

  std::string_view StateKey() const override { return "SelfDestruct"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
