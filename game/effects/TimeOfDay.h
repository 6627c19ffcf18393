#pragma once
// Turns the sky disc slowly for the time of day.
#include "engine/core/Component.h"

namespace zanshin {

class TimeOfDay : public engine::Component {
 public:
  float speed = 0.5f;  // degrees per second of game time

  void Start() override;
  void Update() override;

  std::string_view StateKey() const override { return "TimeOfDay"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
