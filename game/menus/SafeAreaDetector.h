#pragma once
// Watches the platform's safe area (the part of the screen no notch or rounded corner
// covers) and announces each change once, on the frame it is first seen.
//
//   OnSafeAreaChanged         handlers get the new area (screen pixels, origin bottom-left)
//   safeArea                  the area last seen
//   CurrentSafeArea()         the platform's area now, kept on the screen
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/render/Painter.h"
#include "game/util/CallbackList.h"

namespace zanshin {

class SafeAreaDetector : public engine::Component {
 public:
  static BasicCallbackList<engine::RectF> OnSafeAreaChanged;
  engine::RectF safeArea;

  // The platform's rectangle clipped to the screen; the whole screen when nothing of
  // it is left (a simulated notch given from outside may be anything).
  static engine::RectF CurrentSafeArea();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  std::string_view StateKey() const override { return "SafeAreaDetector"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
