#pragma once
// The background blur behind overlays such as the tutorial.
#include "engine/core/Component.h"
#include "engine/render/PostEffects.h"

namespace zanshin {

class DepthOfFieldEffect : public engine::Component {
 public:
  engine::PostEffects* profile = nullptr;  // the screen's stack unless the scene sets one
  engine::PostEffects::DepthOfField* depthEffect = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void SetDepthEffect(bool val);

  std::string_view StateKey() const override { return "DepthOfFieldEffect"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
