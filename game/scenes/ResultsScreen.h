#pragma once
// The results screen, shown after a run.
namespace engine {
class Engine;
}

namespace zanshin {

// Registers the "ResultsScreen" scene.
void RegisterResultsScreen(engine::Engine& engine);

}  // namespace zanshin
