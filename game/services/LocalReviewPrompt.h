#pragma once
// The review prompt of a build without a store: it asks in the game's own panel
// (ReviewPanel), on the frame after the request, and remembers an answer in the
// preference storage ("reviewAnswer": 1 rated, 2 declined) so that it never asks
// again, on this launch or a later one. A panel put away without an answer may ask
// again at the next request.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/services/PlatformServices.h"
#include "game/services/ReviewPanel.h"

namespace zanshin {

class LocalReviewPrompt : public ReviewPrompt {
 public:
  using PanelBuilder = std::function<ReviewPanel*()>;
  static constexpr const char* kAnswerKey = "reviewAnswer";

  explicit LocalReviewPrompt(PanelBuilder build);

  void Initialize(std::function<void(bool, const std::string&)> done) override;
  void RequestReview() override;
  void DeliverCallbacks() override { pending_.Deliver(); }

  // The answer stored, None when there is none (or the stored value is not one).
  static ReviewAnswer StoredAnswer();

 private:
  void Open();
  bool Answered() const;
  PanelBuilder build_;
  bool started_ = false;
  ReviewAnswer answer_ = ReviewAnswer::None;  // given this launch (kept if storing it failed)
  engine::Ref<ReviewPanel> panel_;
  PendingCallbacks pending_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace zanshin
