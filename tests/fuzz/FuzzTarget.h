#pragma once
// The one entry point every fuzz target defines. Built with clang's libFuzzer it
// is driven by libFuzzer; otherwise ReplayMain.cpp drives it over the committed
// corpus and a fixed run of mutations.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A broken promise found by a target: says which and stops the run hard, so both
// libFuzzer and the replay keep the input that did it.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

inline void Expect(bool ok, const char* what) {
  if (!ok) Broken(what);
}

}  // namespace fuzz
