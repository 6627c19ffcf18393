#pragma once
// Removes objects that leave the play area; offers a removal notice.
#include "engine/core/Component.h"
#include "game/util/CallbackList.h"

namespace zanshin {

class DestroyOffscreen : public engine::Component {
 public:
  CallbackList DestroyCallback;
};

}  // namespace zanshin
