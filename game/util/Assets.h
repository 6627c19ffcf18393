#pragma once
// Where the game's authored content lives, and its tuning data.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace zanshin {

// The source assets folder: $ZANSHIN_ASSETS, else the folder the build was made from.
std::string AssetRoot();
// Generated assets (sounds): $ZANSHIN_BUILD_ASSETS, else the build's own folder.
std::string BuildAssetRoot();
std::string AssetPath(const std::string& relative);

// Tuning a designer changes, from assets/tuning/<name>.json; loaded once and cached.
// A missing or broken file logs an error and reads as an empty object, so every
// reader must fall back to its own default (see TuningValue).
const nlohmann::json& Tuning(const std::string& name);

}  // namespace zanshin
