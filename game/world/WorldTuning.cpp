/*
 * Walks parsed tuning files by key and reads typed values out of the section reached, giving the
 * caller's default where a value cannot be used. A failed walk yields an empty object, so the
 * readers can be called on any section without a check first.
 */
#include "game/world/WorldTuning.h"

#include <nlohmann/json.hpp>

#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin::world_tuning {

namespace {
// Static, because FileSection returns a reference that must outlive the call.
const nlohmann::json& Empty() {
  static const nlohmann::json e = nlohmann::json::object();
  return e;
}
// The pointer leads into s itself, so it is good only as long as s is. Null stands for both an
// absent key and an s that is no object.
const nlohmann::json* Member(const nlohmann::json& s, const char* key) {
  if (!s.is_object()) return nullptr;
  auto it = s.find(key);
  return it == s.end() ? nullptr : &*it;
}
}  // namespace

const nlohmann::json& Section(std::initializer_list<const char*> path) { return FileSection("world", path); }

const nlohmann::json& FileSection(const char* file, std::initializer_list<const char*> path) {
  const nlohmann::json* at = &Tuning(file);
  for (const char* key : path) {
    const nlohmann::json* next = Member(*at, key);
    if (next && !next->is_object()) WarnWrongShape(key, "a section of values");
    // An absent key ends the walk quietly; only one holding something other than an object is
    // warned about above.
    if (!next || !next->is_object()) return Empty();
    at = next;
  }
  return *at;
}

float Float(const nlohmann::json& s, const char* key, float def) { return RangedFloat(Member(s, key), key, def); }

int Int(const nlohmann::json& s, const char* key, int def) { return RangedInt(Member(s, key), key, def); }

// A value that is there but of another shape falls back with one warning naming its
// key (a null included: it is no way to leave a value out).
bool Bool(const nlohmann::json& s, const char* key, bool def) { return TypedBool(Member(s, key), key, def); }

std::string String(const nlohmann::json& s, const char* key, const std::string& def) {
  const auto* v = Member(s, key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  WarnWrongShape(key, "a text");
  return def;
}

glm::vec2 Vec2(const nlohmann::json& s, const char* key, glm::vec2 def) {
  const auto* v = Member(s, key);
  if (!v) return def;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    WarnWrongShape(key, "two numbers");
    return def;
  }
  // Each number is ranged with the matching component of def.
  return {RangedFloat(&(*v)[0], key, def.x), RangedFloat(&(*v)[1], key, def.y)};
}

std::vector<std::string> Strings(const nlohmann::json& s, const char* key, const std::vector<std::string>& def) {
  const auto* v = Member(s, key);
  if (!v) return def;
  if (!v->is_array()) {
    WarnWrongShape(key, "a list of texts");
    return def;
  }
  std::vector<std::string> out;
  // Wrong items are skipped one by one: ["a", 3, "b"] gives a and b. A list with no texts at all
  // comes out empty, not as def.
  for (auto& e : *v) {
    if (e.is_string())
      out.push_back(e.get<std::string>());
    else
      WarnWrongShape(key, "a list of texts");
  }
  return out;
}

}  // namespace zanshin::world_tuning
