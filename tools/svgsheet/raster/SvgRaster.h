#pragma once
// Rasterising sprites the way the game sees them: SDL2_image's SVG loader at a chosen size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zanshin::art {

// A rasterised picture, one 0xAARRGGBB value per pixel, rows top to bottom.
struct Image {
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> px;

  std::uint32_t At(int x, int y) const {
    return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  }
  std::uint32_t& At(int x, int y) {
    return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  }
};

// The picture's own size (its width/height or viewBox), as SDL2_image reads it.
std::optional<Image> RasteriseSvg(const std::filesystem::path& file);
// Rasterised to exactly width x height pixels.
std::optional<Image> RasteriseSvgSized(const std::filesystem::path& file, int width, int height);
// Same, from SVG text in memory.
std::optional<Image> RasteriseSvgText(const std::string& svg, int width, int height);

// Number of pixels with any alpha.
std::size_t CountVisiblePixels(const Image& img);

// How well the left and right edge columns of a horizontally tiling strip agree:
// the largest and the mean per-channel difference (alpha-weighted colour) over the height.
struct EdgeMatch {
  int maxDiff = 0;
  double meanDiff = 0.0;
  double mismatchedFraction = 0.0;  // share of rows whose difference exceeds the threshold
};
EdgeMatch CompareEdgeColumns(const Image& img, int threshold = 40);

// Draws src onto dst at (x, y) with source-over blending.
void Blit(Image& dst, const Image& src, int x, int y);
// A dusk gradient (warm horizon at the bottom, violet night at the top).
Image DuskBackground(int w, int h);

bool SavePng(const Image& img, const std::filesystem::path& file);

}  // namespace zanshin::art
