#pragma once
// The render-resolution factor of each screen: the game screen draws its world at a
// lower resolution (scaled up to the screen), the menus at full resolution.
//
//   SetGameScreenDPI()     the game screen's factor (_gameScreenDPIFactor)
//   ResetDPI()             back to 1
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace zanshin {

class AndroidDPIManager : public engine::Component {
 public:
  float _gameScreenDPIFactor = 0.65625f;
  float currentFactor = 1.0f;  // the factor last applied

  void Awake() override;
  void OnDestroy() override;
  static void SetGameScreenDPI();
  static void ResetDPI();

  std::string_view StateKey() const override { return "AndroidDPIManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Apply(float factor);
};

}  // namespace zanshin
