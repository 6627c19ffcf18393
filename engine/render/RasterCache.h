#pragma once
// Rasterised pictures kept on disk between launches, so a second launch rasterises
// nothing: each SVG rasterised at a size is stored under a key of the file's bytes, the
// size and the rasteriser's version, and read back instead of rasterised again.
// The folder is the app's to choose (the user's cache folder, or one under the data
// folder), never the save. Files are outside input: one that is short, damaged, of
// another version or for another key is ignored (and removed), and the picture is
// rasterised again. The folder is kept under a byte budget, least recently used first.
// Safe on any thread once the folder is set.
//
//   SetFolder(dir)                 where the cache lives; empty: no cache
//   ContentKey(bytes)              the key of a picture's bytes (worked out once per file)
//   SizedKey(content, longSide)    the key of those bytes rasterised at a size
//   Load(key)                      the stored picture, or nullptr
//   Store(key, surface)            keeps a copy of a fresh picture (32-bit pixels only)
//   SetBudget(bytes)               the folder's limit (default kDefaultBudget)
//   Counts()                       hits, misses and stores since the start (tests, stats)
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::RasterCache {

struct CacheKey {
  uint64_t a = 0, b = 0;
  std::string FileName() const;  // 32 hex digits and ".px"
};

constexpr uint64_t kDefaultBudget = 96ull << 20;

void SetFolder(const std::string& dir);
const std::string& Folder();
void SetBudget(uint64_t bytes);
CacheKey ContentKey(std::string_view bytes);
CacheKey SizedKey(const CacheKey& content, int longSide);
SDL_Surface* Load(const CacheKey& key);
void Store(const CacheKey& key, SDL_Surface* surface);

struct Stats {
  long long hits = 0, misses = 0, stores = 0;
};
Stats Counts();

}  // namespace engine::RasterCache
