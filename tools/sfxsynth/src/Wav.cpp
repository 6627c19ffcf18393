/*
 * Converts float samples to 16-bit PCM and moves that to and from mono WAV files. Writing goes
 * through encodeWav, which lays out one fixed 44-byte header; reading goes through decodeWav,
 * which skips unknown chunks but throws WavError for other sample formats or sizes that disagree.
 */
#include "tools/sfxsynth/src/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace sfx {
namespace {

// Least significant byte first, as WAV requires, whatever the host's byte order: 0x01020304 is
// stored as 04 03 02 01.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Like get16 and tagIs, does no bounds check; the caller must know the bytes are there.
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool tagIs(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

// Clamping first keeps the cast in range. The scale is the same on both sides, so -1 becomes
// -32767 and -32768 is not produced; 0.5 rounds to 16384.
Pcm toPcm(int sampleRate, const std::vector<float>& samples) {
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  pcm.samples.reserve(samples.size());
  for (float x : samples)
    pcm.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
  return pcm;
}

std::vector<std::uint8_t> encodeWav(const Pcm& pcm) {
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts everything after this field: three samples give 6 data bytes, 42 here and a 50-byte
  // file.
  put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, static_cast<std::uint32_t>(pcm.sampleRate));
  // Bytes per second, then bytes per frame and bits per sample; decodeWav checks that they agree.
  put32(b, static_cast<std::uint32_t>(pcm.sampleRate) * 2);
  put16(b, 2);
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, dataBytes);
  for (std::int16_t s : pcm.samples) put16(b, static_cast<std::uint16_t>(s));
  return b;
}

Pcm decodeWav(const std::vector<std::uint8_t>& b) {
  // The length test must come first: it covers the tag reads and the subtraction below.
  if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) throw WavError("not a RIFF/WAVE file");
  if (get32(b, 4) != b.size() - 8) throw WavError("RIFF size does not match the file size");
  Pcm pcm;
  bool haveFormat = false;
  std::size_t at = 12;
  // Needs a whole 8-byte chunk header; a shorter remainder ends the search.
  while (at + 8 <= b.size()) {
    const std::uint32_t size = get32(b, at + 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) throw WavError("a chunk runs past the end of the file");
    if (tagIs(b, at, "fmt ")) {
      // 16 bytes cover each field read below.
      if (size < 16) throw WavError("format chunk too short");
      if (get16(b, body) != 1) throw WavError("not PCM");
      if (get16(b, body + 2) != 1) throw WavError("not mono");
      pcm.sampleRate = static_cast<int>(get32(b, body + 4));
      if (get16(b, body + 14) != 16) throw WavError("not 16-bit");
      if (get32(b, body + 8) != get32(b, body + 4) * 2 || get16(b, body + 12) != 2)
        throw WavError("byte rate or block alignment is wrong");
      haveFormat = true;
    } else if (tagIs(b, at, "data")) {
      if (!haveFormat) throw WavError("data before format");
      if (size % 2) throw WavError("odd data size");
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(get16(b, body + 2 * i));
      // Returns at the first data chunk, so later chunks are not examined.
      return pcm;
    }
    // Chunks start on even offsets: a 5-byte body at 44 puts the next chunk at 50.
    at = body + size + (size & 1);
  }
  throw WavError("no data chunk");
}

void writeWav(const std::filesystem::path& file, const Pcm& pcm) {
  const auto bytes = encodeWav(pcm);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so it is reported here too.
  if (!out) throw WavError("cannot write '" + file.string() + "'");
}

Pcm readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw WavError("cannot open '" + file.string() + "'");
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeWav(bytes);
}

}  // namespace sfx
