/*
 * Plays clips through OpenAL, with voice ids that map by index onto a growing list of AL sources.
 * Start looks up or uploads the clip's buffer, attaches it to the source and keeps the clip
 * referenced until Stop or the next Start. Buffers are shared between voices through a map keyed
 * by clip id and live until ForgetClip or the destructor. A voice is never removed from the list,
 * so an id stays valid as long as the device does.
 */
#include "engine/audio/OpenAlDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace engine {

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no output device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Both failures share one exit: the context may or may not exist at this point, and it has to go
  // before the device it was made on.
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "no context could be made on the output device";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  name_ = name ? name : "OpenAL";
  // Positioned sounds fade with distance between their min and max distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlDevice::~OpenAlDevice() {
  // OpenAL refuses to delete a buffer that is still attached to a source, so every source is
  // stopped, detached and deleted before the buffers go.
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  buffers_.clear();
  // The context is made non-current first, then destroyed, and the device is closed last because
  // the context belongs to it.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

OpenAlDevice::Voice* OpenAlDevice::Find(VoiceId voice) {
  // Id 0 means no voice. With three voices the valid ids are 1 to 3, and id 3 reads index 2.
  if (voice == 0 || voice > voices_.size()) return nullptr;
  return &voices_[voice - 1];
}

const OpenAlDevice::Voice* OpenAlDevice::Find(VoiceId voice) const {
  if (voice == 0 || voice > voices_.size()) return nullptr;
  return &voices_[voice - 1];
}

VoiceId OpenAlDevice::CreateVoice() {
  if (outOfVoices_) return 0;
  // Clears any error left by earlier calls, so the check below sees only what alGenSources
  // reports.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    // The library's source limit is fixed for the device: stop asking.
    outOfVoices_ = true;
    return 0;
  }
  voices_.push_back({source, nullptr});
  return static_cast<VoiceId>(voices_.size());
}

void OpenAlDevice::Apply(VoiceId voice, const VoiceSettings& s) {
  const Voice* v = Find(voice);
  if (!v) return;
  alSourcef(v->source, AL_GAIN, std::max(0.0f, s.gain));
  alSourcef(v->source, AL_PITCH, std::max(0.0f, s.pitch));
  alSourcei(v->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  if (s.spatial) {
    alSourcei(v->source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v->source, AL_POSITION, s.position.x, s.position.y, s.position.z);
  } else {
    // At the listener: no panning, no attenuation.
    alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v->source, AL_POSITION, 0, 0, 0);
  }
  // The maximum distance is never set below the minimum: a range of 5 to 2 is applied as 5 to 5.
  const float minDistance = std::max(0.0f, s.minDistance);
  alSourcef(v->source, AL_REFERENCE_DISTANCE, minDistance);
  alSourcef(v->source, AL_MAX_DISTANCE, std::max(minDistance, s.maxDistance));
}

unsigned OpenAlDevice::BufferFor(const AudioClip& clip) {
  // A clip that has been uploaded once is reused by every later start, on whichever voice.
  if (auto it = buffers_.find(clip.GetId()); it != buffers_.end()) return it->second;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip.GetSamples();
  alBufferData(buffer, clip.GetChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip.GetFrequency());
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    Log::Warning("Audio clip '" + clip.GetName() + "' could not be uploaded (OpenAL error " + std::to_string(err) +
                 ")");
    // A failed upload is not stored in the map, so the next start of the clip tries again.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.GetId(), buffer);
  return buffer;
}

void OpenAlDevice::Start(VoiceId voice, const AudioClipPtr& clip) {
  Voice* v = Find(voice);
  if (!v) return;
  // A source must not be playing when its buffer changes, hence stop, detach, attach. An empty
  // clip or a failed upload returns after the detach and leaves the voice stopped with no clip.
  alSourceStop(v->source);
  alSourcei(v->source, AL_BUFFER, 0);
  v->clip.reset();
  if (!clip || clip->GetSampleFrames() == 0) return;
  const unsigned buffer = BufferFor(*clip);
  if (buffer == 0) return;
  alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
  v->clip = clip;
  alSourcePlay(v->source);
}

void OpenAlDevice::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  alSourceStop(v->source);
  alSourcei(v->source, AL_BUFFER, 0);
  AudioClipPtr clip = std::move(v->clip);  // released last: it may free its buffer
}

void OpenAlDevice::Pause(VoiceId voice) {
  if (const Voice* v = Find(voice); v && GetState(voice) == VoiceState::Playing) alSourcePause(v->source);
}

void OpenAlDevice::Resume(VoiceId voice) {
  // The Paused check matters: alSourcePlay on a source that is already playing rewinds it, and on
  // a stopped one it would start the sound again.
  if (const Voice* v = Find(voice); v && GetState(voice) == VoiceState::Paused) alSourcePlay(v->source);
}

VoiceState OpenAlDevice::GetState(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return VoiceState::Stopped;
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  return VoiceState::Stopped;
}

float OpenAlDevice::GetOffset(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  ALfloat seconds = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlDevice::SetOffset(VoiceId voice, float seconds) {
  const Voice* v = Find(voice);
  if (!v || !v->clip) return;
  // For a 3 second clip, a request for 5 becomes 3 and a request for -1 becomes 0.
  alSourcef(v->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, v->clip->GetLength()));
  alGetError();  // an offset at the very end is refused; the voice just keeps its place
}

void OpenAlDevice::SetListener(float gain, glm::vec3 position) {
  alListenerf(AL_GAIN, std::max(0.0f, gain));
  alListener3f(AL_POSITION, position.x, position.y, position.z);
}

void OpenAlDevice::ForgetClip(std::uint64_t clipId) {
  // An id that was never uploaded is ignored. The buffer must already be detached from every
  // source, or OpenAL keeps it.
  auto it = buffers_.find(clipId);
  if (it == buffers_.end()) return;
  alDeleteBuffers(1, &it->second);
  buffers_.erase(it);
}

}  // namespace engine
