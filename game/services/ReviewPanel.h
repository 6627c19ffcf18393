#pragma once
// The desktop's review prompt: a small panel over the screen asking the player to rate
// the game, with two buttons. Either button is an answer; the back key (Escape) puts
// the panel away without one. After a rating the panel thanks the player briefly. It
// comes up `openDelay` real seconds after it is opened, so the screen under it can be
// read first.
//
//   Open(answered)     asks; answered(answer) once the panel is put away
//   RateButton()       "rate it": the answer Rated
//   NoThanksButton()   the answer Declined
//   isOpen             on screen now
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace zanshin {

enum class ReviewAnswer { None = 0, Rated = 1, Declined = 2 };

class ReviewPanel : public engine::Component {
 public:
  float openDelay = 2.5f;      // real seconds from Open to the panel on screen
  float thanksSeconds = 1.5f;  // real seconds the thanks stay after a rating
  bool isOpen = false;         // asked and not answered yet (on screen once the delay is over)

  // ---- references (set by the scene)
  engine::Ref<engine::SceneObject> screen;    // the dimmed screen and the panel, hidden while idle
  engine::Ref<engine::SceneObject> question;  // the question with its two buttons
  engine::Ref<engine::SceneObject> thanks;

  void Open(std::function<void(ReviewAnswer)> answered);
  bool isShown() const;
  void RateButton();
  void NoThanksButton();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  std::string_view StateKey() const override { return "ReviewPanel"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void Reveal();
  void Answer(ReviewAnswer answer);
  std::function<void(ReviewAnswer)> answered_;
  float waitLeft_ = 0.0f;
  float thanksLeft_ = 0.0f;
};

}  // namespace zanshin
