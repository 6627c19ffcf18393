// Drives a fuzz target without libFuzzer: every file of the corpus folders given,
// then a fixed number of mutations of them from a fixed seed, so a run is the
// same on every machine and takes seconds.
//   fuzz_<target> [--mutations N] [--seed S] [--max-len BYTES] CORPUS_DIR...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// xorshift64*: small, fast and the same everywhere.
struct Rng {
  std::uint64_t s;
  std::uint64_t Next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 2685821657736338717ull;
  }
  std::size_t Below(std::size_t n) { return n ? static_cast<std::size_t>(Next() % n) : 0; }
};

// Pieces worth splicing into the text targets: structure a random byte seldom makes.
const char* const kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               "\"",
                               ":",
                               ",",
                               "\n",
                               "\\u0000",
                               "\\n",
                               "null",
                               "true",
                               "-1",
                               "1e39",
                               "9223372036854775808",
                               "18446744073709551615",
                               "\"frame\"",
                               "\"key\"",
                               "\"action\"",
                               "\"touch\"",
                               "\"phase\"",
                               "\"click\"",
                               "\"app\"",
                               "\"down\"",
                               "\"began\"",
                               "\"pause\"",
                               "\"id\"",
                               "\"x\"",
                               ""};  // "" stands for one NUL byte

void Mutate(Bytes& b, const std::vector<Bytes>& pool, Rng& rng, std::size_t maxLen) {
  const int steps = 1 + static_cast<int>(rng.Below(4));
  for (int i = 0; i < steps; ++i) {
    switch (rng.Below(7)) {
      case 0:  // flip a bit
        if (!b.empty()) b[rng.Below(b.size())] ^= static_cast<std::uint8_t>(1u << rng.Below(8));
        break;
      case 1:  // set a byte to an edge value
        if (!b.empty()) {
          static const std::uint8_t kEdges[] = {0, 1, 0x7f, 0x80, 0xff, '0', '9', ' '};
          b[rng.Below(b.size())] = kEdges[rng.Below(std::size(kEdges))];
        }
        break;
      case 2: {  // delete a run
        if (b.empty()) break;
        const std::size_t at = rng.Below(b.size());
        const std::size_t n = std::min(b.size() - at, 1 + rng.Below(16));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 3: {  // insert a token
        const char* t = kTokens[rng.Below(std::size(kTokens))];
        const std::size_t len = *t ? std::strlen(t) : 1;
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng.Below(b.size() + 1)), t, t + len);
        break;
      }
      case 4: {  // repeat a run
        if (b.empty()) break;
        const std::size_t at = rng.Below(b.size());
        const std::size_t n = std::min(b.size() - at, 1 + rng.Below(64));
        Bytes run(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
        break;
      }
      case 5: {  // splice in part of another input
        const Bytes& other = pool[rng.Below(pool.size())];
        if (other.empty()) break;
        const std::size_t from = rng.Below(other.size());
        const std::size_t n = std::min(other.size() - from, 1 + rng.Below(256));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng.Below(b.size() + 1)),
                 other.begin() + static_cast<std::ptrdiff_t>(from),
                 other.begin() + static_cast<std::ptrdiff_t>(from + n));
        break;
      }
      default:  // overwrite a run with random bytes (damaged pages)
        if (!b.empty()) {
          const std::size_t at = rng.Below(b.size());
          const std::size_t n = std::min(b.size() - at, 1 + rng.Below(32));
          for (std::size_t k = 0; k < n; ++k) b[at + k] = static_cast<std::uint8_t>(rng.Next());
        }
        break;
    }
  }
  if (b.size() > maxLen) b.resize(maxLen);
}

// The input being run, written out if it brings the process down, so a failure
// found by the mutation run can be replayed alone and added to the corpus.
const Bytes* g_current = nullptr;

void SaveCurrent(int sig) {
  if (g_current) {
    const int fd = ::open("fuzz-crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      if (::write(fd, g_current->data(), g_current->size()) < 0) {}
      ::close(fd);
    }
    static const char kSaid[] = "fuzz: the failing input is in ./fuzz-crash-input\n";
    if (::write(2, kSaid, sizeof kSaid - 1) < 0) {}
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  long long mutations = 0;
  std::uint64_t seed = 1;
  std::size_t maxLen = 64 * 1024;
  std::vector<Bytes> corpus;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--mutations" && i + 1 < argc)
      mutations = std::stoll(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc)
      seed = std::stoull(argv[++i]);
    else if (arg == "--max-len" && i + 1 < argc)
      maxLen = std::stoull(argv[++i]);
    else if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::directory_iterator(arg))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());  // the same order everywhere
      for (const auto& f : files) corpus.push_back(ReadFile(f));
    } else {
      std::fprintf(stderr, "usage: %s [--mutations N] [--seed S] [--max-len BYTES] CORPUS_DIR...\n", argv[0]);
      return 2;
    }
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "%s: no corpus files\n", argv[0]);
    return 2;
  }
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, SaveCurrent);
  for (const Bytes& b : corpus) {
    g_current = &b;
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  Rng rng{seed * 0x9E3779B97F4A7C15ull + 1};
  for (long long n = 0; n < mutations; ++n) {
    Bytes b = corpus[rng.Below(corpus.size())];
    Mutate(b, corpus, rng, maxLen);
    g_current = &b;
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  std::printf("%zu corpus inputs and %lld mutations ran clean\n", corpus.size(), mutations);
  return 0;
}
