#include "game/audio/SoundManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"

namespace zanshin {

void SoundManager::Awake() {
  if (instance && instance != this) {
    engine::Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Engine::Get().DontDestroyOnLoad(&gameObject());
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::Play(const std::string& name, float pitch) {
  engine::Trace::Emit("sound", {{"op", "play"}, {"name", name}, {"pitch", pitch}});
}

void SoundManager::Stop(const std::string& name) { engine::Trace::Emit("sound", {{"op", "stop"}, {"name", name}}); }

}  // namespace zanshin
