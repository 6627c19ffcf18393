/*
 * Parses the sprite manifest JSON into name-keyed maps of sprites and clips, keeping the
 * manifest's folder as root so callers can resolve the relative file names. Required fields are
 * read with at(), which throws when a key is missing, and one catch turns any JSON error into the
 * error text and an empty result, so a half-filled manifest never gets out.
 */
#include "tools/svgsheet/raster/Manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace zanshin::art {

std::optional<Manifest> LoadManifest(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    Manifest m;
    m.root = file.parent_path();
    for (const auto& [name, s] : j.at("sprites").items()) {
      SpriteEntry e;
      e.file = s.at("file").get<std::string>();
      e.w = s.at("size").at("w").get<int>();
      e.h = s.at("size").at("h").get<int>();
      e.pivotX = s.at("pivot").at("x").get<double>();
      e.pivotY = s.at("pivot").at("y").get<double>();
      // The one optional field: absent means no tiling, while a value that isn't a string still
      // throws.
      e.tilesX = s.value("tiles", std::string{}) == "x";
      m.sprites.emplace(name, e);
    }
    for (const auto& [name, c] : j.at("clips").items()) {
      ClipEntry e;
      e.frames = c.at("frames").get<std::vector<std::string>>();
      e.fps = c.at("fps").get<double>();
      e.loop = c.at("loop").get<bool>();
      m.clips.emplace(name, e);
    }
    return m;
  } catch (const nlohmann::json::exception& ex) {
    error = file.string() + ": " + ex.what();
    return std::nullopt;
  }
}

}  // namespace zanshin::art
