// sfxsynth: makes the game's sounds from their recipes.
//   sfxsynth --bank assets/sounds/bank.json --out DIR   every sound of the bank as DIR/<name>.wav
//   sfxsynth --bank assets/sounds/bank.json --table     length, peak and loudness of every sound
//   sfxsynth RECIPE.json -o OUT.wav [--variant N]       one recipe

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/sfxsynth/src/Bank.h"
#include "tools/sfxsynth/src/Level.h"
#include "tools/sfxsynth/src/Recipe.h"
#include "tools/sfxsynth/src/Synth.h"
#include "tools/sfxsynth/src/Wav.h"

int main(int argc, char** argv) {
  CLI::App app{"Makes the game's sounds from text recipes."};
  std::string bankFile, outDir, recipe, outFile;
  std::vector<std::string> only;
  int variant = 0;
  bool quiet = false, table = false;
  // The two modes are kept apart by the parser: the options below are tied by needs and excludes
  // to either the bank or the recipe, and a mix of both is refused before any work starts.
  auto* bankOpt = app.add_option("--bank", bankFile, "the sound bank (bank.json)")->check(CLI::ExistingFile);
  app.add_option("--out", outDir, "folder for the bank's WAV files")->needs(bankOpt);
  app.add_option("--only", only, "render only these bank names")->needs(bankOpt);
  auto* recipeOpt = app.add_option("recipe", recipe, "one recipe file")->check(CLI::ExistingFile)->excludes(bankOpt);
  app.add_option("-o,--output", outFile, "the WAV file for one recipe")->needs(recipeOpt);
  app.add_option("--variant", variant, "which variant of the recipe (0 = itself)")
      ->needs(recipeOpt)
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--table", table, "print each sound's length, peak and loudness instead of writing files")
      ->needs(bankOpt)
      ->excludes("--out");
  app.add_flag("-q,--quiet", quiet, "print only errors");
  CLI11_PARSE(app, argc, argv);

  try {
    if (!recipe.empty()) {
      // needs only says that --output requires a recipe, not the reverse, so that is checked here.
      // Throwing the parser's own error type gives the same message and exit code as other usage
      // mistakes.
      if (outFile.empty()) throw CLI::RequiredError("--output");
      const sfx::Clip clip = sfx::render(sfx::loadRecipe(recipe, variant));
      sfx::writeWav(outFile, sfx::toPcm(clip.sampleRate, clip.samples));
      return 0;
    }
    // Reached when neither mode is complete, for example with --bank alone. Usage mistakes found
    // here return 2, failures during the work 1.
    if (bankFile.empty() || (outDir.empty() && !table)) {
      std::fputs("give --bank FILE --out DIR, or RECIPE -o FILE (see --help)\n", stderr);
      return 2;
    }
    const sfx::Bank bank = sfx::loadBank(bankFile);
    if (!table) std::filesystem::create_directories(outDir);
    std::vector<sfx::Level> levels;
    std::size_t bytes = 0, count = 0;
    // Checks all requested names before rendering any, so a misspelt one stops the run before a
    // single WAV is written.
    for (const std::string& name : only) {
      bool found = false;
      for (const auto& e : bank.sounds) found = found || e.name == name;
      if (!found) throw sfx::RecipeError("no sound named '" + name + "' in the bank");
    }
    for (const auto& entry : bank.sounds) {
      // An empty list means the whole bank. Sounds come out in bank order, whatever the order of
      // the --only names.
      if (!only.empty() && std::find(only.begin(), only.end(), entry.name) == only.end()) continue;
      const sfx::Clip clip = sfx::renderEntry(bank, entry);
      // In table mode only the measured levels are kept, and no file is written.
      if (table) {
        levels.push_back(sfx::measure(entry.name, entry.type, clip));
        continue;
      }
      const sfx::Pcm pcm = sfx::toPcm(clip.sampleRate, clip.samples);
      sfx::writeWav(std::filesystem::path(outDir) / (entry.name + ".wav"), pcm);
      // A 44-byte header plus two bytes per mono sample: one second at 44100 Hz counts 88,244
      // bytes.
      bytes += 44 + pcm.samples.size() * 2;
      ++count;
    }
    if (table) std::fputs(sfx::levelTable(levels).c_str(), stdout);
    if (!quiet && !table) std::printf("sfxsynth: %zu sounds, %.1f MB\n", count, bytes / 1048576.0);
  } catch (const CLI::Error& e) {
    // This handler has to stand before the std::exception one, because CLI::Error derives from it
    // and would otherwise be reported as a plain error with code 1.
    return app.exit(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxsynth: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
