#pragma once
// The game's sound list: the bank (assets/sounds/bank.json) with the clips the
// build synthesised from it.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/Sound.h"

namespace zanshin {

// Reads a bank file and each entry's "<name>.wav" from `wavDir`. Entries without a
// readable clip are kept (they play nothing); a bank that cannot be read gives an
// empty list. Problems are logged as warnings.
std::vector<Sound> LoadSoundBank(const std::filesystem::path& bankFile, const std::filesystem::path& wavDir);

// LoadSoundBank in two steps, so the clips are decoded on worker threads while the game
// starts: the constructor lists the bank's clips and starts decoding them (which logs
// nothing); Finish() decodes whatever is left itself, then reads the bank on the
// caller's thread with the clips decoded ahead, logging what LoadSoundBank logs, in the
// same order. An entry whose place in the list no longer matches is read then.
class SoundBankLoad {
 public:
  SoundBankLoad(std::filesystem::path bankFile, std::filesystem::path wavDir);
  ~SoundBankLoad();  // waits for the decoding
  SoundBankLoad(const SoundBankLoad&) = delete;
  SoundBankLoad& operator=(const SoundBankLoad&) = delete;
  std::vector<Sound> Finish();
  void Wait() const;

  struct Clip {
    std::string name;  // the entry's, at its place in the bank's list
    engine::AudioClipPtr clip;
    std::string warning;  // what reading it logs
  };

 private:
  struct Work;
  std::filesystem::path bankFile_, wavDir_;
  std::shared_ptr<Work> work_;
  std::vector<std::future<void>> helpers_;
};

// The game's own list, read once per process from the generated assets' sounds folder.
const std::vector<Sound>& GameSoundBank();
// Starts decoding the game's clips on worker threads, at start-up, for GameSoundBank().
void StartLoadingGameSoundBank();

}  // namespace zanshin
