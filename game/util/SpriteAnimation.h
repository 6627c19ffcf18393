#pragma once
// Sprite art and animation for objects composed in code: animator controllers built
// from the sprite manifest's clips of one owner ("Assassin_Dash", "ninja", "effects"),
// and sprite renderers bound to them.
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Animator;
class ParticleSystem;
}  // namespace engine

namespace zanshin {

struct SpriteClipInfo {
  std::vector<std::string> frames;  // sprite names, in order
  float fps = 10.0f;
  bool loop = false;
  float length() const { return frames.empty() || fps <= 0.0f ? 0.0f : static_cast<float>(frames.size()) / fps; }
};

// The manifest's clip "<owner>/<clip>", or nullptr.
const SpriteClipInfo* FindSpriteClip(const std::string& key);
// The sprite name of a manifest sprite key or frame file ("enemies/x/walk_00[.svg]").
std::string SpriteName(const std::string& manifestKey);

// A controller whose clips are every manifest clip of `owner` (named by their short
// name: "walk", "attack"), with `graph` giving "parameters", "states", "transitions",
// "defaultState", and optionally per clip "events" and "tracks" to add. Built once per
// owner and graph name (`graph["name"]`); nullptr (logged) when the graph is wrong.
engine::AnimatorControllerPtr BuildSpriteController(const std::string& owner, const nlohmann::json& graph);

struct SpriteSetup {
  std::string sprite;            // sprite name
  glm::vec2 size{51.2f, 51.2f};  // world units (a 256 px character canvas)
  glm::vec2 pivot{0.5f, 0.0625f};
  int sortingOrder = 0;
  engine::Color color = engine::Color::White();
};
engine::SpriteRenderer* AddSprite(engine::SceneObject& obj, const SpriteSetup& setup);
// An animator on `obj` playing `controller`; its sprite track drives `sprite`, its
// "alpha" track the sprite's alpha and its "y" track the sprite object's local y.
engine::Animator* AddSpriteAnimator(engine::SceneObject& obj, engine::SpriteRenderer& sprite,
                                    engine::AnimatorControllerPtr controller);
// A sprite that plays one manifest clip ("<owner>/<clip>") over and over: its first
// frame as the picture (or `fallbackSprite` when the clip is missing) and a one-state
// animator.
engine::Animator* AddClipSprite(engine::SceneObject& obj, const std::string& owner, const std::string& clip,
                                SpriteSetup setup, const std::string& fallbackSprite);
// The first sprite renderer on the object or below it.
engine::SpriteRenderer* FindSprite(engine::SceneObject& obj);
void SetSpriteName(engine::SpriteRenderer& sprite, const std::string& name);
// A short burst of sparks in `color`, started by Play().
engine::ParticleSystem* AddSparks(engine::SceneObject& obj, engine::Color color);

}  // namespace zanshin
