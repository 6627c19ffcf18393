/*
 * Plays a timed sequence whose whole picture follows from elapsed. Play resets the clock, Update
 * advances it up to length, and Pose sets shots, slides, flipbooks and countdown from it. Each
 * ending passes through Close, which tells the caller whether the video was watched.
 */
#include "game/services/RewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/Show.h"

namespace zanshin {

void RewardedVideo::Play(std::function<void(bool)> closed) {
  closed_ = std::move(closed);
  elapsed = 0.0f;
  isPlaying = true;
  Show(screen, true);
  if (auto* tag = tagText.get()) tag->text = testMode ? "REWARDED VIDEO (TEST)" : "REWARDED VIDEO";
  engine::Trace::Emit("video", {{"event", "play"}, {"length", length}, {"testMode", testMode}});
  Pose();
}

void RewardedVideo::Update() {
  if (!isPlaying || appPaused_) return;
  static const engine::Key kBack = engine::Input::KeyFromName("escape");
  if (engine::Input::GetKeyDown(kBack)) {
    CloseEarly();
    return;
  }
  // Real seconds: the video runs at its own pace whatever the game's time scale.
  elapsed = std::min(length, elapsed + engine::Time::unscaledDeltaTime());
  Pose();
}

void RewardedVideo::Pose() {
  // A shot normally vanishes at its end, but one reaching to length stays once the video is over,
  // so the screen is not left empty behind the close button.
  for (const Shot& s : shots) Show(s.root, elapsed >= s.start && (elapsed < s.end || (isOver() && s.end >= length)));
  for (const Slide& s : slides) {
    engine::SceneObject* o = s.object.get();
    if (!o) continue;
    // The minimum span keeps a slide with equal start and end from dividing by zero; it jumps
    // almost at once.
    const float span = std::max(1e-3f, s.end - s.start);
    const float u = std::clamp((elapsed - s.start) / span, 0.0f, 1.0f);
    // Smoothstep, slow at both ends: a slide from 2 to 6 seconds has u = 0.25 at 3 seconds and has
    // covered about 0.16 of its way.
    const float eased = u * u * (3.0f - 2.0f * u);
    const glm::vec2 p = s.from + (s.to - s.from) * eased;
    o->transform.localPosition = {p.x, p.y, o->transform.localPosition.z};
  }
  for (const Flipbook& f : flipbooks) {
    engine::Image* img = f.image.get();
    if (!img || f.frames.empty()) continue;
    // Frames loop: at 10 per second with 5 frames, 1.25 seconds gives 12, then frame 2.
    const auto frame = static_cast<size_t>(elapsed * f.framesPerSecond) % f.frames.size();
    img->sprite = f.frames[frame];
  }
  // Rounded up, so 0.8 seconds left still reads 1.
  if (auto* t = countdownText.get()) t->text = std::to_string(static_cast<int>(std::ceil(length - elapsed)));
  if (auto* fill = progressFill.get()) fill->fillAmount = length > 0.0f ? elapsed / length : 1.0f;
  Show(countdown, !isOver());
  Show(closeButton, isOver());
}

void RewardedVideo::CloseButton() {
  if (isPlaying && isOver()) Close(true);
}

void RewardedVideo::CloseEarly() {
  if (isPlaying) Close(isOver());
}

void RewardedVideo::OnDisable() {
  // Taken off screen with its scene: the viewer never saw the end.
  if (isPlaying) Close(false);
}

void RewardedVideo::OnDestroy() {
  if (isPlaying) Close(false);
}

void RewardedVideo::Close(bool watched) {
  // Cleared before the screen is hidden, so an OnDisable set off by hiding it cannot close the
  // video a second time.
  isPlaying = false;
  engine::Trace::Emit("video", {{"event", "closed"}, {"watched", watched}, {"elapsed", elapsed}});
  Show(screen, false);
  // The listener may start the next video from inside its call.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(watched);
}

void RewardedVideo::WriteState(nlohmann::json& out) const {
  out = {{"isPlaying", isPlaying},
         {"elapsed", elapsed},
         {"length", length},
         {"closeButton", closeButton && closeButton->activeSelf()}};
}

}  // namespace zanshin
