#pragma once
// A silent device for headless runs and tests. A voice plays for its clip's
// length divided by its pitch, counted only in the unscaled time handed to
// Advance; looping voices play until stopped; paused voices do not advance.
#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine {

class SimulatedDevice final : public AudioDevice {
 public:
  explicit SimulatedDevice(int maxVoices = 256);

  // A voice with a clip attached, as the device sees it.
  struct VoiceView {
    VoiceId id = 0;
    std::string clip;
    VoiceState state = VoiceState::Stopped;
    VoiceSettings settings;
    double offset = 0;
  };
  std::vector<VoiceView> GetVoices() const;
  float GetListenerGain() const { return listenerGain_; }
  glm::vec3 GetListenerPosition() const { return listenerPosition_; }
  int GetCreatedVoiceCount() const { return static_cast<int>(voices_.size()); }

  std::string_view GetName() const override { return "simulated"; }
  bool IsSimulated() const override { return true; }
  VoiceId CreateVoice() override;
  void Apply(VoiceId voice, const VoiceSettings& settings) override;
  void Start(VoiceId voice, const AudioClipPtr& clip) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  VoiceState GetState(VoiceId voice) const override;
  float GetOffset(VoiceId voice) const override;
  void SetOffset(VoiceId voice, float seconds) override;
  void SetListener(float gain, glm::vec3 position) override;
  void Advance(float unscaledDt) override;
  void ForgetClip(std::uint64_t) override {}

 private:
  struct Voice {
    AudioClipPtr clip;
    VoiceSettings settings;
    VoiceState state = VoiceState::Stopped;
    double offset = 0;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  int maxVoices_;
  std::vector<Voice> voices_;  // id = index + 1
  float listenerGain_ = 1;
  glm::vec3 listenerPosition_{0.0f};
};

}  // namespace engine
