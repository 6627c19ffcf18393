#pragma once
// Reading the authored data files (tuning, the sprite manifest, the sound bank)
// as the outside input they are: a folder, a pipe or an unreadable file in a
// file's place, broken JSON, a value of the wrong type or out of range never
// stops the game. Each failure is one log line, and the reader falls back.
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanshin {

// The JSON in `path`, or nothing after one error line naming `what` and why.
std::optional<nlohmann::json> LoadJsonFile(const std::string& path, std::string_view what);
// The same without the line: why it could not be read goes to `why`. Safe on any
// thread (a folder, a pipe or a huge file is refused before it is opened).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& why);

// Every tuning number lies well inside this unless a range of its own is given:
// far beyond any size, speed or time the game uses, and far inside what the
// physics accepts.
inline constexpr double kTuningLimit = 1e5;

// A number from authored data: `fallback` when absent (quietly: the data may
// leave it out), and `fallback` with one warning naming `key` when it is not a
// number, not finite, or outside [lo, hi].
float RangedFloat(const nlohmann::json* value, std::string_view key, float fallback, double lo = -kTuningLimit,
                  double hi = kTuningLimit);
int RangedInt(const nlohmann::json* value, std::string_view key, int fallback, long long lo = -100000,
              long long hi = 100000);
// A value of the asked JSON type, else `fallback` with a warning naming `key`
// when one of another type is there.
bool TypedBool(const nlohmann::json* value, std::string_view key, bool fallback);
// The one warning for a value that is there but of the wrong shape (`want`: "a text",
// "two numbers"), said once however often it is read.
void WarnWrongShape(std::string_view key, const char* want);
std::string TypedString(const nlohmann::json* value, std::string_view key, const std::string& fallback);

// Fills a definition struct from a section of tuning: the struct's member
// initialisers are the only defaults, and each Read leaves its member as it is
// when the key is absent (quietly) or its value is refused (with one warning
// naming where.key). A section that is not an object reads as empty.
//
//   DefReader r(section, "enemies.Assassin_Walk");
//   r.Read("speed", def.speed, 0, 1000);
class DefReader {
 public:
  DefReader(const nlohmann::json& section, std::string where);
  void Read(const char* key, float& v, double lo = -kTuningLimit, double hi = kTuningLimit) const;
  void Read(const char* key, int& v, long long lo = -100000, long long hi = 100000) const;
  void Read(const char* key, bool& v) const;
  void Read(const char* key, std::string& v) const;
  // [x, y]: both numbers in range, else the member kept with one warning.
  void Read(const char* key, glm::vec2& v, double lo = -kTuningLimit, double hi = kTuningLimit) const;
  // A list of texts: taken whole (an empty list included), else the member kept with one
  // warning.
  void Read(const char* key, std::vector<std::string>& v) const;
  // A nested object, read the same way ("sounds" of an enemy kind).
  DefReader Section(const char* key) const;
  // The value at `key`, nullptr when absent.
  const nlohmann::json* Find(const char* key) const;
  const std::string& where() const { return where_; }

 private:
  std::string Key(const char* key) const { return where_ + "." + key; }
  const nlohmann::json* section_;
  std::string where_;
};

}  // namespace zanshin
