#include "game/audio/SoundBank.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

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
  const std::optional<json> read = LoadJsonFile(bankFile.string(), "Sound bank");
  if (!read) return out;
  const json& bank = *read;
  if (!bank.is_object() || !bank.contains("sounds") || !bank["sounds"].is_array()) {
    engine::Log::Warning("Sound bank: cannot read " + bankFile.string() + " (no \"sounds\" list)");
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
    auto field = [&entry](const char* name) { return entry.contains(name) ? &entry[name] : nullptr; };
    s.volume = RangedFloat(field("volume"), s.name + ".volume", 1.0f, 0.0, 1.0);
    s.pitch = RangedFloat(field("pitch"), s.name + ".pitch", 1.0f, 0.01, 10.0);
    s.loop = Field<bool>(entry, "loop", false);
    s.priority = RangedInt(field("priority"), s.name + ".priority", engine::AudioSource::kDefaultPriority, 0, 256);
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
