/*
 * Wraps DES output in Base64 so that encrypted text can be kept as a plain string, and reverses
 * it. Encrypt and Decrypt both pass through Run, which checks the stored key before asking Des for
 * the cipher. Des sets up the OpenSSL context on first use and keeps it for the rest of the
 * process.
 */
#include "profile/WATCrypt.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <stdexcept>

#include "engine/Crypto.h"
#include "profile/BlockCipher.h"
#include "profile/CipherEncoding.h"

namespace {

// The legacy provider stays out of the process-wide defaults: only this cipher sees it.
struct LegacyContext {
  OSSL_LIB_CTX* context = nullptr;
  OSSL_PROVIDER* legacy = nullptr;
  OSSL_PROVIDER* base = nullptr;
  EVP_CIPHER* des = nullptr;
  // Never throws: a failed step leaves des null, and Des turns that into the error.
  LegacyContext() {
    context = OSSL_LIB_CTX_new();
    if (!context) return;
    legacy = OSSL_PROVIDER_load(context, "legacy");
    base = OSSL_PROVIDER_load(context, "default");
    if (legacy && base) des = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
  }
  ~LegacyContext() {
    // The cipher goes first, then the providers, then the context they were loaded into. The two
    // free calls accept null, so a half-built context is cleaned up as well.
    EVP_CIPHER_free(des);
    if (legacy) OSSL_PROVIDER_unload(legacy);
    if (base) OSSL_PROVIDER_unload(base);
    OSSL_LIB_CTX_free(context);
  }
};

const EVP_CIPHER* Des() {
  // Built once, so a failed setup is not retried: each later call throws too.
  static LegacyContext legacy;
  if (!legacy.des) throw std::runtime_error("DES is not available (OpenSSL legacy provider)");
  return legacy.des;
}

std::vector<std::uint8_t> Run(bool encrypt, const std::vector<std::uint8_t>& key, const std::vector<std::uint8_t>& input) {
  if (key.size() != 8) throw std::runtime_error("Invalid key. Key length must be 8 byte.");
  return BlockCipher::Run(Des(), encrypt, key, key, input);
}

}  // namespace

// A key of any length is accepted here; a wrong one shows only at the first Encrypt or Decrypt.
WATCrypt::WATCrypt(const std::string& strKey) : Skey(CipherText::GetBytes(strKey, CipherEncoding::ASCII)) {}

std::string WATCrypt::Encrypt(const std::string& p_data) {
  // Padding always adds at least one byte: 8 bytes of text become 16 encrypted bytes, then 24
  // Base64 characters.
  return engine::Crypto::Base64Encode(CipherText::AsString(Run(true, Skey, CipherText::AsBytes(p_data))));
}

std::string WATCrypt::Decrypt(const std::string& p_data) {
  const auto bytes = engine::Crypto::Base64Decode(p_data);
  if (!bytes) throw std::runtime_error("not Base64");
  return CipherText::AsString(Run(false, Skey, CipherText::AsBytes(*bytes)));
}
