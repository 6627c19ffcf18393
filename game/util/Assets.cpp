#include "game/util/Assets.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#ifndef ZANSHIN_SOURCE_ASSETS
#define ZANSHIN_SOURCE_ASSETS "assets"
#endif
#ifndef ZANSHIN_GENERATED_ASSETS
#define ZANSHIN_GENERATED_ASSETS "assets"
#endif

namespace zanshin {

std::string AssetRoot() {
  if (const char* env = std::getenv("ZANSHIN_ASSETS"); env && *env) return env;
  return ZANSHIN_SOURCE_ASSETS;
}

std::string BuildAssetRoot() {
  if (const char* env = std::getenv("ZANSHIN_BUILD_ASSETS"); env && *env) return env;
  return ZANSHIN_GENERATED_ASSETS;
}

std::string AssetPath(const std::string& relative) { return AssetRoot() + "/" + relative; }

const nlohmann::json& Tuning(const std::string& name) {
  static std::map<std::string, nlohmann::json> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::string path = AssetPath("tuning/" + name + ".json");
  std::ifstream in(path);
  nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Error("Tuning '" + name + "' could not be read from " + path);
    j = nlohmann::json::object();
  }
  return cache.emplace(name, std::move(j)).first->second;
}

}  // namespace zanshin
