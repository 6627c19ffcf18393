#include "engine/render/SpriteAssets.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RasterCache.h"

namespace engine::SpriteAssets {
namespace {
// What a picture may cost to rasterise: its numbers (coordinates, sizes) bound its
// points. Ours have a few thousand; a path of hundreds of thousands of points takes
// many seconds and hundreds of megabytes, so it is refused before it is read.
constexpr std::size_t kMaxSvgNumbers = 200000;

std::size_t SvgNumbers(const std::string& text) {
  std::size_t n = 0;
  bool inNumber = false;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (digit && !inNumber) ++n;
    inNumber = digit || (inNumber && c == '.');
  }
  return n;
}

namespace fs = std::filesystem;

struct Entry {
  std::string path;
  Picture picture;  // the file's contents, kept to re-rasterise SVGs
  float rasterScale = 1.0f;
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

// Returns the first regular file among the candidates, or an empty string. For "hero" under the
// root "assets" the order is assets/hero, assets/hero.svg, assets/hero.png, then the same three
// under assets/sprites, so an SVG wins over a PNG beside it. A name that already ends in either
// suffix is tried only as written.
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

// A whole number of pixels ("256" or "256px"), else nothing.
std::optional<int> WholePixels(std::string_view v) {
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole text must be used up, so "12.5" and "100%" give nothing and leave the size to the
  // decoder. 32768 is the largest value accepted.
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0 || n > 1 << 15) return std::nullopt;
  return n;
}

// The value of attribute `name` in the tag text, if it is there.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Whitespace must come before the name, or a search for "width" would stop at the tail of
    // "stroke-width". The loop goes on past such false matches.
    bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t q = at + name.size();
    if (!starts || q + 1 >= tag.size() || tag[q] != '=' || (tag[q + 1] != '"' && tag[q + 1] != '\'')) continue;
    size_t close = tag.find(tag[q + 1], q + 2);
    if (close == std::string_view::npos) return std::nullopt;
    // The view leaves out the quotes and points into the caller's bytes, so it lasts only as long
    // as they do.
    return tag.substr(q + 2, close - q - 2);
  }
  return std::nullopt;
}

// The natural size as the decoder would give it, read from the header: a PNG's IHDR,
// or an SVG's width and height when both are whole pixels. Anything else: nothing.
std::optional<glm::vec2> HeaderSize(std::string_view bytes, bool vector) {
  if (!vector) {
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width and height end at byte 24, after the 8-byte signature, the chunk's 4-byte length and
    // its 4-byte type, so a shorter file cannot be read here.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSig, 8) != 0 || bytes.substr(12, 4) != "IHDR")
      return std::nullopt;
    auto be32 = [&](size_t at) {
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
      // Bytes are taken as unsigned so that values above 127 don't sign-extend; 0, 0, 1, 0 gives
      // 256.
      return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return glm::vec2(static_cast<float>(w), static_cast<float>(h));
  }
  size_t open = bytes.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  size_t close = bytes.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = bytes.substr(open, close - open);
  auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
  if (!w || !h) return std::nullopt;
  auto pw = WholePixels(*w), ph = WholePixels(*h);
  if (!pw || !ph) return std::nullopt;
  return glm::vec2(static_cast<float>(*pw), static_cast<float>(*ph));
}

// A soft picture (a glow, a gradient disc) says in its root tag that it may be rasterised
// at a fraction of its drawn size and scaled up: data-raster-scale="0.25". Anything
// unreadable or outside (0, 1] counts as 1.
float RasterScaleOf(std::string_view bytes) {
  size_t open = bytes.find("<svg");
  if (open == std::string_view::npos) return 1.0f;
  size_t close = bytes.find('>', open);
  if (close == std::string_view::npos) return 1.0f;
  auto v = Attribute(bytes.substr(open, close - open), "data-raster-scale");
  if (!v) return 1.0f;
  float f = 0.0f;
#ifndef __EMSCRIPTEN__
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), f);
  if (ec != std::errc() || end != v->data() + v->size() || !(f > 0.0f) || f > 1.0f) return 1.0f;
#else
  // emscripten's C++ library cannot read a float with from_chars; strtof reads the same
  // numbers once what from_chars refuses (a sign, spaces) is refused first.
  const std::string text(*v);
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return 1.0f;
  char* end = nullptr;
  f = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !(f > 0.0f) || f > 1.0f) return 1.0f;
#endif
  return std::max(f, 1.0f / 64.0f);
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
  auto bytes = std::make_shared<std::string>(ss.str());
  e.picture.bytes = bytes;
  e.picture.vector = EndsWith(path, ".svg");
  if (e.picture.vector) {
    const RasterCache::CacheKey content = RasterCache::ContentKey(*bytes);
    e.picture.contentA = content.a;
    e.picture.contentB = content.b;
  }
  const std::string& text = *bytes;
  const bool vector = e.picture.vector;
  // SDL cannot wrap zero bytes, and its SVG reader leaks on text that is no SVG:
  // both are refused here.
  std::string refused;
  if (text.empty())
    refused = "empty file";
  else if (text.size() > static_cast<std::size_t>(INT_MAX))
    refused = "too large";
  else if (vector && text.find("<svg") == std::string::npos)
    refused = "no <svg> element";
  else if (vector && SvgNumbers(text) > kMaxSvgNumbers)
    refused = "too complex: more than " + std::to_string(kMaxSvgNumbers) + " numbers";
  // The size is read from the file's header; only a header we cannot read exactly
  // costs a full decode.
  std::optional<glm::vec2> size;
  if (refused.empty()) size = HeaderSize(text, vector);
  if (refused.empty() && vector) e.rasterScale = RasterScaleOf(text);
  if (size) {
    e.picture.natural = *size;
  } else {
    SDL_Surface* surf = nullptr;
    if (refused.empty()) {
      SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
      surf = !rw ? nullptr : vector ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
      if (rw) SDL_RWclose(rw);
      if (!surf) refused = IMG_GetError();
    }
    if (!surf) {
      s.missing.insert(name);
      Log::Warning("Sprite unreadable: " + path + " (" + refused + ")");
      return nullptr;
    }
    e.picture.natural = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
    SDL_FreeSurface(surf);
  }
  return &s.entries.emplace(name, std::move(e)).first->second;
}
}  // namespace

void SetRoot(const std::string& root) {
  S().root = root;
  S().rootSet = true;
  // Entries and misses are keyed by name alone, so those found under the old root would otherwise
  // still answer.
  Clear();
}

const std::string& Root() {
  auto& s = S();
  // The environment is read once, on first use, and not at all if SetRoot came earlier. A variable
  // that is set but empty counts as unset.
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
  return e && e->picture.vector;
}

glm::vec2 NaturalSize(const std::string& name) {
  Entry* e = Lookup(name);
  return e ? e->picture.natural : glm::vec2(0.0f);
}

float RasterScale(const std::string& name) {
  Entry* e = Lookup(name);
  return e ? e->rasterScale : 1.0f;
}

// The copy shares ownership of the file's bytes, so it can still be rasterised after Clear. An
// unknown name gives a Picture without bytes, which Rasterise answers with null.
Picture Find(const std::string& name) {
  Entry* e = Lookup(name);
  return e ? e->picture : Picture{};
}

SDL_Surface* Rasterise(const Picture& picture, int longSide) {
  if (!picture.bytes) return nullptr;
  RasterCache::CacheKey key;
  if (picture.vector) {
    key = RasterCache::SizedKey({picture.contentA, picture.contentB}, longSide);
    if (SDL_Surface* cached = RasterCache::Load(key)) return cached;
  }
  const std::string& bytes = *picture.bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surf = nullptr;
  if (picture.vector) {
    // The rasteriser keeps the aspect ratio when only one side is given.
    bool wide = picture.natural.x >= picture.natural.y;
    surf = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
  } else {
    surf = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  if (surf && picture.vector) RasterCache::Store(key, surf);
  return surf;
}

SDL_Surface* LoadSurface(const std::string& name, int longSide) { return Rasterise(Find(name), longSide); }

// Forgets misses as well as entries, so the next query of any name goes back to the disk. The root
// is kept.
void Clear() {
  S().entries.clear();
  S().missing.clear();
}

}  // namespace engine::SpriteAssets
