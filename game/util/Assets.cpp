/*
 * Settles which folder the game reads its assets from and loads tuning JSON out of it.
 * UseAssetRootNearExecutable searches through FindAssetRoot and stores the result in one
 * process-wide Choice, which AssetRoot and BuildAssetRoot consult before the environment. Choose
 * the root before the first Tuning call: a name already cached is not read again from a new
 * folder.
 */
#include "game/util/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/util/DataFile.h"

// Where an installed copy keeps its assets, relative to the executable's folder.
#ifndef ZANSHIN_INSTALLED_ASSETS
#define ZANSHIN_INSTALLED_ASSETS "../share/zanshin/assets"
#endif

namespace zanshin {
namespace fs = std::filesystem;

namespace {
struct Chosen {
  std::string root;
  bool set = false;
  bool soundsToo = false;
};
Chosen& Choice() {
  static Chosen c;
  return c;
}
// A variable set to an empty text counts as unset, so callers move on to their next source.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : "";
}
}  // namespace

bool HoldsAssets(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "sprites" / "manifest.json", ec);
}

std::string UseAssetRootNearExecutable(const std::string& requested) {
  char* base = SDL_GetBasePath();
  const std::string exeDir = base ? base : "";
  // SDL hands over a buffer the caller must free, so the path is copied first; a null result
  // becomes an empty exeDir, which skips the folder search.
  SDL_free(base);
  std::string root = FindAssetRoot(requested, exeDir);
  if (!root.empty()) SetAssetRoot(root, !requested.empty());
  return root;
}

std::string FindAssetRoot(const std::string& requested, const fs::path& exeDir) {
  if (!requested.empty()) return HoldsAssets(requested) ? requested : "";
  if (std::string env = Env("ZANSHIN_ASSETS"); !env.empty()) return env;
  if (exeDir.empty()) return "";
  // An installed copy first, then a build tree, whose assets folder sits at its top
  // beside the generated sounds while the executable is one or two folders down.
  const fs::path tries[] = {exeDir / ZANSHIN_INSTALLED_ASSETS, exeDir / "assets", exeDir / ".." / "assets",
                            exeDir / ".." / ".." / "assets"};
  // Normalising works on the text alone: /opt/z/bin/../share/zanshin/assets comes back as
  // /opt/z/share/zanshin/assets.
  for (const fs::path& dir : tries)
    if (HoldsAssets(dir)) return dir.lexically_normal().string();
  return "";
}

void SetAssetRoot(const std::string& root, bool soundsToo) { Choice() = {root, true, soundsToo}; }

std::string AssetRoot() {
  if (Choice().set) return Choice().root;
  if (std::string env = Env("ZANSHIN_ASSETS"); !env.empty()) return env;
  return "assets";
}

std::string BuildAssetRoot() {
  if (Choice().set && Choice().soundsToo) return Choice().root;
  if (std::string env = Env("ZANSHIN_BUILD_ASSETS"); !env.empty()) return env;
  return AssetRoot();
}

std::string AssetPath(const std::string& relative) { return AssetRoot() + "/" + relative; }

const nlohmann::json& Tuning(const std::string& name) {
  static std::map<std::string, nlohmann::json> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::string path = AssetPath("tuning/" + name + ".json");
  // The entry becomes an empty object before the file is read, so a failed load is cached too and
  // not tried again. References handed out stay valid, since std::map does not move entries when
  // others are added.
  nlohmann::json& j = cache[name];
  j = nlohmann::json::object();
  if (const std::optional<nlohmann::json> read = LoadJsonFile(path, "Tuning '" + name + "'")) {
    if (read->is_object())
      j = *read;
    else
      engine::Log::Error("Tuning '" + name + "' in " + path + " is not a JSON object");
  }
  return j;
}

}  // namespace zanshin
