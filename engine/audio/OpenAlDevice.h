#pragma once
// The real device: OpenAL Soft's default output. Voices are AL sources, created
// on demand up to the library's limit; each clip becomes one AL buffer the first
// time it plays.
#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlDevice final : public AudioDevice {
 public:
  // Opens the default output; null (with the reason in `error`) when there is
  // no device or no context can be made.
  static std::unique_ptr<OpenAlDevice> Open(std::string& error);
  ~OpenAlDevice() override;

  std::string_view GetName() const override { return name_; }
  bool IsSimulated() const override { return false; }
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
  void Advance(float) override {}
  void ForgetClip(std::uint64_t clipId) override;

 private:
  OpenAlDevice(ALCdevice_struct* device, ALCcontext_struct* context);
  unsigned BufferFor(const AudioClip& clip);

  struct Voice {
    unsigned source = 0;
    AudioClipPtr clip;  // keeps the buffer's clip alive while attached
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  std::string name_;
  std::vector<Voice> voices_;  // id = index + 1
  std::map<std::uint64_t, unsigned> buffers_;
  bool outOfVoices_ = false;
};

}  // namespace engine
