#pragma once
// A clip: a length in seconds, keyed tracks and events. Shared, read-only data; the
// Animator samples it and hands the values to whatever the object bound.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The argument a clip event carries to the operation it names. Unset members keep
// their zero values.
struct AnimationEventArg {
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string name;   // the operation to call
  AnimationEventArg arg;
};

struct SpriteKey {
  float time = 0.0f;
  std::string frame;
};

struct FloatKey {
  float time = 0.0f;
  float value = 0.0f;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = false;
  // Keys sorted by time; a key holds until the next one (the frames of a sprite
  // animation).
  std::vector<SpriteKey> sprite;
  // Property name -> keys sorted by time, interpolated linearly and held past the ends.
  std::map<std::string, std::vector<FloatKey>> floats;
  // Sorted by time; events at the same time keep their written order.
  std::vector<AnimationEvent> events;

  // The clip-local time that `stateTime` (seconds since the state began) shows:
  // wrapped for a looping clip, held at the end otherwise.
  float SampleTime(double stateTime) const;
  // The frame at clip-local `t`; nullptr when the clip has no sprite track.
  const std::string* FrameAt(float t) const;
  // The value of a float track at clip-local `t`.
  static float ValueAt(const std::vector<FloatKey>& keys, float t);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
