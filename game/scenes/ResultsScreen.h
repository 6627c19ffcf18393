#pragma once
// The results screen after a run.
namespace engine {
class Engine;
}

namespace zanshin {

void RegisterResultsScreen(engine::Engine& engine);

}  // namespace zanshin
