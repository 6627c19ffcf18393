#include "engine/render/SpriteAssets.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <climits>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine::SpriteAssets {
namespace {
namespace fs = std::filesystem;

struct Entry {
  std::string path;
  std::string bytes;  // file contents, kept to re-rasterise SVGs
  bool vector = false;
  glm::vec2 natural{0.0f};
};

struct State {
  std::string root;
  bool rootSet = false;
  std::unordered_map<std::string, Entry> entries;
  std::unordered_set<std::string> missing;
};
State& S() {
  static State s;
  return s;
}

bool EndsWith(const std::string& s, const char* suffix) {
  std::string suf(suffix);
  return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

std::string FindFile(const std::string& name) {
  const std::string& root = Root();
  std::vector<fs::path> candidates;
  fs::path n(name);
  auto add = [&](const fs::path& p) {
    candidates.push_back(p);
    if (!EndsWith(name, ".svg") && !EndsWith(name, ".png")) {
      candidates.push_back(fs::path(p.string() + ".svg"));
      candidates.push_back(fs::path(p.string() + ".png"));
    }
  };
  if (n.is_absolute()) {
    add(n);
  } else {
    add(fs::path(root) / n);
    add(fs::path(root) / "sprites" / n);
  }
  std::error_code ec;
  for (auto& c : candidates)
    if (fs::is_regular_file(c, ec)) return c.string();
  return {};
}

Entry* Lookup(const std::string& name) {
  auto& s = S();
  if (auto it = s.entries.find(name); it != s.entries.end()) return &it->second;
  if (s.missing.count(name)) return nullptr;
  std::string path = FindFile(name);
  if (path.empty()) {
    s.missing.insert(name);
    Log::Warning("Sprite not found: " + name);
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  Entry e;
  e.path = path;
  e.bytes = ss.str();
  e.vector = EndsWith(path, ".svg");
  // SDL cannot wrap zero bytes, and its SVG reader leaks on text that is no SVG:
  // both are refused here.
  std::string refused;
  if (e.bytes.empty()) refused = "empty file";
  else if (e.bytes.size() > static_cast<std::size_t>(INT_MAX)) refused = "too large";
  else if (e.vector && e.bytes.find("<svg") == std::string::npos) refused = "no <svg> element";
  SDL_Surface* surf = nullptr;
  if (refused.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    surf = !rw ? nullptr : e.vector ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
    if (rw) SDL_RWclose(rw);
    if (!surf) refused = IMG_GetError();
  }
  if (!surf) {
    s.missing.insert(name);
    Log::Warning("Sprite unreadable: " + path + " (" + refused + ")");
    return nullptr;
  }
  e.natural = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
  SDL_FreeSurface(surf);
  return &s.entries.emplace(name, std::move(e)).first->second;
}
}  // namespace

void SetRoot(const std::string& root) {
  S().root = root;
  S().rootSet = true;
  Clear();
}

const std::string& Root() {
  auto& s = S();
  if (!s.rootSet) {
    const char* env = std::getenv("ZANSHIN_ASSETS");
    s.root = (env && *env) ? env : "assets";
    s.rootSet = true;
  }
  return s.root;
}

std::string Resolve(const std::string& name) {
  Entry* e = Lookup(name);
  return e ? e->path : std::string();
}

bool IsVector(const std::string& name) {
  Entry* e = Lookup(name);
  return e && e->vector;
}

glm::vec2 NaturalSize(const std::string& name) {
  Entry* e = Lookup(name);
  return e ? e->natural : glm::vec2(0.0f);
}

SDL_Surface* LoadSurface(const std::string& name, int longSide) {
  Entry* e = Lookup(name);
  if (!e) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(e->bytes.data(), static_cast<int>(e->bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surf = nullptr;
  if (e->vector) {
    // The rasteriser keeps the aspect ratio when only one side is given.
    bool wide = e->natural.x >= e->natural.y;
    surf = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
  } else {
    surf = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  return surf;
}

void Clear() {
  S().entries.clear();
  S().missing.clear();
}

}  // namespace engine::SpriteAssets
