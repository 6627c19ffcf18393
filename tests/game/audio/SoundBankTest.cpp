// Every sound name the game can ask for is in the bank, with a clip the build made.
// (That no two names sound alike is checked by the synthesiser's own bank test,
// which hashes every rendered sound.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/audio/SoundBank.h"
#include "game/audio/SoundManager.h"
#include "game/util/Assets.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace zanshin {
namespace {

namespace fs = std::filesystem;

std::set<std::string> BankNames() {
  std::set<std::string> names;
  for (const Sound& s : GameSoundBank()) names.insert(s.name);
  return names;
}

// The names the game plays: fixed names, and stems with the numbers written after them.
struct Stem {
  const char* stem;
  int first, last;
};
const char* const kNames[] = {
    "ambient",      "jumpVoice",  "slideVoice",     "sprintStart",   "sprintStop",      "sprinting",
    "slide",        "smoke2",     "bodyLand",       "grassLand",     "grassStep6",      "awfulHit",
    "goodHit",      "perfectHit", "slowMoStart",    "slowMoEnd",     "streakDown",      "disgraceful",
    "citizenDeath", "streakUp",   "timerCountdown", "timeOver",      "deathEffect1",    "deathEffect2",
    "break",        "breakPause", "pause",          "soundOff",      "resurrectButton", "resumeQuit",
    "spawnerStart", "dodged",     "saved",          "perfectImpact", "deathWarning",    "buttonClick",
    "backButton",   "homeButton", "tapToStart",     "expand",        "error",           "purchased",
    "equip",        "unequip",    "resultsScreen",  "close",         "menuSwipe",       "menuSwipeLeft",
    "menuMusic",    "fire",       "sliderDown",     "sliderUp",      "shatter"};
const Stem kStems[] = {{"attack", 1, 5},       {"attackVoice", 1, 5}, {"smokeVoice", 1, 2},     {"grassStep", 1, 6},
                       {"perfectVoice", 1, 4}, {"missHit", 1, 2},     {"bloodExplosion", 1, 2}, {"goreSlash", 1, 2},
                       {"swordSlash", 1, 4},   {"soundOn", 1, 10},    {"perfectSlash", 1, 4},   {"deathVoice", 1, 3}};

TEST(GameSoundBankTest, EveryNameTheGameUsesIsInTheBankWithAClip) {
  const std::set<std::string> bank = BankNames();
  ASSERT_FALSE(bank.empty()) << "no bank under the build's assets; build the 'sounds' target";
  for (const char* n : kNames) EXPECT_TRUE(bank.count(n)) << n;
  for (const Stem& s : kStems)
    for (int i = s.first; i <= s.last; ++i) EXPECT_TRUE(bank.count(s.stem + std::to_string(i))) << s.stem << i;
  for (const Sound& s : GameSoundBank()) {
    EXPECT_NE(s.clip, nullptr) << s.name << " has no clip";
    EXPECT_NE(s.soundType, Sound::SoundType::Null) << s.name;
  }
}

// Reads the game's own sources: every literal handed to a play or stop call must be
// a bank name, and every literal stem followed by a number must exist with 1.
TEST(GameSoundBankTest, EveryNameInTheGamesSourcesIsInTheBank) {
  const std::set<std::string> bank = BankNames();
  ASSERT_FALSE(bank.empty());
  const std::regex literal(R"re(\b(?:Play|Stop|PlayOneShot|PlaySound|StopSound)\s*\(\s*"([^"]*)"\s*([,)+]))re");
  int found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ZANSHIN_GAME_SOURCES)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    for (std::sregex_iterator it(body.begin(), body.end(), literal), end; it != end; ++it) {
      const std::string name = (*it)[1];
      const bool stem = (*it)[2] == "+";
      ++found;
      if (stem)
        EXPECT_TRUE(bank.count(name + "1")) << entry.path().filename() << ": stem '" << name << "'";
      else
        EXPECT_TRUE(bank.count(name)) << entry.path().filename() << ": '" << name << "'";
    }
  }
  EXPECT_GT(found, 0) << "the scan found no sound names at all; has the calling style changed?";
}

TEST(GameSoundBankTest, AManagerWithoutAnEditorListTakesTheGamesBank) {
  testing::TempDir dir;
  engine::Storage::SetDataDir(dir.path());
  engine::Engine engine;
  auto* sm = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
  EXPECT_EQ(sm->sounds.size(), GameSoundBank().size());
  ASSERT_NE(sm->FindSound("menuMusic"), nullptr);
  EXPECT_TRUE(sm->FindSound("menuMusic")->source->GetLoop());
  EXPECT_FALSE(sm->musicList.empty());
  EXPECT_FALSE(sm->sfxList.empty());
  EXPECT_FALSE(sm->voiceList.empty());
  engine::Storage::Close();
}

TEST(GameSoundBankTest, ABrokenBankGivesAnEmptyListAndMissingClipsPlayNothing) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "bank.json") << R"({"sounds": [
      {"name": "ok", "type": "SFX", "volume": 0.5},
      {"name": "../up", "type": "SFX"},
      {"name": "typed", "type": "SFX", "volume": "loud"}]})";
  const auto list = LoadSoundBank(dir.path() / "bank.json", dir.path());
  ASSERT_EQ(list.size(), 2u) << "the entry with a path for a name is skipped";
  EXPECT_EQ(list[0].clip, nullptr);
  EXPECT_FLOAT_EQ(list[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(list[1].volume, 1.0f) << "a mistyped field keeps its default";
  std::ofstream(dir.path() / "broken.json") << "{ not json";
  EXPECT_TRUE(LoadSoundBank(dir.path() / "broken.json", dir.path()).empty());
  EXPECT_TRUE(LoadSoundBank(dir.path() / "absent.json", dir.path()).empty());
}

// The bank read in two steps (clips decoded ahead on worker threads) gives what the
// plain reading gives: the same entries and clips, and the same warnings in the same
// order, logged by the caller's thread when it finishes. The bank may even change in
// between: an entry whose place no longer matches is read again.
TEST(GameSoundBankTest, ReadingAheadGivesWhatThePlainReadingGives) {
  const fs::path built = fs::path(BuildAssetRoot()) / "sounds";
  ASSERT_TRUE(fs::exists(built / "error.wav")) << "build the 'sounds' target";
  testing::TempDir dir;
  fs::copy_file(built / "error.wav", dir.path() / "good.wav");
  fs::copy_file(built / "close.wav", dir.path() / "other.wav");
  std::ofstream(dir.path() / "damaged.wav") << "RIFF, but nothing after it";
  const std::string entries[] = {R"({"name": "good", "type": "SFX"})",
                                 R"({"name": "missing", "type": "SFX"})",
                                 R"({"name": "damaged", "type": "VOICE", "volume": 2})",
                                 R"({"name": "../up", "type": "SFX"})",
                                 R"({"name": 7, "type": "SFX"})",
                                 R"("not an entry")",
                                 R"({"name": "good", "type": "MUSIC", "loop": true})",
                                 R"({"name": "other", "type": "SFX", "pitch": "high"})"};
  auto writeBank = [&](const std::vector<int>& order) {
    std::string text = R"({"sounds": [)";
    for (size_t i = 0; i < order.size(); ++i) text += (i ? "," : "") + entries[order[i]];
    std::ofstream(dir.path() / "bank.json", std::ios::trunc) << text << "]}";
  };
  struct Read {
    std::vector<Sound> sounds;
    std::vector<std::string> warnings;
  };
  auto plain = [&] {
    testing::LogCapture log;
    Read r{LoadSoundBank(dir.path() / "bank.json", dir.path()), {}};
    r.warnings = log.warnings;
    return r;
  };
  // Tuning lines are said once per key and process, so only the first reading has them.
  auto clipLines = [](std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& l) { return l.rfind("Tuning:", 0) == 0; });
    return lines;
  };
  auto same = [&](const Read& a, const Read& b) {
    ASSERT_EQ(a.sounds.size(), b.sounds.size());
    EXPECT_EQ(clipLines(a.warnings), clipLines(b.warnings));
    for (size_t i = 0; i < a.sounds.size(); ++i) {
      SCOPED_TRACE(a.sounds[i].name);
      EXPECT_EQ(a.sounds[i].name, b.sounds[i].name);
      EXPECT_EQ(a.sounds[i].soundType, b.sounds[i].soundType);
      EXPECT_EQ(a.sounds[i].volume, b.sounds[i].volume);
      EXPECT_EQ(a.sounds[i].pitch, b.sounds[i].pitch);
      EXPECT_EQ(a.sounds[i].loop, b.sounds[i].loop);
      ASSERT_EQ(a.sounds[i].clip == nullptr, b.sounds[i].clip == nullptr);
      if (a.sounds[i].clip) {
        EXPECT_EQ(a.sounds[i].clip->GetSamples(), b.sounds[i].clip->GetSamples());
      }
    }
  };
  const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
  writeBank(order);
  const Read expected = plain();
  ASSERT_EQ(expected.sounds.size(), 5u);
  ASSERT_NE(expected.sounds[0].clip, nullptr);
  EXPECT_GE(expected.warnings.size(), 5u);
  {
    SoundBankLoad load(dir.path() / "bank.json", dir.path());
    load.Wait();
    testing::LogCapture log;
    Read ahead{load.Finish(), {}};
    ahead.warnings = log.warnings;
    same(expected, ahead);
    EXPECT_NE(ahead.sounds[0].clip, ahead.sounds[3].clip) << "each entry has its own clip, as when read plainly";
  }
  {
    SoundBankLoad load(dir.path() / "bank.json", dir.path());
    load.Wait();
    writeBank({0, 2, 7, 6, 1});
    const Read now = plain();
    testing::LogCapture log;
    Read ahead{load.Finish(), {}};
    ahead.warnings = log.warnings;
    same(now, ahead);
  }
  {
    testing::LogCapture log;
    SoundBankLoad load(dir.path() / "absent.json", dir.path());
    EXPECT_TRUE(load.Finish().empty());
    EXPECT_EQ(log.errors.size(), 1u) << "an unreadable bank is reported once, by the caller";
  }
  {
    // A pipe in the bank's place is refused before it is opened: opening it would wait
    // for a writer that never comes, and start-up with it.
    const auto fifo = dir.path() / "pipe.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    testing::LogCapture log;
    SoundBankLoad load(fifo, dir.path());
    EXPECT_TRUE(load.Finish().empty());
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

}  // namespace
}  // namespace zanshin
