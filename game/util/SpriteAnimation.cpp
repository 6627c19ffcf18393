/*
 * Turns the sprite manifest into animation clips and puts sprites, animators and sparks on scene
 * objects. Clips loads the manifest once; BuildSpriteController joins an owner's clips with a
 * graph of states and transitions into one JSON description and caches the controller made from
 * it, and AddSpriteAnimator ties that controller to a renderer. AddClipSprite runs the whole path
 * for a single clip. The clip table and controller cache last for the process, so the asset root
 * must be set before the first lookup.
 */
#include "game/util/SpriteAnimation.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

namespace {

// Whether the manifest could be read; when not, that was said in its one line.
bool g_manifestRead = false;

std::map<std::string, SpriteClipInfo>& Clips() {
  static std::map<std::string, SpriteClipInfo> clips;
  static bool loaded = false;
  if (loaded) return clips;
  // Set before the read, so a missing or broken manifest is tried and logged once; later calls get
  // the same empty table.
  loaded = true;
  const std::optional<nlohmann::json> read = LoadJsonFile(AssetPath("sprites/manifest.json"), "Sprite manifest");
  if (!read) return clips;
  const nlohmann::json& m = *read;
  if (!m.is_object() || !m.contains("clips") || !m["clips"].is_object()) {
    engine::Log::Error("Sprite manifest has no \"clips\" object");
    return clips;
  }
  g_manifestRead = true;
  for (auto& [key, c] : m["clips"].items()) {
    if (!c.is_object()) continue;
    SpriteClipInfo info;
    // Gives nullptr for an absent field, which the readers below take as a quiet default. The
    // contains test has to come first, because indexing a const object with a missing key is not
    // allowed.
    auto field = [&c = c](const char* name) { return c.contains(name) ? &c[name] : nullptr; };
    // The lower bound of 0.1 also keeps fps above zero for BuildSpriteController, which divides by
    // it.
    info.fps = RangedFloat(field("fps"), key + ".fps", 10.0f, 0.1, 1000.0);
    info.loop = TypedBool(field("loop"), key + ".loop", false);
    // Entries that are not texts are dropped. A clip left without frames still enters the table,
    // so its users check for empty frames themselves.
    if (c.contains("frames") && c["frames"].is_array())
      for (auto& f : c["frames"])
        if (f.is_string()) info.frames.push_back(SpriteName(f.get<std::string>()));
    clips.emplace(key, std::move(info));
  }
  return clips;
}

}  // namespace

// The pointer stays good for the rest of the run, since the table does not change once loaded.
const SpriteClipInfo* FindSpriteClip(const std::string& key) {
  auto& clips = Clips();
  auto it = clips.find(key);
  return it == clips.end() ? nullptr : &it->second;
}

std::string SpriteName(const std::string& manifestKey) {
  std::string s = manifestKey;
  // "hero/run_0.svg" becomes "sprites/hero/run_0"; a name that is nothing but ".svg" is too short
  // to be cut and keeps it.
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".svg") == 0) s.resize(s.size() - 4);
  return "sprites/" + s;
}

// The graph must be a JSON object, as value() throws on anything else. Only the owner and the
// graph's name form the cache key, so a second graph under the same pair gets the first one's
// controller; graphs that differ need names that differ.
engine::AnimatorControllerPtr BuildSpriteController(const std::string& owner, const nlohmann::json& graph) {
  static std::map<std::string, engine::AnimatorControllerPtr> cache;
  std::string key = owner + "#" + graph.value("name", std::string());
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  nlohmann::json data = nlohmann::json::object();
  data["name"] = graph.value("name", owner);
  data["parameters"] = graph.value("parameters", nlohmann::json::array());
  nlohmann::json clips = nlohmann::json::array();
  const std::string prefix = owner + "/";
  const nlohmann::json events = graph.value("events", nlohmann::json::object());
  const nlohmann::json tracks = graph.value("tracks", nlohmann::json::object());
  for (auto& [name, info] : Clips()) {
    // Matches only at the start of the name, and the slash in the prefix keeps owner "Hero" from
    // picking up "Hero2/run". The rest, such as "run", is the name that states, events and tracks
    // use.
    if (name.rfind(prefix, 0) != 0 || info.frames.empty()) continue;
    std::string shortName = name.substr(prefix.size());
    nlohmann::json clip = {{"name", shortName}, {"length", info.length()}, {"loop", info.loop}};
    nlohmann::json keys = nlohmann::json::array();
    // Each key is placed at the start of its frame: three frames at 10 fps land at 0, 0.1 and 0.2
    // seconds.
    for (size_t i = 0; i < info.frames.size(); ++i)
      keys.push_back({{"t", static_cast<float>(i) / info.fps}, {"frame", info.frames[i]}});
    clip["sprite"] = keys;
    if (events.contains(shortName)) clip["events"] = events[shortName];
    if (tracks.contains(shortName)) clip["tracks"] = tracks[shortName];
    clips.push_back(std::move(clip));
  }
  // Graphs may add clips of their own (an empty pose, a fade).
  for (auto& c : graph.value("extraClips", nlohmann::json::array())) clips.push_back(c);
  data["clips"] = clips;
  data["states"] = graph.value("states", nlohmann::json::array());
  if (graph.contains("defaultState")) data["defaultState"] = graph["defaultState"];
  data["transitions"] = graph.value("transitions", nlohmann::json::array());
  // Without the manifest every controller misses its clips: the manifest's own line
  // has said why, so theirs are not said again.
  std::vector<engine::Log::HeldLine> unsaid;
  // The loop over Clips() has already tried the manifest, so the flag is settled by now. Held
  // lines go to the local vector and vanish with it, so holding must end before this function
  // returns.
  if (!g_manifestRead) engine::Log::HoldOnThisThread(&unsaid);
  auto controller = engine::AnimatorController::FromJson(data, "sprite controller " + key);
  if (!g_manifestRead) engine::Log::HoldOnThisThread(nullptr);
  cache.emplace(key, controller);
  return controller;
}

engine::SpriteRenderer* AddSprite(engine::SceneObject& obj, const SpriteSetup& setup) {
  auto* sprite = obj.AddComponent<engine::SpriteRenderer>();
  sprite->sprite = setup.sprite;
  sprite->size = setup.size;
  sprite->pivot = setup.pivot;
  sprite->sortingOrder = setup.sortingOrder;
  sprite->color = setup.color;
  return sprite;
}

// The callbacks hold a Ref rather than the renderer itself, so they do nothing once it is gone.
// The sprite may sit on another object than the animator: "y" moves the sprite's own transform
// within its parent, and "alpha" leaves the other colour channels alone.
engine::Animator* AddSpriteAnimator(engine::SceneObject& obj, engine::SpriteRenderer& sprite,
                                    engine::AnimatorControllerPtr controller) {
  auto* anim = obj.AddComponent<engine::Animator>();
  anim->controller = std::move(controller);
  auto target = sprite.ref<engine::SpriteRenderer>();
  anim->BindSprite([target](const std::string& frame) {
    if (auto* s = target.get()) s->sprite = frame;
  });
  anim->BindFloat("alpha", [target](float a) {
    if (auto* s = target.get()) s->color.a = a;
  });
  anim->BindFloat("y", [target](float y) {
    if (auto* s = target.get()) s->transform().localPosition.y = y;
  });
  return anim;
}

engine::Animator* AddClipSprite(engine::SceneObject& obj, const std::string& owner, const std::string& clip,
                                SpriteSetup setup, const std::string& fallbackSprite) {
  const SpriteClipInfo* info = FindSpriteClip(owner + "/" + clip);
  // Replaces whatever sprite the caller put in setup, which is why setup is taken by value. The
  // fallback is a manifest key, not a finished sprite name, and serves both an unknown clip and
  // one without frames.
  setup.sprite = info && !info->frames.empty() ? info->frames[0] : SpriteName(fallbackSprite);
  engine::SpriteRenderer* sprite = AddSprite(obj, setup);
  // One state playing one clip, with no transitions. The clip is part of the graph's name so that
  // two clips of one owner get separate controllers: "Torch" and "burn" are cached under
  // "Torch#Torch/burn".
  nlohmann::json graph = {{"name", owner + "/" + clip},
                          {"states", nlohmann::json::array({{{"name", clip}, {"clip", clip}}})}};
  return AddSpriteAnimator(obj, *sprite, BuildSpriteController(owner, graph));
}

engine::SpriteRenderer* FindSprite(engine::SceneObject& obj) {
  return obj.GetComponentInChildren<engine::SpriteRenderer>(true);
}

void SetSpriteName(engine::SpriteRenderer& sprite, const std::string& name) { sprite.sprite = name; }

// Set up as a short burst that does not start by itself, so the caller has to play it. At 40 a
// second for 0.3 seconds it emits about 12 particles, half of what maxParticles allows.
engine::ParticleSystem* AddSparks(engine::SceneObject& obj, engine::Color color) {
  auto* ps = obj.AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.3f;
  ps->rateOverTime = 40.0f;
  ps->startLifetime = {0.2f, 0.4f};
  ps->startSpeed = {20.0f, 40.0f};
  ps->startSize = {1.0f, 2.0f};
  ps->maxParticles = 24;
  ps->startColor = color;
  return ps;
}

}  // namespace zanshin
