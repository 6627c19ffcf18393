// Authored data files are outside input: whatever stands in a file's place and
// whatever number it holds, the loaders say so in one line and fall back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/audio/SoundBank.h"
#include "game/util/DataFile.h"
#include "support/LogCapture.h"

namespace zanshin {
namespace {

namespace fs = std::filesystem;

// A scratch folder that lives as long as one case and takes its contents with it. The process id
// keeps test programs running side by side apart, but within one process the path is the same each
// time, so two of these must not be alive at once: the first to go would empty the other.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("zanshin-data-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() {
    // The overload with an error code reports a failed removal instead of throwing, which from a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The temporary stream is closed at the end of the statement, so the text is on file before a
// loader opens it. Binary mode keeps the bytes as given.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// `make` puts something at the given path, and `why` is the phrase the error line has to contain.
// A null `why` marks a row that must load after all.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* why;
};

// Used by the loader's test and the sound bank's, so a new row is held against both. Opening a
// pipe that has no writer would block, and the null device would read as an empty file; both must
// be turned away by their kind, before any reading.
const BadFile kBadFiles[] = {
    {"missing", [](const fs::path&) {}, "no such file"},
    {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
    {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
    {"a link to the null device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "not a regular file"},
    {"broken JSON", [](const fs::path& p) { Write(p, "{\"sounds\": [1, 2"); }, "not valid JSON"},
    {"empty", [](const fs::path& p) { Write(p, ""); }, "not valid JSON"},
    // Within the size cap, but a copy or a parse that recursed into it would overflow
    // the stack.
    {"nested 200,000 deep",
     [](const fs::path& p) {
       // Five characters 200,000 times over make a million bytes. The braces are never closed, so
       // the depth has to be noticed before the text is rejected as broken JSON.
       std::string deep;
       for (int i = 0; i < 200000; ++i) deep += "{\"a\":";
       Write(p, deep);
     },
     "nested deeper than 64 levels"},
    {"a string that looks nested", [](const fs::path& p) { Write(p, "{\"a\": \"" + std::string(1000, '[') + "\"}"); },
     nullptr},
};

TEST(DataFile, AFileThatCannotBeReadIsOneErrorLine) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    Folder dir;
    const fs::path file = dir.path / "world.json";
    bad.make(file);
    // Starts after the file is made and anew for each row, so it holds the lines of this one load.
    testing::LogCapture log;
    // The string holds 1000 opening brackets, far more than the 64 levels allowed, so a depth
    // count that ignored quotes would refuse it.
    if (!bad.why) {  // not bad after all: brackets inside a string are text
      EXPECT_TRUE(LoadJsonFile(file.string(), "Tuning 'world'").has_value());
      EXPECT_TRUE(log.errors.empty());
      continue;
    }
    EXPECT_FALSE(LoadJsonFile(file.string(), "Tuning 'world'").has_value());
    // An assertion and not an expectation, because the lines below index the first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Tuning 'world'"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(bad.why), std::string::npos) << log.errors[0];
  }
}

TEST(DataFile, TheSoundBankFallsBackToNoSoundsOnEveryBadFile) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    Folder dir;
    const fs::path file = dir.path / "bank.json";
    // The row without a reason is valid JSON, so it has no place among the files that cannot be
    // read.
    if (!bad.why) continue;
    bad.make(file);
    testing::LogCapture log;
    EXPECT_TRUE(LoadSoundBank(file, dir.path).empty());
    // Both levels are added up: the bank may report a file as an error or as a warning, but in one
    // line only.
    EXPECT_EQ(log.errors.size() + log.warnings.size(), 1u);
  }
}

TEST(DataFile, NumbersOutsideTheirRangeFallBackWithAWarningNamingTheKey) {
  using nlohmann::json;
  struct Case {
    json value;
    float want;
    bool warned;
  };
  const Case cases[] = {
      {json(12.5), 12.5f, false},
      {json(-400), -400.0f, false},
      {json::parse("1e39"), 3.0f, true},  // beyond a float: was read as infinity
      {json::parse("-1e39"), 3.0f, true},
      {json::parse("1e30"), 3.0f, true},  // finite, but far off any screen
      {json(std::numeric_limits<double>::quiet_NaN()), 3.0f, true},
      {json("fast"), 3.0f, true},
      {json::array({1, 2}), 3.0f, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // A new key for each row, speed0, speed1 and so on, since a warning already given for a key
    // could keep a later row quiet.
    const std::string key = "speed" + std::to_string(n++);
    json section = {{key, c.value}};
    testing::LogCapture log;
    const DefReader r(section, "world");
    // The second pass starts from a new 3.0, so it shows that a refused value is refused again
    // even though the warning is not repeated.
    for (int i = 0; i < 2; ++i) {
      float v = 3.0f;
      r.Read(key.c_str(), v);
      EXPECT_EQ(v, c.want) << (i ? "every read falls back" : "");
    }
    ASSERT_EQ(log.warnings.size(), c.warned ? 1u : 0u) << "said once, however often it is read";
    if (c.warned) {
      EXPECT_NE(log.warnings[0].find("\"world." + key + "\""), std::string::npos) << log.warnings[0];
    }
  }
  testing::LogCapture log;
  // One half of the pair is beyond a float and the other is fine, which must not let the 4
  // through. The count is the largest unsigned 64-bit number; a bare cast to int would typically
  // turn it into -1, so it has to be checked before it is narrowed.
  json section = {{"size", {json::parse("1e39"), 4}}, {"count", json::parse("18446744073709551615")}};
  const DefReader r(section, "world");
  glm::vec2 size{1.0f, 2.0f};
  r.Read("size", size);
  EXPECT_EQ(size, glm::vec2(1.0f, 2.0f)) << "a pair is taken whole or not at all";
  int count = 7;
  r.Read("count", count);
  EXPECT_EQ(count, 7);
  float absent = 5.0f;
  r.Read("absent", absent);
  EXPECT_EQ(absent, 5.0f);
  // One warning for the pair and one for the count.
  EXPECT_EQ(log.warnings.size(), 2u) << "an absent key is quiet";
}

// Values there but of another shape (a number for a pair, null for a list or a text)
// fall back with one warning naming the key, however often they are read.
TEST(DataFile, ValuesOfAnotherShapeFallBackWithAWarningNamingTheKey) {
  using nlohmann::json;
  // The JSON library makes an object from braces only when every element is a pair that begins
  // with a text. So the outer braces give an object, while {"a", 3} becomes a list of a text and a
  // number.
  const json section = {{"center", -1}, {"tier3", nullptr}, {"name", 7}, {"list", {"a", 3}}, {"flag", "yes"}};
  testing::LogCapture log;
  const DefReader r(section, "world");
  for (int i = 0; i < 2; ++i) {
    glm::vec2 center{1.0f, 2.0f};
    r.Read("center", center);
    EXPECT_EQ(center, glm::vec2(1.0f, 2.0f));
    std::vector<std::string> tier3{"x"}, list{"d"};
    r.Read("tier3", tier3);
    EXPECT_EQ(tier3, std::vector<std::string>{"x"});
    std::string name = "d";
    r.Read("name", name);
    EXPECT_EQ(name, "d");
    r.Read("list", list);
    EXPECT_EQ(list, std::vector<std::string>{"d"}) << "a list is taken whole or not at all";
    bool flag = true;
    r.Read("flag", flag);
    EXPECT_TRUE(flag);
  }
  // Five keys read twice would give ten lines if each read warned.
  ASSERT_EQ(log.warnings.size(), 5u);
  for (const char* key : {"center", "tier3", "name", "list", "flag"}) {
    int n = 0;
    // Each match adds one. The closing quote is part of the search, so a longer key with the same
    // beginning would not be counted.
    for (const auto& w : log.warnings) n += w.find(std::string("\"world.") + key + "\"") != std::string::npos;
    EXPECT_EQ(n, 1) << key;
  }
}

TEST(DataFile, ASoundEntryOfTheWrongTypesKeepsItsDefaults) {
  Folder dir;
  const fs::path file = dir.path / "bank.json";
  // The name is valid, so the entry itself stays and only its other fields fall back. 1e39 is
  // beyond a float and 99999999999 beyond a 32-bit integer; the loop flag is given as a number.
  Write(file, R"({"sounds": [{"name": "hit", "volume": "loud", "pitch": 1e39, "priority": 99999999999,
                              "loop": 3}]})");
  testing::LogCapture log;
  const std::vector<Sound> bank = LoadSoundBank(file, dir.path);
  ASSERT_EQ(bank.size(), 1u);
  EXPECT_EQ(bank[0].volume, 1.0f);
  EXPECT_EQ(bank[0].pitch, 1.0f);
  EXPECT_EQ(bank[0].priority, 128);
  EXPECT_FALSE(bank[0].loop);
  int named = 0;
  for (const std::string& w : log.warnings)
    named += w.find("volume") != std::string::npos || w.find("pitch") != std::string::npos ||
             w.find("priority") != std::string::npos || w.find("loop") != std::string::npos;
  // A warning adds one however many of the four names it holds, so at least four separate lines
  // must speak of these fields.
  EXPECT_GE(named, 4);
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// A definition struct filled through the one reader: its initialisers are the defaults.
struct Def {
  float speed = 12.0f;
  int count = 3;
  bool on = true;
  std::string name = "walker";
  // Filled through Section, to show that a nested object follows the same rule as the fields
  // beside it.
  struct Inner {
    float size = 1.5f;
  } inner;
};

TEST(DefReader, EachFieldKeepsItsInitialiserUnlessTheDataGivesAnAcceptableValue) {
  struct Case {
    const char* json;
    Def want;
    int warnings;
  };
  const Case cases[] = {
      {R"({})", Def{}, 0},
      {R"({"speed": 20, "count": 7, "on": false, "name": "runner", "inner": {"size": 3}})",
       {20.0f, 7, false, "runner", {3.0f}},
       0},
      {R"({"speed": "fast", "count": 2.5, "on": 1, "name": 4, "inner": 9})", Def{}, 5},
      {R"({"speed": -1, "count": 1000})", Def{}, 2},  // outside [0, 100] and [0, 10]
      {R"([1, 2])", Def{}, 0},                        // not an object: read as empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    testing::LogCapture log;
    // Must be new for each row, because its initialisers are what a refused or absent value is
    // compared with.
    Def d;
    const nlohmann::json j = nlohmann::json::parse(c.json);
    // All rows share the place "test". Speed and count are refused in two of them, first for their
    // kind and then for their range, and both refusals have to be reported.
    const DefReader r(j, "test");
    r.Read("speed", d.speed, 0.0, 100.0);
    // A count of 2.5 is refused and not rounded, so the field stays 3; 1000 lies above the limit
    // of 10 and leaves it at 3 too.
    r.Read("count", d.count, 0, 10);
    r.Read("on", d.on);
    r.Read("name", d.name);
    // When "inner" is 9, taking the section and reading from it give one warning between them, the
    // fifth of that row, and the size stays 1.5.
    r.Section("inner").Read("size", d.inner.size);
    EXPECT_EQ(d.speed, c.want.speed);
    EXPECT_EQ(d.count, c.want.count);
    EXPECT_EQ(d.on, c.want.on);
    EXPECT_EQ(d.name, c.want.name);
    EXPECT_EQ(d.inner.size, c.want.inner.size);
    EXPECT_EQ(static_cast<int>(log.warnings.size()), c.warnings);
    for (const std::string& w : log.warnings) EXPECT_NE(w.find("test."), std::string::npos) << w;
  }
}

// A pair is taken whole or not at all: one refused half keeps both initialisers.
TEST(DefReader, APairIsTakenWholeOrKeptWithOneWarning) {
  struct Case {
    const char* json;
    glm::vec2 want;
    int warnings;
  };
  const Case cases[] = {
      {R"({})", {80.0f, 0.0f}, 0},
      {R"({"v": [24, -3]})", {24.0f, -3.0f}, 0},
      {R"({"v": [25, 700]})", {80.0f, 0.0f}, 1},  // the second half outside [-100, 100]
      {R"({"v": [-701, 5]})", {80.0f, 0.0f}, 1},  // the first half
      {R"({"v": [1, "up"]})", {80.0f, 0.0f}, 1},
      {R"({"v": [1, 2, 3]})", {80.0f, 0.0f}, 1},
      {R"({"v": 4})", {80.0f, 0.0f}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    testing::LogCapture log;
    // Both halves differ from those in the refused rows, so a pair taken by half would show: [25,
    // 700] would leave 25 beside 0, and [-701, 5] would leave 80 beside 5.
    glm::vec2 v{80.0f, 0.0f};
    const nlohmann::json j = nlohmann::json::parse(c.json);
    // A place of its own per case: a warning is said once per place and shape.
    DefReader(j, "pair" + std::to_string(++n)).Read("v", v, -100.0, 100.0);
    EXPECT_EQ(v.x, c.want.x);
    EXPECT_EQ(v.y, c.want.y);
    EXPECT_EQ(static_cast<int>(log.warnings.size()), c.warnings);
    for (const std::string& w : log.warnings)
      EXPECT_NE(w.find("pair" + std::to_string(n) + ".v"), std::string::npos) << w;
  }
}

TEST(DefReader, AListOfTextsIsTakenWholeOrKeptWithOneWarning) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* json;
    Names want;
    int warnings;
  };
  const Case cases[] = {
      {R"({})", {"Cloud0", "Cloud3"}, 0},
      {R"({"v": ["Cloud1", "Cloud2"]})", {"Cloud1", "Cloud2"}, 0},
      {R"({"v": []})", {}, 0},  // an empty list is a real value
      {R"({"v": ["Cloud1", 2]})", {"Cloud0", "Cloud3"}, 1},
      {R"({"v": "Cloud1"})", {"Cloud0", "Cloud3"}, 1},
      {R"({"v": null})", {"Cloud0", "Cloud3"}, 1},
  };
  // Numbers the places list1 to list6, because three rows are refused under the same key and each
  // must give its own warning.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    testing::LogCapture log;
    // Two names to lose: an empty list must clear both, while the list of "Cloud1" and 2 must not
    // leave "Cloud1" behind.
    Names v{"Cloud0", "Cloud3"};
    const nlohmann::json j = nlohmann::json::parse(c.json);
    DefReader(j, "list" + std::to_string(++n)).Read("v", v);
    EXPECT_EQ(v, c.want);
    EXPECT_EQ(static_cast<int>(log.warnings.size()), c.warnings);
    for (const std::string& w : log.warnings)
      EXPECT_NE(w.find("list" + std::to_string(n) + ".v"), std::string::npos) << w;
  }
}

}  // namespace
}  // namespace zanshin
