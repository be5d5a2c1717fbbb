/*
 * Decodes sound files into interleaved 16-bit samples. Decode picks a reader by extension: the WAV
 * reader walks the chunks of a file held in memory, the Ogg reader pulls blocks from the Vorbis
 * library until the stream ends. On failure both set the error and return null.
 */
#include "engine/audio/SoundData.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Built byte by byte, so the host's byte order and alignment do not matter: 44 AC 00 00 in hex
// gives 44100.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

SoundDataPtr SoundData::Decode(const std::filesystem::path& file, std::string& error) {
  // The match is case-sensitive, so ".WAV" is refused.
  const auto extension = file.extension().string();
  if (extension == ".wav") return DecodeWav(file, error);
  if (extension == ".ogg") return DecodeOgg(file, error);
  error = file.string() + ": not a .wav or .ogg file";
  return nullptr;
}

SoundDataPtr SoundData::DecodeWav(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be opened";
    return nullptr;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = file.string() + ": not a RIFF WAVE file";
    return nullptr;
  }
  auto sound = std::make_shared<SoundData>();
  // A data chunk is skipped until a format chunk has told how to read it.
  bool haveFormat = false;
  // Chunks one after another, each padded to an even length.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap. A chunk that
    // claims more bytes than are left ends the search with the error below.
    if (size > bytes.size() - body) break;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      const unsigned char* fmt = bytes.data() + body;
      if (Le16(fmt) != 1 || Le16(fmt + 14) != 16) {
        error = file.string() + ": only 16-bit PCM is read";
        return nullptr;
      }
      sound->channels = Le16(fmt + 2);
      sound->rate = static_cast<int>(Le32(fmt + 4));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      sound->samples.resize(size / 2);
      for (std::size_t i = 0; i < sound->samples.size(); ++i)
        sound->samples[i] = static_cast<std::int16_t>(Le16(bytes.data() + body + 2 * i));
      if (sound->channels < 1 || sound->channels > 2 || sound->rate <= 0) break;
      // Cuts a last, incomplete frame: 7 stereo samples make 3 frames and keep 6. The mixer reads
      // samples in pairs and counts on whole frames.
      sound->samples.resize(sound->frames() * static_cast<std::size_t>(sound->channels));
      return sound;
    }
    // A chunk of 5 bytes has one pad byte, so the next header starts 6 bytes after the body.
    at = body + size + (size & 1);
  }
  error = file.string() + ": no mono or stereo 16-bit PCM data";
  return nullptr;
}

SoundDataPtr SoundData::DecodeOgg(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vorbis;
  // Once this succeeds, each way out must call ov_clear, which also closes the file.
  if (ov_fopen(file.c_str(), &vorbis) != 0) {
    error = file.string() + ": not an Ogg Vorbis file";
    return nullptr;
  }
  auto sound = std::make_shared<SoundData>();
  const vorbis_info* info = ov_info(&vorbis, -1);
  sound->rate = static_cast<int>(info->rate);
  sound->channels = info->channels;
  if (sound->channels < 1 || sound->channels > 2) {
    ov_clear(&vorbis);
    error = file.string() + ": only mono and stereo streams are played";
    return nullptr;
  }
  const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
  // The total only saves regrowth; when it is unknown (negative), the vector grows as blocks
  // arrive.
  if (total > 0) sound->samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(sound->channels));
  char buffer[16384];
  int section = 0;
  while (true) {
    // Asks for little-endian, 2-byte, signed samples. The result is a byte count over all channels
    // and may be less than the buffer holds, so the loop runs until it is 0.
    const long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      if (got == OV_HOLE) continue;  // a gap in the stream; what follows still plays
      ov_clear(&vorbis);
      error = file.string() + ": damaged Vorbis data";
      return nullptr;
    }
    // Samples, not frames: 4096 bytes are 2048 samples, or 1024 stereo frames.
    const std::size_t count = static_cast<std::size_t>(got) / 2;
    const std::size_t old = sound->samples.size();
    sound->samples.resize(old + count);
    std::memcpy(sound->samples.data() + old, buffer, count * 2);
  }
  ov_clear(&vorbis);
  return sound;
}

}  // namespace engine
