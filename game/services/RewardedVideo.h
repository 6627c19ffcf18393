#pragma once
// The desktop's own rewarded "video": a short full-screen sequence of the game's art
// with a countdown; the close button appears only once it is over. Closing it then is
// a watched video; the back key (Escape) before the end closes it early, a skip. The
// sequence is composed in scenes/ as shots shown in turn, pictures that slide and
// pictures that flip through frames, all timed on real seconds from the start; it holds
// while the application is in the background.
//
//   Play(closed)     shows it from the start; closed(watchedToEnd) once it is closed
//   CloseButton()    the close button (there only after the end)
//   CloseEarly()     the back key: before the end a skip, after it the same as closing
//   isPlaying        on screen now
#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Image;
class Text;
}  // namespace engine

namespace zanshin {

class RewardedVideo : public engine::Component {
 public:
  struct Shot {
    engine::Ref<engine::SceneObject> root;
    float start = 0.0f, end = 0.0f;  // shown in [start, end)
  };
  struct Slide {
    engine::Ref<engine::SceneObject> object;
    float start = 0.0f, end = 0.0f;
    glm::vec2 from{0.0f}, to{0.0f};  // local positions, eased in between
  };
  struct Flipbook {
    engine::Ref<engine::Image> image;
    std::vector<std::string> frames;
    float framesPerSecond = 10.0f;
  };

  float length = 15.0f;  // real seconds until the close button
  float framesPerSecond = 12.0f;  // the pace the scene gives its flipbooks (the run cycle's)
  bool testMode = false;  // the service was started in test mode: the tag says so
  bool isPlaying = false;
  float elapsed = 0.0f;

  // ---- references (set by the scene)
  engine::Ref<engine::SceneObject> screen;  // the full-screen canvas, hidden while idle
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> tagText;  // "REWARDED VIDEO", "(TEST)" added in test mode
  engine::Ref<engine::Image> progressFill;
  engine::Ref<engine::SceneObject> countdown;  // the countdown's plate, hidden at the end
  engine::Ref<engine::SceneObject> closeButton;
  std::vector<Shot> shots;
  std::vector<Slide> slides;
  std::vector<Flipbook> flipbooks;

  void Play(std::function<void(bool watchedToEnd)> closed);
  void CloseButton();
  void CloseEarly();
  bool isOver() const { return elapsed >= length; }

  void Update() override;
  void OnApplicationPause(bool paused) override { appPaused_ = paused; }
  void OnDisable() override;
  void OnDestroy() override;

  std::string_view StateKey() const override { return "RewardedVideo"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Pose();
  void Close(bool watched);
  std::function<void(bool)> closed_;
  bool appPaused_ = false;  // the application in the background: the video holds
};

}  // namespace zanshin
