#pragma once
// A playback source: one clip of its own plus any number of overlapping
// one-shots. Hardware voices are borrowed from the device only while something
// plays, so thousands of idle sources cost nothing. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource {
 public:
  static constexpr int kHighestPriority = 0;
  static constexpr int kLowestPriority = 256;
  static constexpr int kDefaultPriority = 128;
  static constexpr float kMaxPitch = 10;

  AudioSource();
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // A different clip stops the source's own clip (one-shots carry on).
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& GetClip() const { return clip_; }

  void SetVolume(float volume);  // clamped to [0, 1]
  float GetVolume() const { return volume_; }
  void SetPitch(float pitch);  // clamped to [0, kMaxPitch]
  float GetPitch() const { return pitch_; }
  void SetLoop(bool loop);
  bool GetLoop() const { return loop_; }
  // 0 is the most important; when the device runs out of voices, the least
  // important voice gives way to a strictly more important one.
  void SetPriority(int priority);  // clamped to [0, 256]
  int GetPriority() const { return priority_; }
  // Silences without stopping: time runs on.
  void SetMute(bool mute);
  bool GetMute() const { return mute_; }

  // Positioned playback; a source that is not spatial is heard at the listener.
  void SetSpatial(bool spatial);
  bool GetSpatial() const { return spatial_; }
  void SetPosition(glm::vec3 position);
  glm::vec3 GetPosition() const { return position_; }
  void SetDistanceRange(float minDistance, float maxDistance);
  float GetMinDistance() const { return minDistance_; }
  float GetMaxDistance() const { return maxDistance_; }

  // Plays the source's clip from the beginning, restarting it if it plays and
  // lifting a pause.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and every one-shot where they are; IsPlaying reads false
  // until UnPause (or Play).
  void Pause();
  void UnPause();
  bool IsPaused() const { return paused_; }
  // Plays `clip` once beside whatever plays, at volume x volumeScale, without
  // touching the source's own clip. Several may overlap.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  // True while the source's clip or any of its one-shots plays (also while
  // Audio::PauseAll holds them).
  bool IsPlaying() const;

  // Seconds into the source's own clip; 0 when it does not play.
  float GetTime() const;
  void SetTime(float seconds);

 private:
  friend class Audio;

  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    float volumeScale = 1;
    bool main = false;
    std::uint64_t serial = 0;  // start order: the oldest gives way first
  };

  void StartMain(bool notify);
  void StartVoice(Voice voice);
  VoiceSettings SettingsFor(const Voice& voice) const;
  void ApplySettings();
  const Voice* MainVoice() const;
  void RemoveMainVoice();
  void ReleaseAll();
  void ReleaseFinished();

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  int priority_ = kDefaultPriority;
  bool mute_ = false;
  bool spatial_ = false;
  glm::vec3 position_{0.0f};
  float minDistance_ = 1;
  float maxDistance_ = 500;
  bool paused_ = false;
  std::vector<Voice> voices_;
};

}  // namespace engine
