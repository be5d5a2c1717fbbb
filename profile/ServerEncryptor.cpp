/*
 * Wraps text and its salted hash in JSON, encrypts that with RC4 and encodes it; DecryptData takes
 * the same steps backwards. The constructor reads the settings once, so an object built without
 * them stays unable to seal.
 */
#include "profile/ServerEncryptor.h"

#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "profile/CipherSettings.h"
#include "profile/MD5String.h"

ServerEncryptor::ServerEncryptor() {
  if (const CipherSettings* settings = CipherSettings::Current()) {
    fruit_k = settings->rc4KeyPhrase;
    your_k = settings->checkSalt;
    m_RC4.emplace(fruit_k, drop_count);
  }
}

std::string ServerEncryptor::EncryptData(const std::string& dataString) {
  if (!m_RC4) return {};
  // The hash covers the text before encryption, so DecryptData can check it only after decrypting
  // and parsing.
  const engine::Json sealed = {{"d", dataString}, {"h", MD5String::MD5Hash(dataString, your_k, CipherEncoding::UTF8)}};
  return engine::Crypto::Base64Encode(CipherText::AsString(m_RC4->Encrypt(sealed.dump(), CipherEncoding::UTF8)));
}

std::string ServerEncryptor::DecryptData(const std::string& encryptedString) {
  if (!m_RC4) return {};
  const auto bytes = engine::Crypto::Base64Decode(encryptedString);
  if (!bytes) return {};
  const std::string plain = m_RC4->DecryptString(CipherText::AsBytes(*bytes), CipherEncoding::UTF8);
  // The false turns parse exceptions off; unreadable text gives a discarded value instead, tested
  // next.
  const engine::Json sealed = engine::Json::parse(plain, nullptr, false);
  if (sealed.is_discarded() || !sealed.is_object()) return {};
  const std::string d = engine::json::GetString(sealed, "d");
  if (MD5String::MD5Hash(d, your_k, CipherEncoding::UTF8) != engine::json::GetString(sealed, "h")) {
    engine::Log::Info("Invalid Encryption Hash Key");
    return {};
  }
  return d;
}
