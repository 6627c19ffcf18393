#pragma once
// Registers the game's scenes, templates and state providers with the engine.
namespace engine {
class Engine;
struct AppOptions;
}  // namespace engine

namespace zanshin {

void RegisterGameContent(engine::Engine& engine, const engine::AppOptions& options);

}  // namespace zanshin
