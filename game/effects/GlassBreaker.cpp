/*
 * Cycles through a list of pictures on a quad sized to the camera's view, shattering the current
 * one on each press. Start prepares the quad and shows the first picture; Update turns a new press
 * into Break, which replaces the previous shatter, hands the new one the current picture and then
 * advances. At most one shatter made here is tracked at a time.
 */
#include "game/effects/GlassBreaker.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundTrace.h"
#include "game/effects/ShatterSpawner.h"

namespace zanshin {

void GlassBreaker::Start() {
  source_ = std::make_shared<engine::AudioSource>();
  quad_ = GetComponent<engine::MeshRenderer>();
  // Fills the main camera's view: a unit quad about the origin, scaled to the view.
  transform().SetPosition({0.0f, 0.0f, 0.0f});
  if (engine::Camera* cam = engine::Camera::main()) {
    // The orthographic size is half the view's height: a size of 5 at aspect 1.6 gives a quad of
    // 16 by 10.
    const float size = cam->orthographicSize;
    transform().localScale = {2.0f * size * cam->aspect(), 2.0f * size, 1.0f};
  }
  // A mesh or material already set on the renderer is kept; only a lacking one is made.
  if (quad_ && !quad_->mesh) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    quad_->mesh = mesh;
  }
  if (quad_ && !quad_->material) quad_->material = std::make_shared<engine::Material>();
  ShowNextPicture();
}

void GlassBreaker::Update() {
  // Only the Began phase counts, so holding or dragging does not break picture after picture.
  for (const engine::Touch& t : engine::Input::touches())
    if (t.fingerId == 0 && t.phase == engine::TouchPhase::Began) Break(t.position);
}

void GlassBreaker::Break(glm::vec2 screenPixels) {
  if (source_ && !BreakSounds.empty())
    PlayOneShotTraced(*source_,
                      BreakSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(BreakSounds.size())))],
                      1.0f);
  auto& e = engine::Engine::Get();
  if (engine::SceneObject* old = lastShatter_.get()) e.Destroy(old);
  // Cleared so that lastShatter reports nothing if no new shatter gets made below.
  lastShatter_ = {};
  if (ShatterTemplate) {
    engine::SceneObject* made = e.Instantiate(*ShatterTemplate, glm::vec3(0.0f));
    if (auto* s = made ? made->GetComponent<ShatterSpawner>() : nullptr) {
      s->ScreenMaterial = std::make_shared<engine::Material>();
      // The shards take the picture being broken, so this must come before ShowNextPicture changes
      // currentTexture_.
      s->ScreenMaterial->sprite = currentTexture_;
      s->ShatterOrigin = screenPixels;
    }
    if (made) lastShatter_ = made->ref();
  }
  ShowNextPicture();
}

void GlassBreaker::ShowNextPicture() {
  if (Textures.empty()) return;
  // Textures is public and may have shrunk since the last call; this brings the index back into
  // range. With three pictures, index 2 is shown and the next becomes 0.
  index_ %= Textures.size();
  currentTexture_ = Textures[index_];
  index_ = (index_ + 1) % Textures.size();
  if (quad_ && quad_->material) quad_->material->sprite = currentTexture_;
}

void GlassBreaker::WriteState(nlohmann::json& out) const {
  out["currentTexture"] = currentTexture_;
  out["lastShatter"] = lastShatter_ ? nlohmann::json(lastShatter_->name) : nlohmann::json(nullptr);
}

}  // namespace zanshin
