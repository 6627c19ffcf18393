/*
 * Registers the results scene, whose builder brings up the persistent managers before the view, as
 * the menu screens do.
 */
#include "game/scenes/ResultsScreen.h"

#include "engine/core/Engine.h"
#include "game/scenes/Persistent.h"
#include "game/scenes/ResultsView.h"

namespace zanshin {

namespace {
void BuildResultsScreen() {
  BuildPersistentManagers();
  BuildResultsView();
}
}  // namespace

void RegisterResultsScreen(engine::Engine& engine) { engine.RegisterScene("ResultsScreen", BuildResultsScreen); }

}  // namespace zanshin
