/*
 * Seals name and value pairs into URL-escaped AES text with an MD5 check, opens such text again,
 * and offers RSA decryption and gzip packing beside it. Awake must run before the envelope
 * methods, because it adds and keys the AES component; until then GetHash throws and GetDecodeData
 * returns the empty text. The RSA part works apart from that: one key pair is made on demand,
 * ToXml writes it, and DecryptToBytes reads a key back through FromXml.
 */
#include "profile/Mng_Encryption.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Url.h"
#include "engine/text/TextEncoding.h"
#include "profile/AES.h"
#include "profile/CipherEncoding.h"
#include "profile/CipherSettings.h"

engine::Ref<Mng_Encryption> Mng_Encryption::cache_;

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bignum = std::unique_ptr<BIGNUM, decltype(&BN_free)>;

// The XML key form names the parts in this order; the private form holds them all.
struct XmlPart {
  const char* tag;
  const char* param;
};
constexpr XmlPart kParts[] = {{"Modulus", OSSL_PKEY_PARAM_RSA_N},          {"Exponent", OSSL_PKEY_PARAM_RSA_E},
                              {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},          {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
                              {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},       {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
                              {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1}, {"D", OSSL_PKEY_PARAM_RSA_D}};

std::string BignumBase64(const EVP_PKEY* key, const char* param) {
  BIGNUM* raw = nullptr;
  if (EVP_PKEY_get_bn_param(key, param, &raw) != 1) throw std::runtime_error("RSA key has no " + std::string(param));
  Bignum number(raw, &BN_free);
  // BN_num_bytes counts no leading zero bytes, so the text is as short as the number allows: the
  // exponent 65537 is the bytes 1, 0, 1 and becomes AQAB.
  std::string bytes(static_cast<std::size_t>(BN_num_bytes(number.get())), '\0');
  BN_bn2bin(number.get(), reinterpret_cast<unsigned char*>(bytes.data()));
  return engine::Crypto::Base64Encode(bytes);
}

std::string ToXml(const EVP_PKEY* key, bool withPrivate) {
  std::string xml = "<RSAKeyValue>";
  for (const XmlPart& part : kParts) {
    if (!withPrivate && std::string_view(part.tag) != "Modulus" && std::string_view(part.tag) != "Exponent") continue;
    xml += std::string("<") + part.tag + ">" + BignumBase64(key, part.param) + "</" + part.tag + ">";
  }
  return xml + "</RSAKeyValue>";
}

// Finds the first opening tag by plain text search and returns what stands before its closing tag,
// or nothing when either is absent. The brackets belong to the search, so looking for D does not
// stop at DP.
std::optional<std::string> XmlValue(const std::string& xml, const std::string& tag) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  const auto begin = xml.find(open);
  if (begin == std::string::npos) return std::nullopt;
  const auto from = begin + open.size();
  const auto end = xml.find(close, from);
  if (end == std::string::npos) return std::nullopt;
  return xml.substr(from, end - from);
}

// Rebuilds a key pair from its XML. All eight parts must be present and decode to at least one
// byte, so the text from PublicKey is refused here.
Key FromXml(const std::string& xml) {
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
  // The builder holds pointers to the pushed numbers until OSSL_PARAM_BLD_to_param copies them, so
  // this list has to keep them alive past the loop.
  std::vector<Bignum> numbers;
  for (const XmlPart& part : kParts) {
    const auto text = XmlValue(xml, part.tag);
    const auto bytes = text ? engine::Crypto::Base64Decode(*text) : std::nullopt;
    if (!bytes || bytes->empty()) throw std::runtime_error(std::string("RSA key lacks ") + part.tag);
    numbers.emplace_back(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()),
                                   nullptr),
                         &BN_free);
    if (!numbers.back() || OSSL_PARAM_BLD_push_BN(builder.get(), part.param, numbers.back().get()) != 1)
      throw std::runtime_error("RSA key unreadable");
  }
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(builder.get()), &OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                                                      &EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
      EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, params.get()) != 1)
    throw std::runtime_error("RSA key unreadable");
  return Key(key, &EVP_PKEY_free);
}

std::string Utf16Text(const std::vector<std::uint8_t>& bytes) { return engine::TextEncoding::FromUtf16Bytes(bytes); }

}  // namespace

Mng_Encryption::Mng_Encryption() : m_crypt(CipherSettings::Current() ? CipherSettings::Current()->desKey : "") {}

Mng_Encryption* Mng_Encryption::Instance() { return engine::CachedInstance(cache_); }

void Mng_Encryption::Awake() {
  // The count takes in this object, so 2 means another one exists already. The duplicate leaves
  // before Aes is set.
  if (engine::CountObjectsOfType<Mng_Encryption>(true) >= 2) {
    engine::Destroy(gameObject());
    return;
  }
  const CipherSettings* settings = CipherSettings::Current();
  Aes = gameObject()->AddComponent<AES>();
  // Without settings the envelope has no key and every sealing fails.
  Aes->Setting(settings ? settings->envelopeKey : "", settings ? settings->envelopeIV : "");
  // The secret is static, so the first Awake with settings derives it for all instances and later
  // ones keep it.
  if (!secret && settings) {
    const auto digest = engine::Crypto::Base64Decode(engine::Crypto::Md5Base64(settings->localKeyPhrase));
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size() && digest && i < digest->size(); ++i)
      bytes[i] = static_cast<std::uint8_t>((*digest)[i]);
    secret = bytes;
  }
}

std::string Mng_Encryption::Md5Sum(const std::string& strToEncrypt) { return engine::Crypto::Md5Hex(strToEncrypt); }

std::string Mng_Encryption::URLEncoding(const std::string& data) { return engine::Url::Escape(data); }

// Builds the plain text and the checked text side by side. For id=7 and data=x the plain text
// starts as id=7&data=x, the MD5 is taken over 7|x and joins the end as &hash=. GetDecodeData
// rebuilds 7|x in the same way, so separator and order have to agree in both.
std::string Mng_Encryption::GetHash(const std::vector<PostDataSet>& datas) {
  if (!Aes) throw std::runtime_error("no cipher");
  std::string values, plain;
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (i) {
      values += '|';
      plain += '&';
    }
    values += datas[i].Value;
    plain += datas[i].Param + "=" + datas[i].Value;
  }
  plain += "&hash=" + Md5Sum(values);
  const std::string cipher = Aes->Encrypt(plain);
  // The key-length message is no cipher text: sealed, it would be the same for every input.
  if (cipher.empty() || cipher == AES::KeyLengthMessage) throw std::runtime_error("the envelope cannot be sealed");
  return URLEncoding(cipher);
}

// Undoes GetHash in reverse order: unescape, decrypt, split, compare. A std::exception on the way
// turns into the empty text, so a caller cannot tell a failed check from an empty data value.
std::string Mng_Encryption::GetDecodeData(const std::string& data) {
  if (!Aes) return {};
  try {
    const std::string plain = Aes->Decrypt(engine::Url::Unescape(data));
    std::string values, value, check;
    bool first = true;
    std::size_t start = 0;
    // The bound is inclusive so that an empty piece after a trailing & is read too. After the last
    // piece start becomes the size plus 1, which ends the loop.
    while (start <= plain.size()) {
      const std::size_t end = std::min(plain.find('&', start), plain.size());
      const std::string piece = plain.substr(start, end - start);
      const std::size_t equals = piece.find('=');
      const std::string name = piece.substr(0, equals);
      // Only the first = splits, so a value may hold more of them; a piece without one has an
      // empty value.
      const std::string text = equals == std::string::npos ? std::string() : piece.substr(equals + 1);
      if (name == "hash") {
        check = text;
      } else {
        // The flag decides on the separator, not whether values is empty: an empty first value
        // followed by x must give |x, as GetHash built it.
        if (!first) values += '|';
        values += text;
        first = false;
        if (name == "data") value = text;
      }
      start = end + 1;
    }
    return Md5Sum(values) == check ? value : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

void Mng_Encryption::MakeKeyPair() {
  // Both texts are set together, so the private one stands for the pair. If generation throws, it
  // stays empty and the next call tries again.
  if (!_privateKey.empty()) return;
  Key key(EVP_RSA_gen(1024), &EVP_PKEY_free);
  if (!key) throw std::runtime_error("RSA key generation failed");
  _privateKey = ToXml(key.get(), true);
  _publicKey = ToXml(key.get(), false);
}

const std::string& Mng_Encryption::PrivateKey() {
  MakeKeyPair();
  return _privateKey;
}

const std::string& Mng_Encryption::PublicKey() {
  MakeKeyPair();
  return _publicKey;
}

std::string Mng_Encryption::Decrypt(const std::string& ciphertext, const std::string& privateKey_) {
  return DecryptToBytes(ciphertext, privateKey_.empty() ? PrivateKey() : privateKey_);
}

std::string Mng_Encryption::DecryptToBytes(const std::string& ciphertext, const std::string& privateKey) {
  if (privateKey.empty()) throw std::runtime_error("Error: No key provided.");
  if (ciphertext.empty()) throw std::runtime_error("Error: No message to decrypt.");
  const Key key = FromXml(privateKey);
  // The cipher bytes arrive as text, two to a UTF-16 unit: the 128 bytes of a 1024-bit key come as
  // 64 units.
  const auto input = engine::TextEncoding::GetUtf16Bytes(ciphertext);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                      &EVP_PKEY_CTX_free);
  std::size_t length = 0;
  if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_decrypt(context.get(), nullptr, &length, input.data(), input.size()) != 1)
    throw std::runtime_error("RSA decryption failed");
  // The call without an output buffer gives only an upper bound, 128 bytes for a 1024-bit key. The
  // second call sets the true length, and the resize below cuts the rest.
  std::vector<std::uint8_t> output(length);
  if (EVP_PKEY_decrypt(context.get(), output.data(), &length, input.data(), input.size()) != 1)
    throw std::runtime_error("RSA decryption failed");
  output.resize(length);
  return Utf16Text(output);
}

std::string Mng_Encryption::Compression(const std::string& str) {
  z_stream stream{};
  // 16 added to the window bits asks zlib for the gzip wrapper.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip failed");
  // The bound plus a margin is meant to hold the whole result, so a single deflate call with
  // Z_FINISH does the work; a buffer too small would show as a status other than Z_STREAM_END.
  std::string output(deflateBound(&stream, static_cast<uLong>(str.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(str.data()));
  stream.avail_in = static_cast<uInt>(str.size());
  stream.next_out = reinterpret_cast<Bytef*>(output.data());
  stream.avail_out = static_cast<uInt>(output.size());
  const int status = deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("gzip failed");
  return engine::Crypto::Base64Encode(output);
}

std::string Mng_Encryption::DeCompression(const std::string& compressedStr) {
  const auto bytes = engine::Crypto::Base64Decode(compressedStr);
  if (!bytes) throw std::runtime_error("not Base64");
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) throw std::runtime_error("gunzip failed");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes->data()));
  stream.avail_in = static_cast<uInt>(bytes->size());
  std::string output;
  char chunk[16384];
  int status = Z_OK;
  // Each round moves up to 16384 bytes to output. A full chunk with no input left gets another
  // round, because zlib may still hold output.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    output.append(chunk, sizeof chunk - stream.avail_out);
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;  // cut short
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("gunzip failed");
  return CipherText::GetString(CipherText::AsBytes(output), CipherEncoding::UTF8);
}
