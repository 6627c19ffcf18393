#include "game/audio/InstallAudio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace zanshin {

void InstallAudio(engine::Engine& engine, bool headless) {
  engine::Audio::Init(headless ? engine::Audio::Mode::Simulated : engine::Audio::Mode::Real);
  // One step per frame for the life of the process.
  static engine::AudioSystem system;
  engine.AddSystem(&system);
}

}  // namespace zanshin
