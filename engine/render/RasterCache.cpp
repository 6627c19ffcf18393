#include "engine/render/RasterCache.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::RasterCache {
namespace {
namespace fs = std::filesystem;

// A stored picture: this header, then height rows of width x 4 bytes.
struct Header {
  char magic[4];
  uint32_t version;
  uint64_t keyA, keyB;
  uint32_t width, height, format;
  uint32_t reserved;
  uint64_t pixelBytes;
  uint64_t checksum;  // of the pixels
};
static_assert(sizeof(Header) == 56);
constexpr char kMagic[4] = {'Z', 'R', 'C', 'P'};
constexpr uint32_t kVersion = 1;
// No stored picture is larger than this on a side (pictures are capped at the screen).
constexpr uint32_t kLongestSide = 8192;

struct State {
  std::mutex lock;
  std::string folder;
  uint64_t budget = kDefaultBudget;
};
State& S() {
  static State s;
  return s;
}
std::atomic<long long> g_hits{0}, g_misses{0}, g_stores{0};

uint64_t Fnv1a(std::string_view bytes, uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// A second, independent hash: 64-bit multiply-xorshift over 8-byte words, fed in
// pieces (a picture's rows) or at once, with the same result.
class WordHash {
 public:
  explicit WordHash(uint64_t seed) : h_(seed) {}
  void Add(const unsigned char* p, size_t n) {
    total_ += n;
    while (n > 0) {
      if (pending_ == 0 && n >= 8) {
        for (; n >= 8; p += 8, n -= 8) Word(p);
        continue;
      }
      const size_t take = std::min(n, 8 - pending_);
      std::memcpy(buf_ + pending_, p, take);
      pending_ += take;
      p += take;
      n -= take;
      if (pending_ == 8) {
        Word(buf_);
        pending_ = 0;
      }
    }
  }
  uint64_t Done() {
    uint64_t tail = 0;
    std::memcpy(&tail, buf_, pending_);
    uint64_t h = (h_ ^ (total_ * 0x9e3779b97f4a7c15ull) ^ (tail * 0xbf58476d1ce4e5b9ull)) * 0x94d049bb133111ebull;
    return h ^ (h >> 32);
  }

 private:
  void Word(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    w *= 0xbf58476d1ce4e5b9ull;
    w ^= w >> 31;
    h_ = (h_ ^ w) * 0x94d049bb133111ebull;
    h_ ^= h_ >> 29;
  }
  uint64_t h_;
  uint64_t total_ = 0;
  unsigned char buf_[8] = {};
  size_t pending_ = 0;
};

uint64_t Mix(std::string_view bytes, uint64_t seed) {
  WordHash h(seed);
  h.Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return h.Done();
}

constexpr uint64_t kPixelSeed = 0x5a4e5348u;

uint64_t Checksum(const unsigned char* p, size_t n) {
  WordHash h(kPixelSeed);
  h.Add(p, n);
  return h.Done();
}

std::string FolderCopy() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().folder;
}

void Forget(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Least recently used first, until the folder is under three quarters of its budget.
void Trim(const fs::path& dir, uint64_t budget) {
  struct File {
    fs::path path;
    fs::file_time_type used;
    uint64_t size;
  };
  std::vector<File> files;
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    if (it->path().extension() == ".tmp") {
      // Left by a writer that never finished (a crash): gone once it is old.
      if (fs::file_time_type::clock::now() - it->last_write_time(e2) > std::chrono::minutes(10)) Forget(it->path());
      continue;
    }
    if (it->path().extension() != ".px") continue;
    const uint64_t size = it->file_size(e2);
    if (e2) continue;
    files.push_back({it->path(), it->last_write_time(e2), size});
    total += size;
  }
  if (total <= budget) return;
  std::sort(files.begin(), files.end(), [](const File& x, const File& y) { return x.used < y.used; });
  for (const File& f : files) {
    if (total <= budget / 4 * 3) break;
    Forget(f.path);
    total -= std::min(total, f.size);
  }
}
}  // namespace

std::string CacheKey::FileName() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx%016llx.px", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return buf;
}

void SetFolder(const std::string& dir) {
  std::lock_guard<std::mutex> g(S().lock);
  S().folder = dir;
}

const std::string& Folder() { return S().folder; }

void SetBudget(uint64_t bytes) {
  std::lock_guard<std::mutex> g(S().lock);
  S().budget = bytes;
}

CacheKey ContentKey(std::string_view bytes) { return {Fnv1a(bytes, 0xcbf29ce484222325ull), Mix(bytes, 0x243f6a88u)}; }

CacheKey SizedKey(const CacheKey& content, int longSide) {
  // The rasteriser's version is part of the key: another one may draw other pixels.
  const SDL_version* v = IMG_Linked_Version();
  const uint64_t salt = (uint64_t{v->major} << 48) ^ (uint64_t{v->minor} << 40) ^ (uint64_t{v->patch} << 32) ^
                        (uint64_t{kVersion} << 56) ^ static_cast<uint32_t>(longSide);
  auto mix = [](uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  };
  return {mix(content.a ^ salt), mix(content.b + 0x9e3779b97f4a7c15ull * (salt | 1))};
}

SDL_Surface* Load(const CacheKey& key) {
  const std::string dir = FolderCopy();
  if (dir.empty()) return nullptr;
  const fs::path path = fs::path(dir) / key.FileName();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    g_misses++;
    return nullptr;
  }
  Header h{};
  in.read(reinterpret_cast<char*>(&h), sizeof h);
  auto refuse = [&](const char* why) -> SDL_Surface* {
    // Nothing is logged: this runs on worker threads, and the log joins the trace.
    (void)why;
    in.close();
    Forget(path);
    g_misses++;
    return nullptr;
  };
  if (!in || std::memcmp(h.magic, kMagic, 4) != 0 || h.version != kVersion) return refuse("not a cached picture");
  if (h.keyA != key.a || h.keyB != key.b) return refuse("another picture's");
  if (h.width == 0 || h.height == 0 || h.width > kLongestSide || h.height > kLongestSide ||
      h.pixelBytes != uint64_t{h.width} * h.height * 4 || SDL_BYTESPERPIXEL(h.format) != 4 ||
      SDL_ISPIXELFORMAT_INDEXED(h.format) || SDL_ISPIXELFORMAT_FOURCC(h.format))
    return refuse("a size or format out of range");
  // The file must hold what the header says before anything that size is made.
  std::error_code sizeError;
  if (fs::file_size(path, sizeError) != sizeof(Header) + h.pixelBytes || sizeError) return refuse("short or long");
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
  if (!s) return refuse("no surface");
  const size_t row = size_t{h.width} * 4;
  auto* pixels = static_cast<unsigned char*>(s->pixels);
  bool ok = true;
  if (static_cast<size_t>(s->pitch) == row) {
    in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(h.pixelBytes));
    ok = static_cast<bool>(in) && Checksum(pixels, h.pixelBytes) == h.checksum;
  } else {
    std::vector<unsigned char> all(h.pixelBytes);
    in.read(reinterpret_cast<char*>(all.data()), static_cast<std::streamsize>(all.size()));
    ok = static_cast<bool>(in) && Checksum(all.data(), all.size()) == h.checksum;
    for (uint32_t y = 0; ok && y < h.height; ++y)
      std::memcpy(pixels + size_t{y} * static_cast<size_t>(s->pitch), all.data() + y * row, row);
  }
  if (ok && in.peek() != std::char_traits<char>::eof()) ok = false;  // longer than it says
  if (!ok) {
    SDL_FreeSurface(s);
    return refuse("short or damaged");
  }
  in.close();
  // Used now: the last to go when the folder is trimmed.
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  g_hits++;
  return s;
}

void Store(const CacheKey& key, SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0 || !surface->format) return;
  const uint32_t format = surface->format->format;
  if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_ISPIXELFORMAT_FOURCC(format)) return;
  std::string dir;
  uint64_t budget = 0;
  {
    std::lock_guard<std::mutex> g(S().lock);
    dir = S().folder;
    budget = S().budget;
  }
  if (dir.empty()) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return;
  // The pixels are read from the surface as they are, row by row: no copy of a
  // picture is made to store it.
  const size_t row = static_cast<size_t>(surface->w) * 4;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
  WordHash sum(kPixelSeed);
  for (int y = 0; y < surface->h; ++y) sum.Add(pixels + static_cast<size_t>(y) * surface->pitch, row);
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.version = kVersion;
  h.keyA = key.a;
  h.keyB = key.b;
  h.width = static_cast<uint32_t>(surface->w);
  h.height = static_cast<uint32_t>(surface->h);
  h.format = format;
  h.pixelBytes = row * static_cast<size_t>(surface->h);
  h.checksum = sum.Done();
  // Written whole under a name of its own, then moved into place: a reader never sees
  // half a picture, and two writers of one picture do not mix.
  static std::atomic<unsigned> serial{0};
  const fs::path final = fs::path(dir) / key.FileName();
  const fs::path temp = fs::path(dir) / (key.FileName() + "." + std::to_string(::getpid()) + "." +
                                         std::to_string(serial.fetch_add(1)) + ".tmp");
  bool written = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < surface->h && out; ++y)
      out.write(reinterpret_cast<const char*>(pixels + static_cast<size_t>(y) * surface->pitch),
                static_cast<std::streamsize>(row));
    written = static_cast<bool>(out);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!written) {
    Forget(temp);
    return;
  }
  fs::rename(temp, final, ec);
  if (ec) {
    Forget(temp);
    return;
  }
  g_stores++;
  Trim(dir, budget);
}

Stats Counts() { return {g_hits.load(), g_misses.load(), g_stores.load()}; }

}  // namespace engine::RasterCache
