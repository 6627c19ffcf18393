#pragma once
// A stand-alone demonstration of the screen shatter: a picture fills the view, and
// every press of the primary button (the mouse, or the first finger) breaks it where
// it was pressed, with a break sound, and shows the next picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class MeshRenderer;
class Template;
}  // namespace engine

namespace zanshin {

class GlassBreaker : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> BreakSounds;
  std::vector<std::string> Textures;  // sprite names
  const engine::Template* ShatterTemplate = nullptr;

  void Start() override;
  void Update() override;

  // The picture on show, the shatter made last and the next picture's place.
  const std::string& currentTexture() const { return currentTexture_; }
  engine::SceneObject* lastShatter() const { return lastShatter_.get(); }

  std::string_view StateKey() const override { return "GlassBreaker"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Break(glm::vec2 screenPixels);
  void ShowNextPicture();
  std::shared_ptr<engine::AudioSource> source_;  // its own
  engine::MeshRenderer* quad_ = nullptr;
  std::string currentTexture_;
  engine::Ref<engine::SceneObject> lastShatter_;
  size_t index_ = 0;
};

}  // namespace zanshin
