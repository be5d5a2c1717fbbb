/*
 * Runs a whole input through an OpenSSL cipher in one call and returns exactly the bytes produced,
 * or throws if a step fails.
 */
#include "profile/BlockCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

std::vector<std::uint8_t> BlockCipher::Run(const EVP_CIPHER* cipher, bool encrypt, const std::vector<std::uint8_t>& key,
                                           const std::vector<std::uint8_t>& iv, const std::vector<std::uint8_t>& input) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // Leaves room for the padding block; the resize below trims the rest. Encrypting 5 bytes with
  // AES gives 0 from the update and 16 from the final step.
  std::vector<std::uint8_t> output(input.size() + 2 * static_cast<std::size_t>(EVP_MAX_BLOCK_LENGTH));
  int written = 0, last = 0;
  // OpenSSL gets no key or IV length here, so the caller must pass vectors that fit the cipher.
  if (!context || EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1 ||
      EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
    throw std::runtime_error("the block cipher refused");
  output.resize(static_cast<std::size_t>(written + last));
  return output;
}
