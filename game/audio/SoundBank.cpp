#include "game/audio/SoundBank.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/util/Assets.h"

namespace zanshin {

namespace fs = std::filesystem;
using nlohmann::json;

const char* SoundPrefKey(SoundPrefs pref) {
  switch (pref) {
    case SoundPrefs::SfxVolume: return "SfxVolume";
    case SoundPrefs::MusicVolume: return "MusicVolume";
    case SoundPrefs::VoiceVolume: return "VoiceVolume";
    case SoundPrefs::Null: break;
  }
  return "Null";
}

Sound::SoundType SoundTypeFromName(const std::string& name) {
  if (name == "SFX") return Sound::SoundType::SFX;
  if (name == "VOICE") return Sound::SoundType::VOICE;
  if (name == "MUSIC") return Sound::SoundType::MUSIC;
  return Sound::SoundType::Null;
}

namespace {
template <class T>
T Field(const json& entry, const char* key, T fallback) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const json::exception&) {
    engine::Log::Warning(std::string("Sound bank: '") + key + "' has the wrong type");
    return fallback;
  }
}
}  // namespace

std::vector<Sound> LoadSoundBank(const fs::path& bankFile, const fs::path& wavDir) {
  std::vector<Sound> out;
  std::ifstream in(bankFile);
  json bank = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!in || bank.is_discarded() || !bank.is_object() || !bank.contains("sounds") || !bank["sounds"].is_array()) {
    engine::Log::Warning("Sound bank: cannot read " + bankFile.string());
    return out;
  }
  for (const json& entry : bank["sounds"]) {
    if (!entry.is_object()) continue;
    Sound s;
    s.name = Field<std::string>(entry, "name", "");
    if (s.name.empty() || s.name.find('/') != std::string::npos || s.name.find('\\') != std::string::npos) {
      engine::Log::Warning("Sound bank: an entry without a usable name is skipped");
      continue;
    }
    s.soundType = SoundTypeFromName(Field<std::string>(entry, "type", ""));
    s.volume = Field<float>(entry, "volume", 1.0f);
    s.pitch = Field<float>(entry, "pitch", 1.0f);
    s.loop = Field<bool>(entry, "loop", false);
    s.priority = Field<int32_t>(entry, "priority", engine::AudioSource::kDefaultPriority);
    s.clip = engine::AudioClip::LoadWav(wavDir / (s.name + ".wav"));
    out.push_back(std::move(s));
  }
  return out;
}

const std::vector<Sound>& GameSoundBank() {
  // Kept for the whole process (never destroyed): clips must not outlive the
  // audio service during static destruction.
  static const std::vector<Sound>* bank = [] {
    const fs::path dir = fs::path(BuildAssetRoot()) / "sounds";
    return new std::vector<Sound>(LoadSoundBank(dir / "bank.json", dir));
  }();
  return *bank;
}

}  // namespace zanshin
