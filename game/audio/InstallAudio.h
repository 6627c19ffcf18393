#pragma once
// Brings up the sound service for the game binary and adds its per-frame step.
namespace engine {
class Engine;
}

namespace zanshin {

// Headless runs use the silent simulated device; windowed runs OpenAL's default
// output (the simulated device, with a warning, when there is none). Call once,
// before the first scene loads.
void InstallAudio(engine::Engine& engine, bool headless);

}  // namespace zanshin
