#pragma once
// The menus' long-lived effects object (menu music and the like).
#include "engine/core/Component.h"

namespace zanshin {

class MenuEffects : public engine::Component {
 public:
  static inline MenuEffects* instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zanshin
