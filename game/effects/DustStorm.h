#pragma once
// The floating dust field, enlarged for the wider view of the Eight Mirror.
#include "engine/core/Component.h"

namespace zanshin {

class DustStorm : public engine::Component {
 public:
  float scaleX = 27.0f;
  float scaleY = 25.0f;

  void Start() override;
};

}  // namespace zanshin
