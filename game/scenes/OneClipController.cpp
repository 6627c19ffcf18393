/*
 * Wraps one clip in a controller with a single state, adding no parameters or transitions.
 */
#include "game/scenes/OneClipController.h"

#include <memory>
#include <utility>

namespace zanshin {

engine::AnimatorControllerPtr OneClipController(const std::string& controllerName, const std::string& stateName,
                                                engine::AnimationClipPtr clip) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = controllerName;
  // The list takes its copy before the state takes the clip by move; swapped, it would store a
  // moved-from pointer.
  controller->clips.push_back(clip);
  engine::AnimatorState state;
  state.name = stateName;
  state.clip = std::move(clip);
  controller->states.push_back(state);
  return controller;
}

}  // namespace zanshin
