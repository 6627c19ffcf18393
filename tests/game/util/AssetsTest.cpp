/*
 * Checks where the game looks for its assets and how the chosen root is then served to readers.
 * The fixture starts each test with a private folder tree and without the two asset variables. The
 * parameterized cases vary the tree and the executable's folder, while the plain tests set the
 * command line, the environment and the executable's folder against each other. FindAssetRoot
 * answers with an empty string when nothing fits; SetAssetRoot changes process-wide state that
 * AssetRoot, AssetPath and BuildAssetRoot read afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/util/Assets.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder with $ZANSHIN_ASSETS and $ZANSHIN_BUILD_ASSETS cleared (the test runner
// sets them), put back afterwards along with the run's chosen root.
class AssetLookup : public ::testing::Test {
 protected:
  fs::path dir;
  std::optional<std::string> savedAssets, savedBuild;

  void SetUp() override {
    // The process id keeps test processes that run at once apart. Tests in one process share the
    // path, so leftovers are removed before the folder is made.
    dir = fs::temp_directory_path() / ("zanshin-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    savedAssets = Take("ZANSHIN_ASSETS");
    savedBuild = Take("ZANSHIN_BUILD_ASSETS");
  }
  void TearDown() override {
    if (savedAssets) ::setenv("ZANSHIN_ASSETS", savedAssets->c_str(), 1);
    if (savedBuild) ::setenv("ZANSHIN_BUILD_ASSETS", savedBuild->c_str(), 1);
    zanshin::SetAssetRoot(savedAssets.value_or("assets"), false);
    fs::remove_all(dir);
  }
  // The value is copied before the variable is unset, since the pointer from getenv may not
  // outlive that. A variable set to nothing comes back as an empty string, not as nullopt, so
  // TearDown still restores it.
  static std::optional<std::string> Take(const char* name) {
    const char* v = std::getenv(name);
    std::optional<std::string> out;
    if (v) out = v;
    ::unsetenv(name);
    return out;
  }
  // Lays out an assets folder (only the file that marks one) at `relative`.
  fs::path Assets(const std::string& relative) {
    fs::path p = dir / relative;
    fs::create_directories(p / "sprites");
    std::ofstream(p / "sprites" / "manifest.json") << "{}";
    return p;
  }
  // Works on the text alone: "." and ".." are folded without touching the disk or following links.
  std::string Norm(const fs::path& p) { return p.lexically_normal().string(); }
};

struct Layout {
  const char* name;
  std::vector<std::string> assetFolders;  // relative to the scratch folder
  std::string exe;                        // the executable's folder
  std::string expect;                     // empty: nothing found
};

class AssetLayouts : public AssetLookup, public ::testing::WithParamInterface<Layout> {};

TEST_P(AssetLayouts, FoundFromTheExecutable) {
  const Layout& l = GetParam();
  for (const auto& a : l.assetFolders) Assets(a);
  fs::create_directories(dir / l.exe);
  // With no command line choice and the variables cleared, only the search from the executable's
  // folder is left.
  const std::string found = zanshin::FindAssetRoot("", dir / l.exe);
  if (l.expect.empty())
    EXPECT_EQ(found, "");
  else
    EXPECT_EQ(found, Norm(dir / l.expect));
}

// The reach upwards is bounded: from build/game/app the assets lie in a folder two levels up and
// are found, while from a/b/c/d they lie three levels up and are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLayouts,
    ::testing::Values(
        Layout{"installed", {"usr/share/zanshin/assets"}, "usr/bin", "usr/share/zanshin/assets"},
        Layout{"build_tree", {"build/assets"}, "build/game", "build/assets"},
        Layout{"build_tree_deeper", {"build/assets"}, "build/game/app", "build/assets"},
        Layout{"beside", {"pkg/assets"}, "pkg", "pkg/assets"},
        // An installed copy with a stray assets folder beside its bin: the installed one wins.
        Layout{"installed_before_build", {"p/share/zanshin/assets", "p/assets"}, "p/bin", "p/share/zanshin/assets"},
        Layout{"too_far", {"a/assets"}, "a/b/c/d", ""}, Layout{"none", {}, "bin", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetLookup, AFolderWithoutTheManifestIsNotAnAssetsFolder) {
  fs::create_directories(dir / "build" / "assets" / "tuning");
  fs::create_directories(dir / "build" / "game");
  EXPECT_EQ(zanshin::FindAssetRoot("", dir / "build" / "game"), "");
}

TEST_F(AssetLookup, TheCommandLineWinsAndIsChecked) {
  const fs::path mine = Assets("mine");
  Assets("build/assets");
  ::setenv("ZANSHIN_ASSETS", (dir / "env").c_str(), 1);
  EXPECT_EQ(zanshin::FindAssetRoot(mine.string(), dir / "build" / "game"), mine.string());
  // A bad choice on the command line ends the search: build/assets exists and the variable is set,
  // yet neither is used instead.
  fs::create_directories(dir / "empty");
  EXPECT_EQ(zanshin::FindAssetRoot((dir / "empty").string(), dir / "build" / "game"), "")
      << "a folder named on the command line must hold the assets";
  // The "env" folder was never created, so a path from the environment is returned without the
  // check the command line gets.
  EXPECT_EQ(zanshin::FindAssetRoot("", dir / "build" / "game"), (dir / "env").string())
      << "the environment comes before the executable's folder";
}

TEST_F(AssetLookup, SoundsFollowTheCommandLineOverTheEnvironment) {
  ::setenv("ZANSHIN_BUILD_ASSETS", "/generated", 1);
  zanshin::SetAssetRoot("/found", false);
  EXPECT_EQ(zanshin::AssetRoot(), "/found");
  EXPECT_EQ(zanshin::BuildAssetRoot(), "/generated");
  // The second argument decides who wins for sounds: with true the root itself overrides
  // ZANSHIN_BUILD_ASSETS, with false the variable stays in force.
  zanshin::SetAssetRoot("/asked", true);
  EXPECT_EQ(zanshin::AssetPath("tuning/world.json"), "/asked/tuning/world.json");
  EXPECT_EQ(zanshin::BuildAssetRoot(), "/asked");
  ::unsetenv("ZANSHIN_BUILD_ASSETS");
  zanshin::SetAssetRoot("/found", false);
  EXPECT_EQ(zanshin::BuildAssetRoot(), "/found") << "one folder holds the sounds too";
}

}  // namespace
