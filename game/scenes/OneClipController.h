#pragma once
// A controller with one state playing one clip: the shape of the small code-built
// animations (a floating word's rise, a marker's pulse, the death word's slam).
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace zanshin {

engine::AnimatorControllerPtr OneClipController(const std::string& controllerName, const std::string& stateName,
                                                engine::AnimationClipPtr clip);

}  // namespace zanshin
