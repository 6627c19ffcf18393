/*
 * Reads JSON files and takes single values out of them, putting a fallback in place of what is
 * absent or refused. LoadJsonFile adds the log line to ReadJsonFile, which does the checking and
 * parsing. DefReader looks a key up with Find and passes the result, with the member's current
 * value as fallback, to the Ranged and Typed functions; their warnings meet in WarnOnce, whose set
 * of lines lasts as long as the process.
 */
#include "game/util/DataFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"

namespace zanshin {

namespace {
// Authored files are a few kilobytes; anything this large is not one of ours.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

// Values are read wherever a template is built, often many times: each bad one
// is said once.
void WarnOnce(const std::string& line) {
  // The whole line is the key, so the same setting with a different bad value or fallback is
  // reported again.
  static std::set<std::string> said;
  if (said.insert(line).second) engine::Log::Warning(line);
}

void WarnOutOfRange(std::string_view key, const std::string& shown, const std::string& fallback) {
  WarnOnce("Tuning: \"" + std::string(key) + "\" is " + shown + ", out of range; using " + fallback);
}
void WarnWrongType(std::string_view key, const char* want, const std::string& fallback) {
  WarnOnce("Tuning: \"" + std::string(key) + "\" is not " + want + "; using " + fallback);
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& reason) -> std::optional<nlohmann::json> {
    why = reason;
    return std::nullopt;
  };
  std::error_code ec;
  // Checked before opening: a pipe would block and a folder reads as an error
  // that the stream throws.
  const fs::file_status status = fs::status(path, ec);
  // Any error from the status call ends here too, so a path that cannot be examined also reads as
  // "no such file".
  if (ec || !fs::exists(status)) return fail("no such file");
  if (!fs::is_regular_file(status)) return fail("not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return fail(ec.message());
  if (size > kMaxDataFileBytes) return fail("too large");
  std::ifstream in(path, std::ios::binary);
  // The read must deliver exactly the size measured above; a file that shrank in between fails as
  // unreadable instead of leaving zero bytes at the end of the text.
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) return fail("cannot read it");
  // Depth is measured on the raw text, so a file refused for its nesting never reaches the parser.
  if (!engine::JsonNestsWithin(text))
    return fail("nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
  // With exceptions turned off, a syntax error gives a discarded value, which the next line must
  // catch before anyone uses it.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  return j;
}

std::optional<nlohmann::json> LoadJsonFile(const std::string& path, std::string_view what) {
  std::string why;
  std::optional<nlohmann::json> j = ReadJsonFile(path, why);
  if (!j) engine::Log::Error(std::string(what) + " could not be read from " + path + " (" + why + ")");
  return j;
}

float RangedFloat(const nlohmann::json* value, std::string_view key, float fallback, double lo, double hi) {
  if (!value) return fallback;
  if (!value->is_number()) {
    WarnWrongType(key, "a number", std::to_string(fallback));
    return fallback;
  }
  // The range is tested as a double, before narrowing, so 1e300 is refused rather than turned into
  // an infinite float. Both bounds are inclusive; the fallback itself is not checked against them.
  const double v = value->get<double>();
  if (std::isfinite(v) && v >= lo && v <= hi) return static_cast<float>(v);
  std::ostringstream shown;
  shown << v;
  WarnOutOfRange(key, shown.str(), std::to_string(fallback));
  return fallback;
}

int RangedInt(const nlohmann::json* value, std::string_view key, int fallback, long long lo, long long hi) {
  if (!value) return fallback;
  // The JSON type decides, not the value: 3.0 is stored as a floating number and is refused.
  if (!value->is_number_integer()) {
    WarnWrongType(key, "a whole number", std::to_string(fallback));
    return fallback;
  }
  // Above the signed range reads as "too large", never wrapped round.
  const bool tooLarge = value->is_number_unsigned() && value->get<unsigned long long>() > 1ull << 62;
  // Converted directly, 18446744073709551615 would become -1 and pass the default range; as hi + 1
  // it is 100001 and fails. So hi must stay below the largest long long, and both bounds must fit
  // an int for the cast below.
  const long long v = tooLarge ? hi + 1 : value->get<long long>();
  if (v >= lo && v <= hi) return static_cast<int>(v);
  WarnOutOfRange(key, value->dump(), std::to_string(fallback));
  return fallback;
}

void WarnWrongShape(std::string_view key, const char* want) {
  WarnOnce("Tuning: \"" + std::string(key) + "\" is not " + want + "; using the default");
}

bool TypedBool(const nlohmann::json* value, std::string_view key, bool fallback) {
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  WarnOnce("Tuning: \"" + std::string(key) + "\" is not true or false; using " + (fallback ? "true" : "false"));
  return fallback;
}

std::string TypedString(const nlohmann::json* value, std::string_view key, const std::string& fallback) {
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  WarnWrongType(key, "a text", "\"" + fallback + "\"");
  return fallback;
}

// Keeps a pointer to the section, not a copy, so the JSON must outlive the reader. A null pointer
// stands for a section that is not an object, and Find then reports every key as absent.
DefReader::DefReader(const nlohmann::json& section, std::string where)
    : section_(section.is_object() ? &section : nullptr), where_(std::move(where)) {}

// A key holding JSON null is still present: the typed readers get a pointer to it and warn about
// its type.
const nlohmann::json* DefReader::Find(const char* key) const {
  if (!section_) return nullptr;
  auto it = section_->find(key);
  return it == section_->end() ? nullptr : &*it;
}

void DefReader::Read(const char* key, float& v, double lo, double hi) const {
  v = RangedFloat(Find(key), Key(key), v, lo, hi);
}
void DefReader::Read(const char* key, int& v, long long lo, long long hi) const {
  v = RangedInt(Find(key), Key(key), v, lo, hi);
}
void DefReader::Read(const char* key, bool& v) const { v = TypedBool(Find(key), Key(key), v); }
void DefReader::Read(const char* key, std::string& v) const { v = TypedString(Find(key), Key(key), v); }

void DefReader::Read(const char* key, glm::vec2& v, double lo, double hi) const {
  const nlohmann::json* value = Find(key);
  if (!value) return;
  if (!value->is_array() || value->size() != 2) {
    WarnWrongShape(Key(key), "two numbers");
    return;
  }
  // All or nothing: a refused half keeps the whole pair (the reader of that half says why).
  glm::vec2 read = v;
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& half = (*value)[i];
    // RangedFloat does not say whether it refused, so its test is repeated here. With v at (1, 2)
    // and [5, "x"], read becomes (5, 2), the second half is refused and v stays (1, 2). Leaving at
    // the first refused half keeps it to one warning.
    const bool taken =
        half.is_number() && std::isfinite(half.get<double>()) && half.get<double>() >= lo && half.get<double>() <= hi;
    read[i] = RangedFloat(&half, Key(key), v[i], lo, hi);
    if (!taken) return;
  }
  v = read;
}

void DefReader::Read(const char* key, std::vector<std::string>& v) const {
  const nlohmann::json* list = Find(key);
  if (!list) return;
  std::vector<std::string> read;
  if (list->is_array())
    for (const nlohmann::json& e : *list) {
      if (!e.is_string()) break;
      read.push_back(e.get<std::string>());
    }
  // A shorter result shows that the loop met something other than a text: ["a", 3, "b"] stops with
  // one entry against three.
  if (!list->is_array() || read.size() != list->size()) {
    WarnWrongShape(Key(key), "a list of texts");
    return;
  }
  v = std::move(read);
}

DefReader DefReader::Section(const char* key) const {
  // Static because the returned reader keeps a pointer to it. A found section points into the
  // parent's JSON, so the child may outlive the parent reader but not that JSON.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json* s = Find(key);
  if (s && !s->is_object()) WarnWrongType(Key(key), "an object", "nothing");
  return DefReader(s && s->is_object() ? *s : kEmpty, Key(key));
}

}  // namespace zanshin
