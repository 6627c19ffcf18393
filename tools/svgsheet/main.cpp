// svgsheet: renders SVG sprites through SDL2_image (the game's own rasteriser) into one
// contact-sheet PNG on a dusk background, so art can be judged as the game will show it.
//
//   svgsheet -o sheet.png assets/sprites/ninja            every SVG of a folder
//   svgsheet -o run.png --manifest assets/sprites/manifest.json --clip ninja/run --clip ninja/idle
//   svgsheet -o all.png --manifest assets/sprites/manifest.json --clip-prefix enemy/ --height 64
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/svgsheet/raster/Manifest.h"
#include "tools/svgsheet/raster/SvgRaster.h"

namespace fs = std::filesystem;
using zanshin::art::Image;

namespace {

// Used both as the margin around the sheet and as the gap between pictures, in both directions.
constexpr int kPad = 8;

// Keeps the order of the arguments and sorts only within each folder, because directory iteration
// order is unspecified and the sheet should come out the same every run. A path that isn't a
// folder passes through unchecked, so a missing file only shows up later as a rasterising failure.
std::vector<fs::path> Expand(const std::vector<std::string>& inputs) {
  std::vector<fs::path> out;
  for (const auto& in : inputs) {
    if (fs::is_directory(in)) {
      std::vector<fs::path> found;
      for (const auto& e : fs::recursive_directory_iterator(in))
        if (e.is_regular_file() && e.path().extension() == ".svg") found.push_back(e.path());
      std::sort(found.begin(), found.end());
      out.insert(out.end(), found.begin(), found.end());
    } else {
      out.emplace_back(in);
    }
  }
  return out;
}

// Rasterises at the given height, keeping the picture's own aspect ratio.
std::optional<Image> RenderAtHeight(const fs::path& file, int height) {
  // Two passes: the first load only supplies the proportions, the second draws at the final size
  // so that vector edges stay sharp. A 50x100 picture at height 128 becomes 50 * 128 / 100 = 64
  // wide; the max keeps very thin pictures at least one pixel wide.
  auto natural = zanshin::art::RasteriseSvg(file);
  if (!natural || natural->h == 0) return std::nullopt;
  const int width = std::max(1, natural->w * height / natural->h);
  return zanshin::art::RasteriseSvgSized(file, width, height);
}

// Draws the frame on the outermost pixels inside the w x h box, so it never spills into the
// padding. The white is about a quarter opaque, and corners come out slightly brighter because a
// row and a column both blend there.
void Outline(Image& sheet, int x0, int y0, int w, int h) {
  const std::uint32_t c = 0x40FFFFFFu;
  Image line;
  line.w = w;
  line.h = 1;
  line.px.assign(static_cast<std::size_t>(w), c);
  zanshin::art::Blit(sheet, line, x0, y0);
  zanshin::art::Blit(sheet, line, x0, y0 + h - 1);
  Image col;
  col.w = 1;
  col.h = h;
  col.px.assign(static_cast<std::size_t>(h), c);
  zanshin::art::Blit(sheet, col, x0, y0);
  zanshin::art::Blit(sheet, col, x0 + w - 1, y0);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Render SVG sprites into a contact sheet on a dusk background"};
  std::vector<std::string> inputs;
  std::string out = "sheet.png";
  std::string manifestPath;
  std::vector<std::string> clipNames;
  std::string clipPrefix;
  int height = 128;
  int maxWidth = 2048;
  bool outline = false;
  app.add_option("inputs", inputs, "SVG files or folders");
  app.add_option("-o,--out", out, "output PNG");
  app.add_option("--height", height, "height of each picture in px")->check(CLI::Range(8, 4096));
  app.add_option("--width", maxWidth, "widest sheet row in px before wrapping")->check(CLI::Range(64, 16384));
  app.add_option("--manifest", manifestPath, "sprite manifest, for --clip and --clip-prefix");
  app.add_option("--clip", clipNames, "clip to render as one row of frames (repeatable)");
  app.add_option("--clip-prefix", clipPrefix, "render every clip whose name starts with this, one row each");
  app.add_flag("--outline", outline, "outline each picture's canvas (to spot jitter)");
  // Returns from main here on a bad option or on --help, with the exit code CLI11 chooses.
  CLI11_PARSE(app, argc, argv);

  // Rows of pictures: each clip is its own row; loose files flow and wrap.
  std::vector<std::vector<fs::path>> rows;
  if (!manifestPath.empty()) {
    std::string error;
    auto manifest = zanshin::art::LoadManifest(manifestPath, error);
    if (!manifest) {
      std::fprintf(stderr, "svgsheet: %s\n", error.c_str());
      return 1;
    }
    // Prefix matches join the end of the --clip list in the map's name order, so explicitly named
    // clips come first, and a clip matched both ways gets two rows.
    if (!clipPrefix.empty())
      for (const auto& [name, clip] : manifest->clips)
        if (name.rfind(clipPrefix, 0) == 0) clipNames.push_back(name);
    // An unknown name ends the run before anything is rendered, unlike an unreadable picture,
    // which is only counted.
    for (const auto& name : clipNames) {
      auto it = manifest->clips.find(name);
      if (it == manifest->clips.end()) {
        std::fprintf(stderr, "svgsheet: no clip '%s' in %s\n", name.c_str(), manifestPath.c_str());
        return 1;
      }
      std::vector<fs::path> row;
      for (const auto& f : it->second.frames) row.push_back(manifest->root / f);
      rows.push_back(row);
    }
  }
  const auto loose = Expand(inputs);
  // All loose files share one row, below the clips, and rely on the wrapping further down.
  if (!loose.empty()) rows.push_back(loose);
  if (rows.empty()) {
    std::fprintf(stderr, "svgsheet: nothing to render (give SVG files, folders or --clip)\n");
    return 1;
  }

  struct Placed {
    Image img;
    int x, y;
  };
  // Layout comes before drawing because the background needs the final sheet size, which is known
  // only once every picture has been rendered and placed.
  std::vector<Placed> placed;
  int sheetW = 0;
  int y = kPad;
  int failures = 0;
  for (const auto& row : rows) {
    int x = kPad;
    int rowH = 0;
    for (const auto& file : row) {
      auto img = RenderAtHeight(file, height);
      if (!img) {
        std::fprintf(stderr, "svgsheet: cannot rasterise %s: %s\n", file.string().c_str(), IMG_GetError());
        // The position is left alone, so a failed picture leaves no gap in its row.
        ++failures;
        continue;
      }
      // The x > kPad test lets a picture wider than maxWidth stand alone on a line instead of
      // leaving an empty one above it. With maxWidth 300 and 128 px squares, the second ends at
      // 144 + 128 = 272 and fits; the third would start at 280, so it wraps to x = 8, y = 8 + 128
      // + 8 = 144.
      if (x > kPad && x + img->w > maxWidth) {
        y += rowH + kPad;
        x = kPad;
        rowH = 0;
      }
      // The pixels move into the list, so the size is read back from the stored copy and not from
      // img.
      placed.push_back({std::move(*img), x, y});
      const auto& p = placed.back();
      x += p.img.w + kPad;
      rowH = std::max(rowH, p.img.h);
      // x already includes the gap after the picture, which becomes the right margin; y gains its
      // bottom margin the same way.
      sheetW = std::max(sheetW, x);
    }
    y += rowH + kPad;
  }
  if (placed.empty()) return 1;

  Image sheet = zanshin::art::DuskBackground(sheetW, y);
  for (const auto& p : placed) {
    zanshin::art::Blit(sheet, p.img, p.x, p.y);
    if (outline) Outline(sheet, p.x, p.y, p.img.w, p.img.h);
  }
  if (!zanshin::art::SavePng(sheet, out)) {
    std::fprintf(stderr, "svgsheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  std::printf("svgsheet: %zu pictures -> %s (%dx%d)\n", placed.size(), out.c_str(), sheet.w, sheet.h);
  // Exit code 2 means the sheet was written but some pictures are missing from it; 1 means no
  // sheet was written.
  return failures == 0 ? 0 : 2;
}
