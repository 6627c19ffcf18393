#pragma once
// Steps the audio service once per frame, after the frame's logic, on real time
// (sounds keep their pitch-true length in slow motion and while paused by time scale).
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem final : public System {
 public:
  void EndFrame() override;
};

}  // namespace engine
