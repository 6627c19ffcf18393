/*
 * Finds the Animator among the marker's children on each call and copies speed into it, doing
 * nothing when there is none.
 */
#include "game/strike/NinjaSensorAnimationController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace zanshin {

void NinjaSensorAnimationController::Apply() {
  if (auto* anim = gameObject().GetComponentInChildren<engine::Animator>()) anim->speed = speed;
}

void NinjaSensorAnimationController::WriteState(nlohmann::json& out) const { out["speed"] = speed; }

}  // namespace zanshin
