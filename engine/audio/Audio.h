#pragma once
// The process-wide sound service: owns the device, lends voices to sources,
// and plays the listener's part (master volume, pause-all, position).
// Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioOp { Play, Stop, OneShot, ClipAtPoint };

struct AudioEvent {
  AudioOp op;
  std::string_view clip;  // empty when the source has no clip
  float pitch;
};
using AudioObserver = std::function<void(const AudioEvent&)>;

class Audio {
 public:
  enum class Mode {
    Real,       // OpenAL's default output; the simulated device if there is none
    Simulated,  // silent and advanced only by Update
  };

  // Replaces any device already running.
  static void Init(Mode mode);
  static void Init(std::unique_ptr<AudioDevice> device);
  // Stops everything and closes the device; settings return to their defaults.
  // Sources stay usable and simply play nothing until the next Init.
  static void Shutdown();
  static bool IsInitialized();
  static AudioDevice* GetDevice();

  // Once per frame, with the unscaled frame time.
  static void Update(float unscaledDt);

  static void SetMasterVolume(float volume);  // clamped to [0, 1]
  static float GetMasterVolume();
  // Holds (true) or continues (false) every sound; sources keep reading as
  // playing, and sounds started meanwhile wait too.
  static void PauseAll(bool paused);
  static bool IsPausedAll();
  static void SetListenerPosition(glm::vec3 position);
  static glm::vec3 GetListenerPosition();

  // Plays `clip` once at `position` from a temporary source that frees itself
  // when the clip ends.
  static void PlayClipAtPoint(AudioClipPtr clip, glm::vec3 position, float volume = 1);

  // Told of every Play, Stop, PlayOneShot and PlayClipAtPoint (the trace).
  static void SetObserver(AudioObserver observer);

  // Every live source, in creation order (a copy: stopping one changes nothing here).
  static std::vector<AudioSource*> Sources();

  static int GetTemporarySourceCount();
  static int GetActiveVoiceCount();  // voices lent to sources right now

 private:
  friend class AudioSource;
  friend class AudioClip;

  static void Notify(AudioOp op, const AudioClipPtr& clip, float pitch);
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  static VoiceId AcquireVoice(const AudioSource& requester, const AudioClip& clip);
  static void ReleaseVoice(VoiceId voice);
  static std::uint64_t NextSerial();
  static void OnClipDestroyed(std::uint64_t clipId);
};

}  // namespace engine
