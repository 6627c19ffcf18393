#pragma once
// The sprite manifest (assets/sprites/manifest.json): every sprite's file, canvas and pivot,
// the animation clips and which pictures tile horizontally.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zanshin::art {

struct SpriteEntry {
  std::string file;  // relative to the manifest's folder
  int w = 0;         // canvas in px
  int h = 0;
  double pivotX = 0.5;  // fractions of the canvas, from the bottom-left
  double pivotY = 0.5;
  bool tilesX = false;  // the left and right edges join seamlessly
};

struct ClipEntry {
  std::vector<std::string> frames;  // files, relative to the manifest's folder
  double fps = 12.0;
  bool loop = true;
};

struct Manifest {
  std::filesystem::path root;  // folder of the manifest
  std::map<std::string, SpriteEntry> sprites;
  std::map<std::string, ClipEntry> clips;
};

// Reads the manifest; on failure returns nothing and puts the reason into error.
std::optional<Manifest> LoadManifest(const std::filesystem::path& file, std::string& error);

}  // namespace zanshin::art
