#pragma once
// The one place the video-ad and review-prompt providers are chosen, at start-up, from
// ServiceOptions: with failToStart each provider fails to start (on a later frame, as
// a platform's would) and answers nothing after; otherwise the desktop's own
// providers, the video with no fill when the ads are switched off.
#include <memory>

#include "game/services/LocalAdService.h"
#include "game/services/LocalReviewPrompt.h"

namespace zanshin {

std::unique_ptr<AdService> MakeAdService(LocalAdService::VideoBuilder buildVideo);
std::unique_ptr<ReviewPrompt> MakeReviewPrompt(LocalReviewPrompt::PanelBuilder buildPanel);

}  // namespace zanshin
