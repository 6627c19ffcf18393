#pragma once
// Reading the world's tuning (assets/tuning/world.json) with the code's own defaults:
// a missing key, or a value of the wrong type, falls back to the default.
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace zanshin::world_tuning {

// The object at a path of keys ("enemies", "Assassin_Walk"); an empty object when absent.
const nlohmann::json& Section(std::initializer_list<const char*> path);
// The same in another tuning file (assets/tuning/<file>.json).
const nlohmann::json& FileSection(const char* file, std::initializer_list<const char*> path);
float Float(const nlohmann::json& section, const char* key, float def);
int Int(const nlohmann::json& section, const char* key, int def);
bool Bool(const nlohmann::json& section, const char* key, bool def);
std::string String(const nlohmann::json& section, const char* key, const std::string& def);
// [x, y] arrays.
glm::vec2 Vec2(const nlohmann::json& section, const char* key, glm::vec2 def);
// Arrays of strings; `def` when absent. An empty array is a real (empty) value.
std::vector<std::string> Strings(const nlohmann::json& section, const char* key, const std::vector<std::string>& def);

}  // namespace zanshin::world_tuning
