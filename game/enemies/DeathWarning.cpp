/*
 * Drives the death cue through the animator's isVisible flag and Warning trigger, and puts up a
 * separate death text from a template. PlayEffect and PlayDeathText are independent calls, while
 * StopEffect ends both the cue and the text. Setup picks which variant stays active.
 */
#include "game/enemies/DeathWarning.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/Text.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

void DeathWarning::Setup() {
  Warning::Setup();
  auto* gm = Manager<GameRun>();
  if (gm && gm->isEightMirrorEquipped) {
    transform().localScale = {mirrorScale.x, mirrorScale.y, 1.0f};
    // With the mirror equipped, only the variant flagged isMirror stays active.
    if (!isMirror) gameObject().SetActive(false);
  }
}

void DeathWarning::PlayEffect() {
  FindParts();
  isVisible = true;
  if (auto* a = anim.get()) {
    a->SetBool("isVisible", true);
    a->SetTrigger("Warning");
  }
}

void DeathWarning::StopEffect() {
  engine::Log::Info("Death Effect DISAPPEAR!");
  isVisible = false;
  if (auto* a = anim.get()) a->SetBool("isVisible", false);
  if (auto* text = deathTextObj.get()) SceneObjectUtil::Destroy(text);
  // Cleared so that a second StopEffect finds no text to destroy.
  deathTextObj.reset();
}

void DeathWarning::PlayDeathText() {
  if (!deathTextTemplate) return;
  engine::SceneObject* text = SceneObjectUtil::Instantiate(*deathTextTemplate, {0.0f, 0.0f, 0.0f});
  if (!text) return;
  if (auto* canvas = engine::Engine::Get().FindWithTag("ScreenCanvas")) text->SetParent(canvas, false);
  // Set after the parenting, so zero means the canvas's own origin when there is one.
  text->transform.localPosition = {0.0f, 0.0f, 0.0f};
  deathTextObj = text->ref();
  const auto* label = text->GetComponentInChildren<engine::Text>();
  // A text object without a label is traced by its object name.
  engine::Trace::Emit("text", {{"text", label ? label->text : text->name}});
}

}  // namespace zanshin
