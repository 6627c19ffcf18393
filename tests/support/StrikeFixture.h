#pragma once
// The game screen with a started run, keys and touches, and one enemy placed by hand:
// for the player's and the strike's tests.
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/player/InputState.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/world/InstantVelocity.h"
#include "support/WorldFixture.h"

namespace zanshin::testing {

struct StrikeFixture : WorldFixture {
  engine::InputSystem input;
  NinjaSesnor_Spawner* sensor = nullptr;
  RingShrink* ring = nullptr;
  PlayerAnimationManager* pam = nullptr;

  StrikeFixture() {
    engine::Input::Reset();
    engine.AddSystem(&input);
    engine.AddSystem(&engine::AnimatorSystem::Get());  // clips move the hit box and call the footsteps
  }
  ~StrikeFixture() override {
    engine.RemoveSystem(&engine::AnimatorSystem::Get());
    engine.RemoveSystem(&input);
    engine::Input::Reset();
  }

  // A started run (at Normal unless told) with nothing released by itself.
  void StartQuietRun(int difficulty = 1) {
    Load(difficulty);
    spawner->isActive = false;
    spawner->Stop();
    gm->timeRemaining = 100.0f;
    sensor = Manager<NinjaSesnor_Spawner>();
    ring = sensor ? sensor->ring.get() : nullptr;
    pam = PlayerAnim();
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(pam, nullptr);
  }

  // An enemy standing still whose left edge is `dist` units beyond the strike zone
  // (its collider is 14 wide; the zone's right edge is at x = -75).
  engine::SceneObject* StandingEnemy(const std::string& kind, float dist) {
    engine::SceneObject* e = SceneObjectUtil::Instantiate(EnemyTemplate(kind), {-75.0f + dist + 7.0f, -50.0f, 0.0f});
    if (e)
      if (auto* iv = e->GetComponent<InstantVelocity>()) iv->isPaused = true;
    return e;
  }

  // An enemy of `kind` standing on the ninja, moving at its own speed.
  engine::SceneObject* EnemyOnPlayer(const std::string& kind) {
    glm::vec3 at = gm->player->transform.position();
    return SceneObjectUtil::Instantiate(EnemyTemplate(kind), {at.x + 2.0f, -50.0f, 0.0f});
  }
  // Plays on through an item's break: the game stands frozen until it ends.
  void WaitOutBreaks() {
    for (int i = 0; i < 600 && gm->equipment.breaksPlaying > 0; ++i) Step(1);
    ASSERT_EQ(gm->equipment.breaksPlaying, 0) << "a break never ended";
  }

  // One key press: down in the next frame, up in the one after.
  void Tap(const char* key) {
    engine::Key k = engine::Input::KeyFromName(key);
    engine::Input::QueueKey(k, true);
    Step(1);
    engine::Input::QueueKey(k, false);
    Step(1);
  }
  void Hold(const char* key, bool down) { engine::Input::QueueKey(engine::Input::KeyFromName(key), down); }

  int Sounds(const std::string& name) const { return static_cast<int>(Events("sound", "name", name).size()); }
  int Texts(const std::string& text) const { return static_cast<int>(Events("text", "text", text).size()); }
  int LogCount(const std::string& text) const { return static_cast<int>(Events("log", "text", text).size()); }
  // The ring's opacity (-1 without a ring).
  float RingAlpha() const {
    engine::SceneObject* r = ring ? ring->ring.get() : nullptr;
    auto* sprite = r ? r->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    return sprite ? sprite->color.a : -1.0f;
  }
};

}  // namespace zanshin::testing
