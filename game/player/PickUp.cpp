/*
 * Collects orbs the player touches: the contact removes the orb, then starts GameRun's time update
 * and sets off the effect, sound, shake and counters. Start must have found the GameRun, or no
 * time is added.
 */
#include "game/player/PickUp.h"

#include "game/items/InventoryManager.h"
#include "game/util/Manager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundTrace.h"
#include "game/effects/CameraShake.h"
#include "game/records/StatsCounters.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/SoundClips.h"

namespace zanshin {

// Constructor and destructor are defined here because the header only forward-declares
// AudioSource, and unique_ptr needs the full type to delete it.
PickUp::PickUp() : audio_(std::make_unique<engine::AudioSource>()) {}
PickUp::~PickUp() = default;

void PickUp::Start() {
  if (auto* o = engine::Engine::Get().Find("GameManager"))
    if (auto* gm = o->GetComponent<GameRun>()) gameManager = gm->ref<GameRun>();
}

void PickUp::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& orb = other.gameObject();
  // The active test ignores an orb that has already been taken off the field.
  if (orb.tag() != "Pickup" || !orb.activeInHierarchy()) return;
  // Read before the orb is destroyed, since the effect below is placed there.
  glm::vec3 at = orb.transform.position();
  SceneObjectUtil::Destroy(&orb);
  // The Seven Lucky Gods charm adds its seconds to every orb.
  const InventoryManager* inventory = Manager<InventoryManager>();
  // With pickUpVal 3 and a charm worth 2, the orb adds 5.
  const int32_t charmBonus = inventory && inventory->equippedCharm ? inventory->equippedCharm->GetTimeOrbValue() : 0;
  if (auto* gm = gameManager.get()) StartRoutine(gm->UpdateTime(pickUpVal + charmBonus));
  if (pickUpEffect)
    if (engine::SceneObject* fx = SceneObjectUtil::Instantiate(*pickUpEffect, at))
      SceneObjectUtil::Destroy(fx, effectLifetime);
  if (pickupSound) PlayOneShotTraced(*audio_, pickupSound, SoundClips::EffectsVolume());
  if (auto* shake = Manager<CameraShake>()) shake->Shake(2.5f, 0.25f);
  StatsCounters::IncTimeOrbsCollected();
  orbsCollected++;
}

void PickUp::WriteState(nlohmann::json& out) const {
  out["pickUpVal"] = pickUpVal;
  out["orbsCollected"] = orbsCollected;
}

}  // namespace zanshin
