/*
 * Turns game outcomes into floating words. Initialize caches the canvas and the text template in
 * static members, and must run before words can appear. TakeStrike and TakePass filter the
 * outcomes and pass the rest to the string overload of CreateDamageText, where the copy is made,
 * parented, placed and styled.
 */
#include "game/effects/DamageTextController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "game/effects/DamageText.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
bool g_initialized = false;
}  // namespace

void DamageTextController::Initialize() {
  auto& e = engine::Engine::Get();
  engine::SceneObject* c = e.FindWithTag("ScreenCanvas");
  canvas = c ? c->ref() : engine::Ref<engine::SceneObject>();
  popupTextParent = e.FindTemplate("Prefabs/DamageTextParent");
  engine::SceneObject* proto = popupTextParent ? popupTextParent->prototype() : nullptr;
  popupText = proto ? proto->GetComponent<DamageText>() : nullptr;
  // Set even when the canvas or template was not found, so it tells that the lookup ran, not that
  // words can be shown.
  g_initialized = true;
}

bool DamageTextController::initialized() { return g_initialized; }

DamageText* DamageTextController::CreateDamageText(int val, const glm::vec3& location) {
  return CreateDamageText(std::to_string(val), location);
}

DamageText* DamageTextController::CreateDamageText(const std::string& msg, int /*val*/, const glm::vec3& location) {
  return CreateDamageText(msg, location);
}

DamageText* DamageTextController::CreateDamageText(const std::string& val, const glm::vec3& location) {
  // Emitted ahead of the template check, so the trace holds the word even when nothing can be
  // drawn.
  engine::Trace::Emit("text", {{"text", val}});
  if (!popupTextParent) {
    // A screen without the template still runs; the word is only traced.
    engine::Log::Warning("DamageTextController has no text template");
    return nullptr;
  }
  // At x = 3 and an offsetRange of 0.25 the word lands between 2.75 and 3.25; the location's z is
  // dropped.
  glm::vec3 p{location.x + engine::Random::Range(-offsetRange, offsetRange),
              location.y + engine::Random::Range(-offsetRange, offsetRange), 0.0f};
  engine::SceneObject* obj = SceneObjectUtil::Instantiate(*popupTextParent, p);
  auto* text = obj ? obj->GetComponent<DamageText>() : nullptr;
  if (!text) return nullptr;
  // Parented first, since SetWorldPosition places the word at once using the canvas its
  // RectTransform reports.
  if (auto* c = canvas.get()) obj->SetParent(c, false);
  text->SetWorldPosition(p);
  text->SetText(val);
  // The style is picked by the exact text, so the string doubles as the key for the perfect look.
  text->SetStyle(val);
  return text;
}

void DamageTextController::TakeStrike(const StrikeOutcome& outcome) {
  if (outcome.absorbed) return;
  if (outcome.log) engine::Log::Debug(outcome.log);
  CreateDamageText(outcome.text, outcome.points, outcome.at);
}

void DamageTextController::TakePass(const PassOutcome& outcome) {
  // The text's first character is read here, so the pointer must not be null; an empty string
  // means no word.
  if (outcome.moment != PassOutcome::Moment::PastNinja || !*outcome.text) return;
  CreateDamageText(outcome.text, outcome.points, outcome.at);
}

}  // namespace zanshin
