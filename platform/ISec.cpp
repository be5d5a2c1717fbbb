/*
 * Seals text into the IV followed by the ciphertext and opens it again; the Base64 pair only wraps
 * the byte pair. Key must see the same IV on both sides, which is why TryDecrypt cuts it off the
 * front before deriving anything. Encrypting reports failure by throwing, decrypting by a log line
 * and false.
 */
#include "platform/ISec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/MetadataFile.h"
#include "profile/BlockCipher.h"

namespace {

// One size serves three uses: the AES block, the IV and the 128-bit key.
constexpr std::size_t kBlock = 16;

// An absent file, a missing member and one that is not a string all give an empty salt.
std::string SaltSetting() {
  const auto settings = engine::MetadataFile::Load("Settings/VantrelleSecurity");
  if (!settings || !settings->contains("salt") || !(*settings)["salt"].is_string()) return {};
  return (*settings)["salt"].get<std::string>();
}

}  // namespace

ISec::ISec(std::string password) : mPassword(std::move(password)), salt_(SaltSetting()) {}

// Runs for each message, since each has its own IV. Changing Iterations or the key length makes
// text sealed earlier unreadable.
std::vector<std::uint8_t> ISec::Key(const std::vector<std::uint8_t>& iv) const {
  std::vector<std::uint8_t> key(kBlock);
  if (PKCS5_PBKDF2_HMAC_SHA1(mPassword.data(), static_cast<int>(mPassword.size()), iv.data(),
                             static_cast<int>(iv.size()), Iterations, static_cast<int>(key.size()), key.data()) != 1)
    throw std::runtime_error("key derivation failed");
  return key;
}

std::vector<std::uint8_t> ISec::Encrypt(const std::optional<std::string>& text) {
  if (!text) throw std::invalid_argument("data");
  std::vector<std::uint8_t> iv(kBlock);
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) throw std::runtime_error("no random IV");
  const std::vector<std::uint8_t> plain(text->begin(), text->end());
  // Padding always adds 1 to 16 bytes: a 5-byte text gives 16 + 16 = 32 bytes, a 16-byte text 16 +
  // 32 = 48.
  std::vector<std::uint8_t> out = iv;
  const auto sealed = BlockCipher::Run(EVP_aes_128_cbc(), true, Key(iv), iv, plain);
  out.insert(out.end(), sealed.begin(), sealed.end());
  return out;
}

bool ISec::TryDecrypt(const std::optional<std::vector<std::uint8_t>>& bytes, std::string& text) {
  text.clear();
  if (!bytes) return false;
  try {
    // Must precede the iterator arithmetic below, which would run past the end of a shorter input.
    if (bytes->size() < kBlock) throw std::runtime_error("input shorter than the IV");
    const std::vector<std::uint8_t> iv(bytes->begin(), bytes->begin() + kBlock);
    const std::vector<std::uint8_t> sealed(bytes->begin() + kBlock, bytes->end());
    const auto plain = BlockCipher::Run(EVP_aes_128_cbc(), false, Key(iv), iv, sealed);
    text.assign(plain.begin(), plain.end());
    return true;
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("TryDecrypt Fail: ") + error.what());
    text.clear();
    return false;
  }
}

std::string ISec::EncryptS(const std::optional<std::string>& text) {
  if (!text) throw std::invalid_argument("data");
  const auto bytes = Encrypt(text);
  return engine::Crypto::Base64Encode(std::string(bytes.begin(), bytes.end()));
}

// An empty input fails without a log line. A sealed empty text also opens to "", so only the
// return value tells success from failure.
bool ISec::TryDecryptS(const std::string& base64, std::string& text) {
  text.clear();
  if (base64.empty()) return false;
  const auto decoded = engine::Crypto::Base64Decode(base64);
  if (!decoded) {
    engine::Log::Info("TryDecryptS Fail: not Base64 text");
    return false;
  }
  std::string result;
  if (!TryDecrypt(std::vector<std::uint8_t>(decoded->begin(), decoded->end()), result)) {
    engine::Log::Info("TryDecryptS Fail: the text does not decrypt");
    return false;
  }
  text = std::move(result);
  return true;
}
