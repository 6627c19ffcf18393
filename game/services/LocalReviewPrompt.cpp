/*
 * Carries a review request to the panel and the player's answer back into the preferences. A
 * request passes only once the queued start call has run, and opening the panel is queued too, so
 * both take effect in a later DeliverCallbacks. An answer counts whether it sits in the member or
 * in the store.
 */
#include "game/services/LocalReviewPrompt.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/Storage.h"

namespace zanshin {

namespace {
const char* AnswerName(ReviewAnswer a) {
  switch (a) {
    case ReviewAnswer::Rated: return "rated";
    case ReviewAnswer::Declined: return "declined";
    case ReviewAnswer::None: break;
  }
  return "none";
}
}  // namespace

LocalReviewPrompt::LocalReviewPrompt(PanelBuilder build) : build_(std::move(build)) {}

ReviewAnswer LocalReviewPrompt::StoredAnswer() {
  // A preference is outside input: anything but a known answer reads as none.
  return static_cast<ReviewAnswer>(engine::Storage::Prefs().GetIntIn(kAnswerKey, 0, 2, 0, 0));
}

bool LocalReviewPrompt::Answered() const {
  return answer_ != ReviewAnswer::None || StoredAnswer() != ReviewAnswer::None;
}

void LocalReviewPrompt::Initialize(std::function<void(bool, const std::string&)> done) {
  pending_.Post([this, done = std::move(done)] {
    started_ = true;
    if (done) done(true, {});
  });
}

void LocalReviewPrompt::RequestReview() {
  engine::Trace::Emit("reviewPrompt", {{"event", "requested"}});
  if (!started_) {
    engine::Log::Info("Review prompt: not started; the request is dropped");
    return;
  }
  if (Answered()) {
    engine::Log::Info("Review prompt: answered already; not asked again");
    return;
  }
  if (panel_ && panel_->isOpen) return;
  // Two requests made before the next delivery both get queued, which is why Open repeats the
  // checks.
  pending_.Post([this] { Open(); });
}

void LocalReviewPrompt::Open() {
  // Answered in the meantime (another request's panel) or on screen already.
  if (Answered() || (panel_ && panel_->isOpen)) return;
  // The builder runs only when no panel is left from an earlier request; otherwise the same panel
  // opens again.
  ReviewPanel* panel = panel_.get();
  if (!panel && build_) panel = build_();
  if (!panel) return;
  panel_ = panel->ref<ReviewPanel>();
  panel->Open([this, life = std::weak_ptr<int>(life_)](ReviewAnswer answer) {
    engine::Trace::Emit("reviewPrompt", {{"event", "answered"}, {"answer", AnswerName(answer)}});
    // The panel can outlive this prompt, so life is tested before any member is touched. None
    // leaves both copies unset, and a later request can ask again.
    if (life.expired() || answer == ReviewAnswer::None) return;
    answer_ = answer;
    if (!engine::Storage::Prefs().SetInt(kAnswerKey, static_cast<int32_t>(answer)))
      engine::Log::Warning("Review prompt: the answer could not be stored; it is kept for this launch");
  });
}

}  // namespace zanshin
