/*
 * Reads typed values from parsed tuning JSON: FileSection walks a path of keys down to one object,
 * and the typed readers then look up a single member of it. A path that breaks off yields an empty
 * object, so reads from it end in the caller's defaults.
 */
#include "game/world/WorldTuning.h"

#include <nlohmann/json.hpp>

#include "game/util/Assets.h"

namespace zanshin::world_tuning {

namespace {
// A function-local static, so the returned reference stays valid after the call.
const nlohmann::json& Empty() {
  static const nlohmann::json e = nlohmann::json::object();
  return e;
}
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
    if (!next || !next->is_object()) return Empty();
    at = next;
  }
  return *at;
}

float Float(const nlohmann::json& s, const char* key, float def) {
  const auto* v = Member(s, key);
  // Whole numbers count too: 3 reads as 3.0f.
  return v && v->is_number() ? v->get<float>() : def;
}

int Int(const nlohmann::json& s, const char* key, int def) {
  const auto* v = Member(s, key);
  // 2.0 is a float to the library, so it gives def and isn't truncated.
  return v && v->is_number_integer() ? v->get<int>() : def;
}

bool Bool(const nlohmann::json& s, const char* key, bool def) {
  const auto* v = Member(s, key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string String(const nlohmann::json& s, const char* key, const std::string& def) {
  const auto* v = Member(s, key);
  return v && v->is_string() ? v->get<std::string>() : def;
}

glm::vec2 Vec2(const nlohmann::json& s, const char* key, glm::vec2 def) {
  const auto* v = Member(s, key);
  if (!v || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return def;
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::vector<std::string> Strings(const nlohmann::json& s, const char* key, const std::vector<std::string>& def) {
  const auto* v = Member(s, key);
  if (!v || !v->is_array()) return def;
  std::vector<std::string> out;
  // Other elements are skipped: ["a", 1, "b"] gives a and b, and [1] gives an empty list, not def.
  for (auto& e : *v)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

}  // namespace zanshin::world_tuning
