#pragma once
// The game screen as the executable plays it: input, UI, physics, animation and a
// simulated audio device, so orbs are touched, enemies walk and sounds start.
#include <memory>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SimulatedDevice.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PlayerAnimationManager.h"
#include "support/GameFixture.h"

namespace zanshin::testing {

struct PlayFixture : GameFixture {
  engine::InputSystem input;
  engine::UiSystem ui;
  engine::PhysicsSystem physics;
  engine::AudioSystem audio;
  engine::SimulatedDevice* device = nullptr;

  PlayFixture() {
    auto owned = std::make_unique<engine::SimulatedDevice>();
    device = owned.get();
    engine::Audio::Init(std::move(owned));
    for (engine::System* s :
         {static_cast<engine::System*>(&input), static_cast<engine::System*>(&ui),
          static_cast<engine::System*>(&physics), static_cast<engine::System*>(&engine::AnimatorSystem::Get()),
          static_cast<engine::System*>(&audio)})
      engine.AddSystem(s);
  }
  ~PlayFixture() override {
    for (engine::System* s :
         {static_cast<engine::System*>(&input), static_cast<engine::System*>(&ui),
          static_cast<engine::System*>(&physics), static_cast<engine::System*>(&engine::AnimatorSystem::Get()),
          static_cast<engine::System*>(&audio)})
      engine.RemoveSystem(s);
    engine::Audio::Shutdown();
  }

  // Loads the game screen without the tutorial, taps to start and plays `seconds`.
  // An untouchable ninja lets every enemy pass (nothing answers them otherwise).
  GameManager* Play(double seconds, bool untouchable = false) {
    GameManager* gm = LoadGameScreen(false);
    if (!gm || !engine::ClickObjectByName(engine, "StartGame")) return nullptr;
    if (untouchable) {
      while (!gm->player) Step(1);
      if (auto* pam = gm->player->GetComponent<PlayerAnimationManager>()) pam->isInvulnerable = true;
    }
    StepSeconds(seconds);
    return gm;
  }
  int Count(const std::string& kind, const std::string& key, const std::string& value) const {
    return static_cast<int>(Events(kind, key, value).size());
  }
};

}  // namespace zanshin::testing
