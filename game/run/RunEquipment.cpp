#include "game/run/RunEquipment.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/run/PauseMenu.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

using engine::Ref;
using engine::SceneObject;

namespace {

// A particle effect that never settles must not hold the game frozen.
constexpr float kLongestBreak = 4.0f;

const char* EquipmentName(RunEquipment::EquipmentType type) {
  switch (type) {
    case RunEquipment::EquipmentType::DragonsTeardrop: return "DragonsTeardrop";
    case RunEquipment::EquipmentType::Steel: return "Steel";
    case RunEquipment::EquipmentType::Lazulite: return "Lazulite";
    case RunEquipment::EquipmentType::Realgar: return "Realgar";
  }
  return "";
}

void ShowPair(const Ref<SceneObject>& equipped, const Ref<SceneObject>& none, bool val) {
  Show(equipped, val);
  Show(none, !val);
}

void PlayOneShot(const char* name) {
  if (auto* sm = Manager<SoundManager>()) sm->PlayOneShot(name);
}

}  // namespace

void RunEquipment::SetDragonTeardropIcon(bool val) { ShowPair(dragonEquipped, dragonNone, val); }
void RunEquipment::SetSteelPlateIcon(bool val) { ShowPair(steelEquipped, steelNone, val); }
void RunEquipment::SetLapisPlateIcon(bool val) { ShowPair(lapisEquipped, lapisNone, val); }
void RunEquipment::SetRealgarPlateIcon(bool val) { ShowPair(realgarEquipped, realgarNone, val); }
void RunEquipment::SetUndyingLightOfAmaterasuIcon(bool val) { ShowPair(undyingLightEquipped, undyingLightNone, val); }
void RunEquipment::SetCharmIcon(bool val) { ShowPair(charmEquipped, charmNone, val); }

void RunEquipment::SetIcon(SlotType slot, bool val) {
  // Each slot's place on the equipment panel.
  static constexpr std::pair<SlotType, void (RunEquipment::*)(bool)> kPlaces[] = {
      {SlotType::dragonTeardrop, &RunEquipment::SetDragonTeardropIcon},
      {SlotType::Steel, &RunEquipment::SetSteelPlateIcon},
      {SlotType::Lapis, &RunEquipment::SetLapisPlateIcon},
      {SlotType::Realgar, &RunEquipment::SetRealgarPlateIcon},
      {SlotType::Charm, &RunEquipment::SetCharmIcon},
      {SlotType::Legendary, &RunEquipment::SetUndyingLightOfAmaterasuIcon}};
  for (const auto& [s, set] : kPlaces)
    if (s == slot) (this->*set)(val);
}

void RunEquipment::SetIcon(bool val, EquipmentType type) {
  switch (type) {
    case EquipmentType::DragonsTeardrop: SetDragonTeardropIcon(val); break;
    case EquipmentType::Steel: SetSteelPlateIcon(val); break;
    case EquipmentType::Lazulite: SetLapisPlateIcon(val); break;
    case EquipmentType::Realgar: SetRealgarPlateIcon(val); break;
    default: break;
  }
}

glm::vec3 RunEquipment::IconWorldPoint(const Ref<SceneObject>& icon) const {
  SceneObject* o = icon.get();
  if (!o) return glm::vec3(0.0f);
  auto* rect = o->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  if (!canvas || !cam) return o->transform.position();
  // The icon's centre: canvas units to screen pixels to the world at depth 0.
  const engine::RectF r = rect->worldRect();
  const glm::vec2 screen = canvas->CanvasToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  glm::vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  world.z = 0.0f;
  return world;
}

engine::Routine RunEquipment::Break(glm::vec3 position, EquipmentType type, Ref<SceneObject> pauseButton) {
  engine::Trace::Emit("equipment", {{"op", "break"}, {"type", EquipmentName(type)}});
  PauseMenu::isPaused = true;
  Show(pauseButton, false);
  // Breaks that overlap share one frozen stretch: the first remembers the running time
  // scale and the last to end brings it back (a later break must not remember the 0
  // of an earlier one and leave the game frozen for good).
  if (breaksPlaying++ == 0) breakTimeScale_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  if (auto* sm = Manager<SoundManager>()) sm->StopAllSound();
  Show(breakEffectPanel, true);
  SceneObject* made = energyExplosion ? SceneObjectUtil::Instantiate(*energyExplosion, position) : nullptr;
  const Ref<SceneObject> copy = made ? made->ref() : Ref<SceneObject>();
  PlayOneShot("break");

  co_await engine::WaitForSecondsRealtime{0.5f};
  if (auto* ps = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
  PlayOneShot("breakPause");

  co_await engine::WaitForSecondsRealtime{0.25f};
  SetIcon(false, type);

  float waited = 0.0f;
  for (;;) {
    auto* ps = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps || !copy->activeInHierarchy() || !ps->isPlaying() || waited >= kLongestBreak) break;
    waited += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }

  if (SceneObject* c = copy.get()) SceneObjectUtil::Destroy(c);
  if (--breaksPlaying > 0) co_return;
  if (auto* sm = Manager<SoundManager>()) sm->Play("ambient", 1.0f);
  engine::Time::SetTimeScale(breakTimeScale_);
  Show(breakEffectPanel, false);
  PauseMenu::isPaused = false;
  Show(pauseButton, true);
}

void RunEquipment::EndBreaks() {
  if (breaksPlaying <= 0) return;
  breaksPlaying = 0;
  PauseMenu::isPaused = false;
  engine::Time::SetTimeScale(breakTimeScale_);
}

void RunEquipment::WriteState(nlohmann::json& out) const {
  out["breaksPlaying"] = breaksPlaying;
  // Which half of each icon pair shows: the item, or its empty slot.
  auto shown = [](const Ref<SceneObject>& equipped) {
    const SceneObject* o = equipped.get();
    return o && o->activeSelf();
  };
  out["dragonEquipped"] = shown(dragonEquipped);
  out["steelEquipped"] = shown(steelEquipped);
  out["lapisEquipped"] = shown(lapisEquipped);
  out["realgarEquipped"] = shown(realgarEquipped);
  out["undyingLightEquipped"] = shown(undyingLightEquipped);
  out["charmEquipped"] = shown(charmEquipped);
}

}  // namespace zanshin
