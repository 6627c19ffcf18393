#pragma once
// What a sound device offers the engine: a limited set of hardware voices that
// each play one clip, and a listener. AudioSource and Audio build pooling,
// one-shots, priorities and pause-all on top, so every device behaves alike.
#include "engine/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

using VoiceId = std::uint32_t;  // 0 is "no voice"

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;  // false: heard at the listener, whatever the position
  glm::vec3 position{0.0f};
  float minDistance = 1;    // full volume up to here
  float maxDistance = 500;  // no further attenuation beyond
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::string_view GetName() const = 0;
  virtual bool IsSimulated() const = 0;

  // A new hardware voice, or 0 when the device has no more.
  virtual VoiceId CreateVoice() = 0;
  virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
  // Attaches the clip and plays it from its beginning.
  virtual void Start(VoiceId voice, const AudioClipPtr& clip) = 0;
  // Stops and detaches the clip, so the voice can be reused.
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  // Continues a paused voice; a stopped voice stays stopped.
  virtual void Resume(VoiceId voice) = 0;
  virtual VoiceState GetState(VoiceId voice) const = 0;
  // Seconds into the attached clip.
  virtual float GetOffset(VoiceId voice) const = 0;
  virtual void SetOffset(VoiceId voice, float seconds) = 0;

  virtual void SetListener(float gain, glm::vec3 position) = 0;
  // Called once per frame with the unscaled frame time.
  virtual void Advance(float unscaledDt) = 0;
  // The clip is gone: drop whatever the device made from it.
  virtual void ForgetClip(std::uint64_t clipId) = 0;
};

}  // namespace engine
