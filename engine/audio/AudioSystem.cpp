/*
 * Hands the frame's unscaled time to the audio service at EndFrame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::EndFrame() { Audio::Update(Time::unscaledDeltaTime()); }

}  // namespace engine
