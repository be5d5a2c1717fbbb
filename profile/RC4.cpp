/*
 * Turns a key into a shuffled table and two indexes, then XORs data with the keystream that
 * follows from them. All constructors end in the one taking bytes and a drop count, and all
 * Encrypt and Decrypt forms end in Crypt, differing only in how text becomes bytes.
 */
#include "profile/RC4.h"

#include <stdexcept>
#include <utility>

RC4::RC4(const std::string& key, int dropCount) : RC4(key, CipherEncoding::ASCII, dropCount) {}
RC4::RC4(const std::string& key) : RC4(key, DefaultDropCount) {}
RC4::RC4(const std::string& key, CipherEncoding encoding, int dropCount)
    : RC4(CipherText::GetBytes(key, encoding), dropCount) {}
RC4::RC4(const std::string& key, CipherEncoding encoding) : RC4(key, encoding, DefaultDropCount) {}
RC4::RC4(const std::vector<std::uint8_t>& key) : RC4(key, DefaultDropCount) {}

RC4::RC4(const std::vector<std::uint8_t>& key, int dropCount) {
  if (key.empty()) throw std::invalid_argument("RC4 needs a key");
  for (unsigned i = 0; i < 256; ++i) S[i] = static_cast<std::uint8_t>(i);
  unsigned j = 0;
  for (unsigned i = 0; i < 256; ++i) {
    // A key shorter than 256 bytes is repeated: with 5 bytes, i = 5 uses key[0] again.
    j = (j + S[i] + key[i % key.size()]) & 0xff;
    std::swap(S[i], S[j]);
  }
  unsigned i = 0;
  j = 0;
  // These are the steps of Crypt without output, so the discarded part moves the state just as
  // real data would. A count of 0 or less discards nothing.
  for (int n = 0; n < dropCount; ++n) {
    i = (i + 1) & 0xff;
    j = (j + S[i]) & 0xff;
    std::swap(S[i], S[j]);
  }
  BaseI = i;
  BaseJ = j;
}

std::vector<std::uint8_t> RC4::Crypt(const std::vector<std::uint8_t>& input) const {
  // The shuffle works on a copy, which keeps S at the state after the discard.
  std::array<std::uint8_t, 256> s = S;
  unsigned i = BaseI, j = BaseJ;
  std::vector<std::uint8_t> output(input.size());
  for (std::size_t n = 0; n < input.size(); ++n) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    output[n] = input[n] ^ s[(s[i] + s[j]) & 0xff];
  }
  return output;
}

std::vector<std::uint8_t> RC4::Encrypt(const std::string& text) const { return Encrypt(text, CipherEncoding::ASCII); }
std::vector<std::uint8_t> RC4::Encrypt(const std::string& text, CipherEncoding encoding) const {
  return Crypt(CipherText::GetBytes(text, encoding));
}
std::vector<std::uint8_t> RC4::Encrypt(const std::vector<std::uint8_t>& bytes) const { return Crypt(bytes); }
std::vector<std::uint8_t> RC4::Decrypt(const std::vector<std::uint8_t>& bytes) const { return Crypt(bytes); }
std::string RC4::DecryptString(const std::vector<std::uint8_t>& bytes) const {
  return DecryptString(bytes, CipherEncoding::ASCII);
}
std::string RC4::DecryptString(const std::vector<std::uint8_t>& bytes, CipherEncoding encoding) const {
  return CipherText::GetString(Crypt(bytes), encoding);
}
