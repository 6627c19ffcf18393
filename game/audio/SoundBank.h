#pragma once
// The game's sound list: the bank (assets/sounds/bank.json) with the clips the
// build synthesised from it.
#include <filesystem>
#include <vector>

#include "game/audio/Sound.h"

namespace zanshin {

// Reads a bank file and each entry's "<name>.wav" from `wavDir`. Entries without a
// readable clip are kept (they play nothing); a bank that cannot be read gives an
// empty list. Problems are logged as warnings.
std::vector<Sound> LoadSoundBank(const std::filesystem::path& bankFile, const std::filesystem::path& wavDir);

// The game's own list, read once per process from the generated assets' sounds folder.
const std::vector<Sound>& GameSoundBank();
// Starts decoding the game's clips on worker threads, at start-up, so GameSoundBank()
// finds them ready; what it logs, and in which order, stays as without it.
void StartLoadingGameSoundBank();

}  // namespace zanshin
