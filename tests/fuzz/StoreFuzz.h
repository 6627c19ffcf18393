#pragma once
// Shared by the store targets: the input's bytes become the store's file in a
// scratch folder (on a memory file system when there is one, so syncs are cheap),
// which is emptied after every input.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

class Scratch {
 public:
  Scratch() {
    namespace fs = std::filesystem;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                        : fs::temp_directory_path();
    dir_ = base / ("zanshin-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir_, ec);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes `bytes` as `name` in a fresh, empty folder and returns its path.
  std::filesystem::path Fresh(const std::string& name, const std::uint8_t* bytes, std::size_t size) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_, ec)) std::filesystem::remove_all(e.path(), ec);
    const std::filesystem::path file = dir_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return file;
  }

 private:
  std::filesystem::path dir_;
};

inline Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace fuzz
