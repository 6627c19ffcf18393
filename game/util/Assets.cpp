#include "game/util/Assets.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/util/DataFile.h"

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
  nlohmann::json& j = cache[name];
  j = nlohmann::json::object();
  if (const std::optional<nlohmann::json> read = LoadJsonFile(path, "Tuning '" + name + "'")) {
    if (read->is_object()) j = *read;
    else engine::Log::Error("Tuning '" + name + "' in " + path + " is not a JSON object");
  }
  return j;
}

}  // namespace zanshin
