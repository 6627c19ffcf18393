#pragma once
// The desktop providers' own screens, built in the current scene when first needed:
// the rewarded video's full-screen sequence and the review question's panel.
namespace zanshin {

class RewardedVideo;
class ReviewPanel;

RewardedVideo* BuildRewardedVideo();
ReviewPanel* BuildReviewPanel();

}  // namespace zanshin
