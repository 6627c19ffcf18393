#pragma once
// Where the game's authored content lives, and its tuning data.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "game/util/DataFile.h"

namespace zanshin {

// The assets folder of this run. `requested` (the --assets option) wins when given;
// else $ZANSHIN_ASSETS; else the first folder holding the sprite manifest among, from the
// executable's own folder, the installed layout (<bin>/../share/zanshin/assets) and a
// build tree (<dir>/assets, then up to two folders up). Empty when none is found, or
// when `requested` holds no game assets.
std::string FindAssetRoot(const std::string& requested, const std::filesystem::path& exeDir);
// True when `dir` looks like a complete assets folder (it has the sprite manifest).
bool HoldsAssets(const std::filesystem::path& dir);

// Makes `root` this run's assets folder. With `soundsToo` the generated sounds are read
// from it as well, whatever $ZANSHIN_BUILD_ASSETS says (the command line outranks it).
void SetAssetRoot(const std::string& root, bool soundsToo);
// Finds this run's assets from the executable's folder (or `requested`) and makes them
// the run's; the command line's folder serves the sounds too. Empty when none is found.
std::string UseAssetRootNearExecutable(const std::string& requested);

// The source assets folder: the one set above, else $ZANSHIN_ASSETS, else ./assets.
std::string AssetRoot();
// Generated assets (sounds): $ZANSHIN_BUILD_ASSETS, else the assets folder itself.
std::string BuildAssetRoot();
std::string AssetPath(const std::string& relative);

// Tuning a designer changes, from assets/tuning/<name>.json; loaded once and cached.
// A missing or broken file logs an error and reads as an empty object; read it through
// DefReader (game/util/DataFile.h), which keeps each default a refused value meets.
const nlohmann::json& Tuning(const std::string& name);

}  // namespace zanshin
