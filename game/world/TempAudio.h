#pragma once
// A playback source on a plain scene object, for positioned one-shots that outlive
// nothing but their clip.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace zanshin {

class TempAudio : public engine::Component {
 public:
  engine::AudioSource source;
  void OnDisable() override { source.Stop(); }
};

}  // namespace zanshin
