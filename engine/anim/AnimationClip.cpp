/*
 * Maps a state's running time to clip-local time and looks up the keys around it by binary search,
 * which needs tracks sorted by time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::SampleTime(double stateTime) const {
  if (stateTime <= 0.0 || length <= 0.0f) return 0.0f;
  if (!loop) return static_cast<float>(std::min<double>(stateTime, length));
  // With length 2, time 5 shows 1, and time 2 already shows the start again.
  return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
}

const std::string* AnimationClip::FrameAt(float t) const {
  if (sprite.empty()) return nullptr;
  // Last key at or before t; before the first key the first frame shows.
  auto it = std::upper_bound(sprite.begin(), sprite.end(), t, [](float v, const SpriteKey& k) { return v < k.time; });
  if (it == sprite.begin()) return &sprite.front().frame;
  return &std::prev(it)->frame;
}

float AnimationClip::ValueAt(const std::vector<FloatKey>& keys, float t) {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The early returns leave t strictly between the end keys, so hi has a predecessor and exists.
  // Keys (0, 10) and (2, 20) at 0.5 give 12.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const FloatKey& k) { return v < k.time; });
  auto lo = std::prev(hi);
  const float span = hi->time - lo->time;
  if (span <= 0.0f) return hi->value;
  const float f = (t - lo->time) / span;
  return lo->value + (hi->value - lo->value) * f;
}

}  // namespace engine
