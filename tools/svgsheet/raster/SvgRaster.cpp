/*
 * Turns SVG files or text into plain ARGB pixel arrays through SDL2_image, then measures,
 * composites and saves those arrays on the CPU. The three loaders differ only in their source and
 * size and all end in FromSurface, which gives every picture the same pixel layout. Blending, edge
 * comparison and PNG output rely on that layout, with straight, not premultiplied, alpha.
 */
#include "tools/svgsheet/raster/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace zanshin::art {
namespace {

// Takes ownership of the surface and frees it on every path. Null is accepted, so the loaders can
// pass on SDL2_image's result without checking it.
std::optional<Image> FromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (argb == nullptr) return std::nullopt;
  Image img;
  img.w = argb->w;
  img.h = argb->h;
  img.px.resize(static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h));
  SDL_LockSurface(argb);
  for (int y = 0; y < img.h; ++y) {
    // The pitch is in bytes and may include padding beyond w * 4, so rows are copied one at a
    // time.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + img.w, img.px.begin() + static_cast<std::ptrdiff_t>(y) * img.w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return img;
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

}  // namespace

std::optional<Image> RasteriseSvg(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (rw == nullptr) return std::nullopt;
  SDL_Surface* s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return FromSurface(s);
}

std::optional<Image> RasteriseSvgSized(const std::filesystem::path& file, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (rw == nullptr) return std::nullopt;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return FromSurface(s);
}

std::optional<Image> RasteriseSvgText(const std::string& svg, int width, int height) {
  // SDL reads the string's own memory without copying it, so svg must stay alive until the load
  // below is done. Empty text gives no stream and so no image.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (rw == nullptr) return std::nullopt;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return FromSurface(s);
}

std::size_t CountVisiblePixels(const Image& img) {
  return static_cast<std::size_t>(
      std::count_if(img.px.begin(), img.px.end(), [](std::uint32_t p) { return (p >> 24) != 0; }));
}

EdgeMatch CompareEdgeColumns(const Image& img, int threshold) {
  EdgeMatch m;
  // Too small to have two distinct edge columns: the zeroed result reads as a perfect match.
  if (img.w < 2 || img.h < 1) return m;
  long long sum = 0;
  int mismatched = 0;
  for (int y = 0; y < img.h; ++y) {
    const std::uint32_t a = img.At(0, y);
    const std::uint32_t b = img.At(img.w - 1, y);
    const int aa = Channel(a, 24);
    const int ba = Channel(b, 24);
    // A row's score is its largest difference over alpha and the three colours. Opaque against
    // fully transparent therefore scores 255 whatever the colours are.
    int worst = std::abs(aa - ba);
    for (int shift : {16, 8, 0}) {
      // Compare premultiplied colour so invisible pixels never differ.
      const int ca = Channel(a, shift) * aa / 255;
      const int cb = Channel(b, shift) * ba / 255;
      worst = std::max(worst, std::abs(ca - cb));
    }
    m.maxDiff = std::max(m.maxDiff, worst);
    sum += worst;
    if (worst > threshold) ++mismatched;
  }
  m.meanDiff = static_cast<double>(sum) / img.h;
  m.mismatchedFraction = static_cast<double>(mismatched) / img.h;
  return m;
}

// Clips pixel by pixel, so src may hang over any side of dst or miss it entirely.
void Blit(Image& dst, const Image& src, int x0, int y0) {
  for (int y = 0; y < src.h; ++y) {
    const int dy = y0 + y;
    if (dy < 0 || dy >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      const int dx = x0 + x;
      if (dx < 0 || dx >= dst.w) continue;
      const std::uint32_t s = src.At(x, y);
      const int sa = Channel(s, 24);
      if (sa == 0) continue;
      std::uint32_t& d = dst.At(dx, dy);
      const int da = Channel(d, 24);
      const int oa = sa + da * (255 - sa) / 255;
      std::uint32_t out = static_cast<std::uint32_t>(oa) << 24;
      for (int shift : {16, 8, 0}) {
        // Each colour is weighted by its alpha, then divided by the resulting alpha to get back to
        // straight colour. White at alpha 64 over an opaque 100 gives (255 * 64 + 100 * 255 * 191
        // / 255) / 255 = 35420 / 255, so 138.
        const int c = oa == 0 ? 0 : (Channel(s, shift) * sa + Channel(d, shift) * da * (255 - sa) / 255) / oa;
        out |= static_cast<std::uint32_t>(std::clamp(c, 0, 255)) << shift;
      }
      d = out;
    }
  }
}

Image DuskBackground(int w, int h) {
  Image img;
  img.w = w;
  img.h = h;
  img.px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Top violet night, bottom warm amber: the sky the game's silhouettes stand against.
  const int top[3] = {0x2b, 0x1d, 0x4a};
  const int mid[3] = {0x8a, 0x3f, 0x6e};
  const int low[3] = {0xf0, 0x9a, 0x5a};
  for (int y = 0; y < h; ++y) {
    // Runs from 0 at the top row to 1 at the bottom; a single row would otherwise divide by zero.
    const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
    int c[3];
    for (int i = 0; i < 3; ++i) {
      // Two linear ramps that meet at mid when t is 0.6. At t = 0.3 red is halfway from 43 to 138,
      // which truncates to 90.
      c[i] = t < 0.6 ? static_cast<int>(top[i] + (mid[i] - top[i]) * (t / 0.6))
                     : static_cast<int>(mid[i] + (low[i] - mid[i]) * ((t - 0.6) / 0.4));
    }
    const std::uint32_t p = 0xFF000000u | static_cast<std::uint32_t>(c[0]) << 16 |
                            static_cast<std::uint32_t>(c[1]) << 8 | static_cast<std::uint32_t>(c[2]);
    std::fill(img.px.begin() + static_cast<std::ptrdiff_t>(y) * w,
              img.px.begin() + static_cast<std::ptrdiff_t>(y + 1) * w, p);
  }
  return img;
}

bool SavePng(const Image& img, const std::filesystem::path& file) {
  // The surface borrows img's pixels instead of copying them, so img must outlive it and freeing
  // the surface leaves them intact. SDL wants a non-const pointer, hence the cast; saving only
  // reads.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.px.data()), img.w, img.h, 32,
                                                      img.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace zanshin::art
