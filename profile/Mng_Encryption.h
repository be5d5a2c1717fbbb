#pragma once
// The sealed envelope behind the device password: name and value pairs with an MD5 check over the
// values, AES, Base64 and the engine's URL escaping; and its reverse. Beside it sit RSA decryption
// (keys in the standard XML form) and gzip text packing.
//
// One lives on the persistent root of the logo scene; a second copy removes itself. The keys come
// from the cipher settings.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "profile/PostDataSet.h"
#include "profile/WATCrypt.h"

class AES;

class Mng_Encryption : public engine::Component {
 public:
  Mng_Encryption();

  static Mng_Encryption* Instance();

  AES* Aes = nullptr;
  WATCrypt m_crypt;
  static inline std::optional<std::array<std::uint8_t, 16>> secret;

  // Sealed text; throws std::runtime_error when it cannot seal (no usable key or IV).
  std::string GetHash(const std::vector<PostDataSet>& datas);
  // The "data" value when the check matches, else the empty text.
  std::string GetDecodeData(const std::string& data);
  static std::string Md5Sum(const std::string& strToEncrypt);
  static std::string URLEncoding(const std::string& data);

  // RSA (PKCS #1 v1.5) over the UTF-16 bytes of the text; an empty key uses this object's own pair.
  // Both throw std::runtime_error on failure.
  std::string Decrypt(const std::string& ciphertext, const std::string& privateKey_);
  static std::string DecryptToBytes(const std::string& ciphertext, const std::string& privateKey);
  // The XML forms of this object's pair, made at the first use (nothing at start-up calls RSA).
  const std::string& PrivateKey();
  const std::string& PublicKey();

  // gzip of the UTF-8 text as Base64, and back; both throw std::runtime_error on failure.
  static std::string Compression(const std::string& str);
  static std::string DeCompression(const std::string& compressedStr);

  void Awake() override;

 private:
  void MakeKeyPair();
  std::string _privateKey;
  std::string _publicKey;
  static engine::Ref<Mng_Encryption> cache_;
};
