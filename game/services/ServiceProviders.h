#pragma once
// The one place the platform services' providers are chosen, at start-up, from
// ServiceOptions: with failToStart each provider fails to start (on a later frame, as
// a platform's would) and answers nothing after; otherwise the desktop's own
// providers, the video with no fill when the ads are switched off and the
// leaderboards for the chosen profile.
#include <memory>

#include "game/services/LocalAdService.h"
#include "game/services/LocalGameServices.h"
#include "game/services/LocalReviewPrompt.h"

namespace zanshin {

std::unique_ptr<AdService> MakeAdService(LocalAdService::VideoBuilder buildVideo);
std::unique_ptr<ReviewPrompt> MakeReviewPrompt(LocalReviewPrompt::PanelBuilder buildPanel);
std::unique_ptr<GameServices> MakeGameServices();

}  // namespace zanshin
