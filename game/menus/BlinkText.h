#pragma once
// The blinking start prompt of the game screen: 40 frames shown, 40 hidden, until
// the player has died once in the run. A tap gives the start signal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace zanshin {

class BlinkText : public engine::Component {
 public:
  float blinkTime = 0.0f;  // frames counted
  bool blink = false;      // true while the prompt is hidden
  engine::Ref<engine::Text> text;

  void Update() override;
  // Hides the prompt and gives the start signal.
  void StartGame();

  std::string_view StateKey() const override { return "BlinkText"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
