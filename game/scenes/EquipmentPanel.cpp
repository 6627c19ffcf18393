#include "game/scenes/EquipmentPanel.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/run/GameManager.h"
#include "game/scenes/UiBuild.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"
#include "game/world/RecycleSceneObject.h"

namespace zanshin {

using engine::Color;
using engine::Ref;
using engine::SceneObject;

namespace {

constexpr const char* kExplosionPath = "Prefabs/Effects/EnergyExplosion";

// The frozen moment when an item breaks (presentation.json's "breakEffect").
struct BreakEffectDef {
  int sparks = 70;
  float lifetime = 1.0f;  // seconds, the longest spark
  float speed = 120.0f;   // world units a second
  float panelAlpha = 0.18f;
};

BreakEffectDef ReadBreakEffectDef() {
  const DefReader r = DefReader(Tuning("presentation"), "presentation").Section("breakEffect");
  BreakEffectDef d;
  r.Read("sparks", d.sparks, 1, 500);
  r.Read("lifetime", d.lifetime, 0.1, 3.0);
  r.Read("speed", d.speed, 1.0, 500.0);
  r.Read("panelAlpha", d.panelAlpha, 0.0, 1.0);
  return d;
}

// The item's burst: a ring of cold sparks thrown out from the icon, on real time so it
// plays while the game stands still.
void BuildEnergyExplosion(SceneObject& o) {
  o.AddComponent<RecycleSceneObject>();
  auto* ps = o.AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->useUnscaledTime = true;
  ps->duration = 0.1f;
  ps->rateOverTime = 0.0f;
  const BreakEffectDef d = ReadBreakEffectDef();
  ps->bursts = {{0.0f, d.sparks, 1, 0.01f}};
  ps->shape = engine::ParticleShape::Circle;
  ps->radius = 2.0f;
  const float life = d.lifetime;
  ps->startLifetime = {life * 0.6f, life};
  const float speed = d.speed;
  ps->startSpeed = {speed * 0.4f, speed};
  ps->startSize = {4.0f, 10.0f};
  ps->drag = 1.5f;
  ps->startColor = {Color::FromRGBA8(200, 240, 255), Color::FromRGBA8(255, 230, 150)};
  ps->colorOverLifetime = true;
  ps->colorStart = Color::White();
  ps->colorEnd = Color::FromRGBA8(120, 190, 255, 0);
  ps->sizeOverLifetime = true;
  ps->sizeStart = 1.0f;
  ps->sizeEnd = 0.2f;
  ps->velocityStretch = 0.05f;
  ps->sortingOrder = 400;
}

struct Slot {
  const char* name;    // the slot's object, "<name>Slot"
  const char* sprite;  // the item's picture
  Ref<SceneObject> RunEquipment::*equipped;
  Ref<SceneObject> RunEquipment::*none;
  Ref<SceneObject> RunEquipment::*pos;  // null: no break plays here
};

}  // namespace

void BuildEquipmentPanel(GameManager& gm, SceneObject* canvas) {
  using namespace ui;
  // While an item breaks the whole screen takes a cold cast: the moment is frozen.
  auto* frost =
      Picture(canvas, "BreakEffectPanel", Fill(), "", Color(0.55f, 0.8f, 1.0f, ReadBreakEffectDef().panelAlpha));
  gm.equipment.breakEffectPanel = frost->gameObject().ref();
  gm.equipment.breakEffectPanel->SetActive(false);

  // Two rows of three between the countdown and the score: the teardrop and the plates,
  // then the light and the charm. An empty slot shows a faint ghost of what goes there.
  SceneObject* all = Rect(canvas, "EquipmentAll", At({0.267f, 0.912f}, {228, 150}));
  gm.equipmentAll = all->ref();
  const Slot slots[] = {
      {"Dragon", "items/dragons_teardrop", &RunEquipment::dragonEquipped, &RunEquipment::dragonNone,
       &RunEquipment::dragonPos},
      {"Steel", "items/steel_plate", &RunEquipment::steelEquipped, &RunEquipment::steelNone, &RunEquipment::steelPos},
      {"Lapis", "items/lapis_lazuli_plate", &RunEquipment::lapisEquipped, &RunEquipment::lapisNone,
       &RunEquipment::lapisPos},
      {"Realgar", "items/realgar_plate", &RunEquipment::realgarEquipped, &RunEquipment::realgarNone,
       &RunEquipment::realgarPos},
      {"UndyingLight", "items/undying_light_of_amaterasu", &RunEquipment::undyingLightEquipped,
       &RunEquipment::undyingLightNone, nullptr},
      {"Charm", "items/maneki_neko", &RunEquipment::charmEquipped, &RunEquipment::charmNone, nullptr},
  };
  for (int i = 0; i < 6; ++i) {
    const Slot& s = slots[i];
    const glm::vec2 anchor{(static_cast<float>(i % 3) * 2.0f + 1.0f) / 6.0f, i < 3 ? 0.75f : 0.25f};
    auto* frame = Picture(all, std::string(s.name) + "Slot", At(anchor, {70, 70}), "ui/hud/equip_slot");
    SceneObject& slot = frame->gameObject();
    if (s.pos) gm.equipment.*s.pos = slot.ref();
    auto* on = Picture(&slot, std::string(s.name) + "Equipped", At({0.5f, 0.5f}, {54, 54}), s.sprite);
    auto* off = Picture(&slot, std::string(s.name) + "None", At({0.5f, 0.5f}, {44, 44}), s.sprite,
                        Color(0.35f, 0.32f, 0.45f, 0.35f));
    gm.equipment.*s.equipped = on->gameObject().ref();
    gm.equipment.*s.none = off->gameObject().ref();
    on->gameObject().SetActive(false);
  }
  gm.equipment.energyExplosion = engine::Engine::Get().FindTemplate(kExplosionPath);
}

void RegisterEquipmentTemplates(engine::Engine& engine) {
  engine.RegisterTemplate(kExplosionPath,
                          std::make_shared<engine::Template>("EnergyExplosion", BuildEnergyExplosion, "Untagged"));
}

}  // namespace zanshin
