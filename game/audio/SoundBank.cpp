#include "game/audio/SoundBank.h"

#include <SDL.h>

#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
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

// An entry's name when it can name a clip file.
std::string UsableName(const json& entry) {
  auto it = entry.find("name");
  if (it == entry.end() || !it->is_string()) return {};
  std::string name = it->get<std::string>();
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return {};
  return name;
}

using DecodedClips = std::vector<SoundBankLoad::Clip>;

std::vector<Sound> ReadSoundBank(const fs::path& bankFile, const fs::path& wavDir, DecodedClips* decoded) {
  std::vector<Sound> out;
  const std::optional<json> read = LoadJsonFile(bankFile.string(), "Sound bank");
  if (!read) return out;
  const json& bank = *read;
  if (!bank.is_object() || !bank.contains("sounds") || !bank["sounds"].is_array()) {
    engine::Log::Warning("Sound bank: cannot read " + bankFile.string() + " (no \"sounds\" list)");
    return out;
  }
  const json& list = bank["sounds"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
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
    if (decoded && i < decoded->size() && (*decoded)[i].name == s.name) {
      SoundBankLoad::Clip& ahead = (*decoded)[i];
      if (!ahead.clip) engine::Log::Warning(ahead.warning);
      s.clip = std::move(ahead.clip);
    } else {
      s.clip = engine::AudioClip::LoadWav(wavDir / (s.name + ".wav"));
    }
    out.push_back(std::move(s));
  }
  return out;
}

fs::path GameSoundDir() { return fs::path(BuildAssetRoot()) / "sounds"; }

// The game's load, started at start-up. Never destroyed (its clips must not outlive the
// audio service during static destruction); at exit it only waits for its threads.
struct PendingBank {
  SoundBankLoad* load = nullptr;
  ~PendingBank() {
    if (load) load->Wait();
  }
};
PendingBank& Pending() {
  static PendingBank pending;
  return pending;
}
}  // namespace

std::vector<Sound> LoadSoundBank(const fs::path& bankFile, const fs::path& wavDir) {
  return ReadSoundBank(bankFile, wavDir, nullptr);
}

// The clips to decode, listed before any thread starts; each thread takes the next
// one not yet taken, so the finishing caller never waits for a worker that has not run.
struct SoundBankLoad::Work {
  fs::path wavDir;
  DecodedClips clips;
  std::atomic<std::size_t> next{0};
  void Run() {
    for (std::size_t i = next++; i < clips.size(); i = next++)
      if (!clips[i].name.empty())
        clips[i].clip = engine::AudioClip::ReadWav(wavDir / (clips[i].name + ".wav"), clips[i].warning);
  }
};

SoundBankLoad::SoundBankLoad(fs::path bankFile, fs::path wavDir)
    : bankFile_(std::move(bankFile)), wavDir_(std::move(wavDir)) {
  constexpr int kHelpers = 3;
  // Nothing is logged here: an unreadable bank lists nothing, and Finish says why.
  std::string why;
  const std::optional<json> bank = ReadJsonFile(bankFile_.string(), why);
  if (!bank || !bank->is_object() || !bank->contains("sounds") || !(*bank)["sounds"].is_array()) return;
  const json& list = (*bank)["sounds"];
  work_ = std::make_shared<Work>();
  work_->wavDir = wavDir_;
  work_->clips.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].is_object()) work_->clips[i].name = UsableName(list[i]);
  try {
    for (int k = 0; k < kHelpers && engine::kThreadsAvailable; ++k)
      helpers_.push_back(std::async(std::launch::async, [w = work_] {
        w->Run();
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread it did not start leaves behind
      }));
  } catch (const std::system_error&) {
    // Fewer threads to spare: Finish decodes the rest.
  }
}

SoundBankLoad::~SoundBankLoad() { Wait(); }

void SoundBankLoad::Wait() const {
  for (const auto& h : helpers_) h.wait();
}

std::vector<Sound> SoundBankLoad::Finish() {
  if (!work_) return LoadSoundBank(bankFile_, wavDir_);
  work_->Run();
  for (auto& h : helpers_) h.get();
  helpers_.clear();
  DecodedClips decoded = std::move(work_->clips);
  work_.reset();
  return ReadSoundBank(bankFile_, wavDir_, &decoded);
}

void StartLoadingGameSoundBank() {
  PendingBank& pending = Pending();
  if (pending.load) return;
  const fs::path dir = GameSoundDir();
  pending.load = new SoundBankLoad(dir / "bank.json", dir);
}

const std::vector<Sound>& GameSoundBank() {
  // Kept for the whole process (never destroyed): clips must not outlive the
  // audio service during static destruction.
  static const std::vector<Sound>* bank = [] {
    if (SoundBankLoad* ahead = Pending().load) return new std::vector<Sound>(ahead->Finish());
    const fs::path dir = GameSoundDir();
    return new std::vector<Sound>(LoadSoundBank(dir / "bank.json", dir));
  }();
  return *bank;
}

}  // namespace zanshin
