#pragma once
// The screen shatter of a perfect kill and its colour grading. For now it keeps a
// record of what it was asked to do; nothing is drawn yet. Reached as
// Manager<ShatterManager>(); it goes with its screen.
#include <glm/vec3.hpp>

#include <cstdint>

#include "engine/core/Component.h"

namespace zanshin {

class ShatterManager : public engine::Component {
 public:
  int32_t numShatters = 0;
  glm::vec3 lastShatterPosition{0.0f};
  bool isColorGradingOn = false;

  void Awake() override;
  void OnDestroy() override;

  void Shatter(glm::vec3 position);
  void SetColorGrading(bool on);

  std::string_view StateKey() const override { return "ShatterManager"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
