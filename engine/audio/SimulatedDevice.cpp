/*
 * Imitates a playback device by bookkeeping alone: Start, Pause, Resume and Stop change a voice's
 * state, and only Advance moves its offset. Ids are handed out up to a fixed limit and stay valid,
 * since voices are never removed. GetVoices exposes what is attached.
 */
#include "engine/audio/SimulatedDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A negative limit counts as 0, and then CreateVoice refuses every request.
SimulatedDevice::SimulatedDevice(int maxVoices) : maxVoices_(std::max(0, maxVoices)) {}

SimulatedDevice::Voice* SimulatedDevice::Find(VoiceId voice) {
  if (voice == 0 || voice > voices_.size()) return nullptr;
  return &voices_[voice - 1];
}

const SimulatedDevice::Voice* SimulatedDevice::Find(VoiceId voice) const {
  if (voice == 0 || voice > voices_.size()) return nullptr;
  return &voices_[voice - 1];
}

std::vector<SimulatedDevice::VoiceView> SimulatedDevice::GetVoices() const {
  std::vector<VoiceView> out;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    // A voice that ran out still has its clip and is listed as Stopped; it leaves the list after
    // Stop.
    if (!v.clip) continue;
    out.push_back({static_cast<VoiceId>(i + 1), v.clip->GetName(), v.state, v.settings, v.offset});
  }
  return out;
}

VoiceId SimulatedDevice::CreateVoice() {
  if (static_cast<int>(voices_.size()) >= maxVoices_) return 0;
  voices_.emplace_back();
  return static_cast<VoiceId>(voices_.size());
}

void SimulatedDevice::Apply(VoiceId voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

void SimulatedDevice::Start(VoiceId voice, const AudioClipPtr& clip) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = clip;
  v->offset = 0;
  // A null or empty clip never plays, which also keeps a zero length out of the fmod in Advance.
  v->state = clip && clip->GetSampleFrames() > 0 ? VoiceState::Playing : VoiceState::Stopped;
}

void SimulatedDevice::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->clip.reset();
    v->state = VoiceState::Stopped;
    v->offset = 0;
  }
}

void SimulatedDevice::Pause(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void SimulatedDevice::Resume(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

VoiceState SimulatedDevice::GetState(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->state : VoiceState::Stopped;
}

float SimulatedDevice::GetOffset(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? static_cast<float>(v->offset) : 0.0f;
}

void SimulatedDevice::SetOffset(VoiceId voice, float seconds) {
  if (Voice* v = Find(voice); v && v->clip) v->offset = std::clamp<double>(seconds, 0.0, v->clip->GetLength());
}

void SimulatedDevice::SetListener(float gain, glm::vec3 position) {
  listenerGain_ = gain;
  listenerPosition_ = position;
}

void SimulatedDevice::Advance(float unscaledDt) {
  if (unscaledDt <= 0) return;
  for (Voice& v : voices_) {
    if (v.state != VoiceState::Playing || !v.clip) continue;
    // With a 2 second clip at pitch 2, a step of 0.1 moves the offset from 1.9 to 2.1. A looping
    // voice wraps to 0.1, keeping the overshoot; any other voice stops and reads 0.
    const double length = static_cast<double>(v.clip->GetSampleFrames()) / v.clip->GetFrequency();
    v.offset += static_cast<double>(unscaledDt) * v.settings.pitch;
    if (v.offset < length) continue;
    if (v.settings.loop) {
      v.offset = std::fmod(v.offset, length);
    } else {
      v.offset = 0;
      v.state = VoiceState::Stopped;
    }
  }
}

}  // namespace engine
