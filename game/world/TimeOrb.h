#pragma once
// Marks the time-orb template; the pickup is the player's own collector.
#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace zanshin {

class TimeOrb : public engine::Component {
 public:
  const engine::Template* pickUpEffect = nullptr;
};

}  // namespace zanshin
