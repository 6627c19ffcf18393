/*
 * Stops and restarts the moving field by flipping pause flags on objects it remembers. Freeze()
 * gathers the tagged objects and the scenery and stops them; Thaw() walks the same lists with the
 * opposite value, so enemies, pickups and warnings that turn up in between are left alone.
 * Freeze() has to come first, because the backgrounds pointer is null until then, and the vector
 * it points to must outlive the thaw.
 */
#include "game/strike/FieldFreeze.h"

#include "engine/anim/Animator.h"
#include "game/effects/AnimatedTexture.h"
#include "game/enemies/EnemySpawner.h"
#include "game/util/Tagged.h"
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/Spawner.h"

namespace zanshin {

namespace {
using engine::SceneObject;

void SetAnimation(SceneObject* o, bool on) {
  if (auto* a = o ? o->GetComponentInChildren<engine::Animator>(true) : nullptr) a->SetEnabled(on);
}
void SetScrolling(SceneObject* o, bool paused) {
  if (auto* a = o ? o->GetComponent<AnimatedTexture>() : nullptr) a->isPaused = paused;
}
}  // namespace

void FieldFreeze::SetMoverPaused(SceneObject* o, bool paused) {
  if (auto* iv = o ? o->GetComponent<InstantVelocity>() : nullptr) iv->isPaused = paused;
}

void FieldFreeze::StillField(bool still) {
  for (auto& o : enemies_) {
    SetMoverPaused(o.get(), still);
    // The two switches run opposite ways: still = true sets the mover's isPaused to true but the
    // animator's enabled to false.
    SetAnimation(o.get(), !still);
  }
  for (auto* list : {&pickups_, &warnings_})
    for (auto& o : *list) SetMoverPaused(o.get(), still);
  for (auto& b : *backgrounds_) SetScrolling(b.get(), still);
  if (auto* g = foreGround_.get()) g->isPaused = still;
}

void FieldFreeze::Freeze(const Scenery& scenery) {
  enemies_ = TaggedRefs("Enemy");
  pickups_ = TaggedRefs("Pickup");
  // Every warning on the field, by the tags the warnings' rows give.
  warnings_.clear();
  for (const std::string& tag : EnemyKinds::WarningTags())
    for (auto& w : TaggedRefs(tag.c_str())) warnings_.push_back(w);
  backgrounds_ = &scenery.backgrounds;
  foreGround_ = scenery.foreGround;
  enemySpawner_ = scenery.enemySpawner;
  timeOrbSpawner_ = scenery.timeOrbSpawner;
  StillField(true);
  if (EnemySpawner* s = enemySpawner_.get()) {
    s->Pause();
    s->isActive = false;
  }
  if (Spawner* s = timeOrbSpawner_.get()) s->isActive = false;
}

void FieldFreeze::Thaw() {
  StillField(false);
  if (EnemySpawner* s = enemySpawner_.get()) {
    // The reverse of the freeze's order: the spawner is active again before Resume(), as Pause()
    // came before isActive was cleared.
    s->isActive = true;
    s->Resume();
  }
  if (Spawner* s = timeOrbSpawner_.get()) s->isActive = true;
}

}  // namespace zanshin
