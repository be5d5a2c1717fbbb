/*
 * Checks the ciphers, hashes and packers behind sealed ids and server data, by round trips, fixed
 * vectors and inputs that must be refused. For ids, CipherSettings supplies the keys, an
 * Mng_Encryption object in the scene does the sealing, and the static Encryptor calls go through
 * that object. Usable settings therefore have to be in place before the object is made, and the
 * object before Encryptor is called. Failures show differently by layer: Encryptor gives an empty
 * text, AES returns a message as its result, and several other classes throw.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/text/TextEncoding.h"
#include "profile/AES.h"
#include "profile/Base64String.h"
#include "profile/CipherSettings.h"
#include "profile/DataPack.h"
#include "profile/Encryptor.h"
#include "profile/MD5String.h"
#include "profile/Mng_Encryption.h"
#include "profile/RC4.h"
#include "profile/SInt.h"
#include "profile/ServerEncryptor.h"
#include "profile/WATCrypt.h"
#include "tests/support/GameHarness.h"

namespace {

// The settings are static and outlast a test, so they are reloaded on both sides of each one. The
// harness is a member, so it is already up when the constructor body reloads and still up in the
// destructor body.
class Cipher : public ::testing::Test {
 protected:
  Cipher() { CipherSettings::Reload(); }
  ~Cipher() override { CipherSettings::Reload(); }
  Mng_Encryption* MakeEnvelope() {
    auto* object = engine::GameObject::Create("Mng_Encryption");
    return object->AddComponent<Mng_Encryption>();
  }
  // Upper-case, high half first, to match the way the RC4 vectors are written: 0x1F becomes "1F".
  static std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (auto b : bytes) text += {digits[b >> 4], digits[b & 15]};
    return text;
  }
  test::GameHarness game;
};

// Sealing is deterministic, so the same id can be recognised by its sealed text, and any text that
// fails the check unseals to an empty string.
TEST_F(Cipher, EnvelopeSealsTheSameIdTheSameWayAndOnlyItsOwnTextUnseals) {
  MakeEnvelope();
  const std::string a = Encryptor::GetEncryptString("device-a", true);
  ASSERT_FALSE(a.empty());
  struct Case {
    const char* what;
    std::string sealed;
    std::string expected;  // what unsealing gives
  };
  std::string changed = a;
  // Swaps the middle character for "A", or for "B" if it already was "A", so the text really
  // changes and keeps its length and its Base64 alphabet.
  changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
  const std::vector<Case> cases = {
      {"the round trip", a, "device-a"},
      {"one changed character", changed, ""},
      {"not sealed at all", "bm90IHNlYWxlZA==", ""},
      {"another id", Encryptor::GetEncryptString("device-b", true), "device-b"},
      {"a text that holds the pair marks", Encryptor::GetEncryptString("x y/ü", true), "x y/ü"},
  };
  for (const Case& c : cases) EXPECT_EQ(Encryptor::GetDecryptString(c.sealed, true), c.expected) << c.what;
  EXPECT_EQ(Encryptor::GetEncryptString("device-a", true), a) << "the same id seals to the same text";
  EXPECT_NE(Encryptor::GetEncryptString("device-b", true), a);
  // Not encoded, the sealed text is the URL-escaped Base64 of the AES cipher text.
  const std::string plain = Encryptor::GetEncryptString("device-a", false);
  // The flag adds one outer Base64 layer and nothing else, so both calls must be given the same
  // flag.
  EXPECT_EQ(engine::Crypto::Base64Encode(plain), a);
  EXPECT_EQ(Encryptor::GetDecryptString(plain, false), "device-a");
  // The check covers the values joined by "|", in order, as 32 lower-case hex digits.
  EXPECT_EQ(Mng_Encryption::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  // An MD5 hash is 16 bytes, which is 24 characters in Base64, unlike the 32 hex digits of Md5Sum.
  EXPECT_EQ(MD5String::MD5Hash("abc", "", CipherEncoding::UTF8).size(), 24u);
}

TEST_F(Cipher, WithoutUsableSettingsNothingIsSealed) {
  // The shipped settings are the starting point. Each case spoils one thing in a copy, so a
  // refusal can only come from that change.
  const engine::Json good = engine::Json::parse(*engine::Resources::LoadText("Settings/Cipher"));
  struct Case {
    const char* what;
    std::function<void(engine::Json&)> spoil;
  };
  // Builds a change to one named text setting. The inner function is copied into the result
  // because it is called later, from the loop.
  auto text = [](const char* name, std::function<std::string(std::string)> change) {
    return [name, change](engine::Json& settings) { settings[name] = change(settings[name].get<std::string>()); };
  };
  // The cases sit just outside the rules: 31 characters instead of 32, an IV doubled from 16 to
  // 32, and a mask of 256, one more than a byte can hold.
  const std::vector<Case> cases = {
      {"a key of 31 characters", text("envelopeKey", [](std::string v) { return v.substr(1); })},
      {"a key with a blank", text("envelopeKey", [](std::string v) { return v.replace(3, 1, " "); })},
      {"an IV of 32 characters", text("envelopeIV", [](std::string v) { return v + v; })},
      {"a pair word with a digit", text("firstKeyWord", [](std::string v) { return v.replace(0, 1, "1"); })},
      {"a DES key with a letter", text("desKey", [](std::string v) { return v.replace(0, 1, "x"); })},
      {"no mask", [](engine::Json& settings) { settings.erase("sIntMask"); }},
      {"a mask of 256", [](engine::Json& settings) { settings["sIntMask"] = 256; }},
      {"not an object", [](engine::Json& settings) { settings = engine::Json::array(); }},
  };
  for (const Case& c : cases) {
    engine::Json settings = good;
    c.spoil(settings);
    game.ClearLogs();
    // Comes before MakeEnvelope(), so the envelope starts without usable settings.
    CipherSettings::UseText(settings.dump());
    // One bad field discards the settings as a whole; no partly filled set is left.
    EXPECT_EQ(CipherSettings::Current(), nullptr) << c.what;
    Mng_Encryption* envelope = MakeEnvelope();
    EXPECT_EQ(Encryptor::GetEncryptString("device-a", true), "") << c.what;
    EXPECT_TRUE(game.Logged("CipherSettings: settings given")) << c.what;
    EXPECT_TRUE(game.Logged("****** 암호화 에러 ******")) << c.what;
    // An envelope that stayed would make the next case's envelope remove itself, so it is
    // destroyed and given a frame to go.
    engine::Destroy(envelope->gameObject());
    game.Step();
  }
  // No envelope in the scene: a failure too, never a password.
  CipherSettings::Reload();
  // The settings are good again here, so the empty result comes from the missing envelope alone.
  EXPECT_EQ(Encryptor::GetEncryptString("device-a", true), "");
}

TEST_F(Cipher, AesRefusesLengthsItCannotUseAndTheEnvelopeDoesNotSealTheRefusal) {
  Mng_Encryption* envelope = MakeEnvelope();
  AES& aes = *envelope->Aes;
  const std::string key32(32, 'k'), iv16(16, 'v');
  // A 20-byte key, an IV of 32 bytes and an empty IV: in each pair one half is usable and the
  // other is not.
  for (auto [key, iv] : {std::pair{std::string(20, 'k'), iv16}, {key32, std::string(32, 'v')}, {key32, std::string()}}) {
    aes.Setting(key, iv);
    // Encrypt reports a bad length as its return value, which looks like any other text. GetHash
    // has to recognise it and throw, or the message itself would be sealed and sent on as if it
    // were an id.
    EXPECT_EQ(aes.Encrypt("text"), AES::KeyLengthMessage) << key.size() << "/" << iv.size();
    EXPECT_THROW(envelope->GetHash({{"data", "a"}}), std::runtime_error);
    EXPECT_EQ(Encryptor::GetEncryptString("a", true), "");
  }
  for (const std::string& key : {std::string(16, 'k'), key32}) {
    aes.Setting(key, iv16);
    EXPECT_EQ(aes.Decrypt(aes.Encrypt("héllo")), "héllo") << key.size();
    // The size is kept in bits: 16 bytes give 128 and 32 bytes give 256.
    EXPECT_EQ(aes.KEY_Size, static_cast<int>(key.size()) * 8);
  }
  // Every byte is followed by a blank, the last one too.
  EXPECT_EQ(AES::ReadByte({0x0a, 0xff}), "0A FF ");
}

// The first envelope stays the instance. The newcomer is only gone after a frame, so the count is
// taken after Step().
TEST_F(Cipher, SecondEnvelopeRemovesItself) {
  Mng_Encryption* first = MakeEnvelope();
  Mng_Encryption* second = MakeEnvelope();
  game.Step();
  EXPECT_EQ(engine::CountObjectsOfType<Mng_Encryption>(true), 1u);
  EXPECT_EQ(Mng_Encryption::Instance(), first);
  (void)second;
}

TEST_F(Cipher, Rc4DropZeroMatchesThePublishedVectorsAndEveryCallStartsAlike) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  for (const Case& c : {Case{"Key", "Plaintext", "BBF316E8D940AF0AD3"}, {"Wiki", "pedia", "1021BF0420"},
                        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"}}) {
    // The published vectors use the key stream from its first byte, so nothing may be dropped
    // here.
    const RC4 rc4(c.key, 0);
    const auto sealed = rc4.Encrypt(c.plain);
    EXPECT_EQ(Hex(sealed), c.cipher) << c.key;
    // Each call starts the key stream afresh instead of going on where the last one stopped. That
    // is why one object can both seal and open, in any order.
    EXPECT_EQ(rc4.Encrypt(c.plain), sealed) << "the same output twice";
    EXPECT_EQ(rc4.DecryptString(sealed), c.plain);
  }
  // Dropping changes the stream; the default drops 768.
  EXPECT_NE(RC4("Key").Encrypt("Plaintext"), RC4("Key", 0).Encrypt("Plaintext"));
  EXPECT_EQ(RC4("Key").Encrypt("Plaintext"), RC4("Key", 768).Encrypt("Plaintext"));
  // RC4 picks key bytes modulo the key length, so an empty key has to be refused at construction.
  EXPECT_THROW(RC4(""), std::invalid_argument);

  ServerEncryptor sealer;
  const std::string sealed = sealer.EncryptData("{\"gold\": 5}");
  EXPECT_EQ(sealer.DecryptData(sealed), "{\"gold\": 5}");
  // Uses the sealer's own key and drop count, so the forged text decrypts to well-formed JSON.
  // What must stop it is the hash in "h", which does not belong to the data in "d".
  const RC4 raw(sealer.fruit_k, 27);
  const std::string forged = engine::Crypto::Base64Encode(
      CipherText::AsString(raw.Encrypt("{\"d\":\"{\\\"gold\\\": 9}\",\"h\":\"AAAAAAAAAAAAAAAAAAAAAA==\"}")));
  EXPECT_EQ(sealer.DecryptData(forged), "");
  EXPECT_TRUE(game.Logged("Invalid Encryption Hash Key"));
}

TEST_F(Cipher, DesGzipAndBase64RoundTrips) {
  WATCrypt des(CipherSettings::Current()->desKey);
  const std::string sealed = des.Encrypt("Quillbit 하우스");
  EXPECT_EQ(des.Decrypt(sealed), "Quillbit 하우스");
  EXPECT_EQ(engine::Crypto::Base64Decode(sealed)->size(), 24u) << "19 bytes padded to three blocks";
  // Written as try and catch because the exact message is checked; ADD_FAILURE covers the case
  // that nothing is thrown.
  try {
    WATCrypt("1234567").Encrypt("x");
    ADD_FAILURE() << "a 7-byte key must be refused";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid key. Key length must be 8 byte.");
  }
  EXPECT_THROW(des.Decrypt("AAAAAAAAAAA="), std::runtime_error);

  const std::string text = std::string(5000, 'a') + "끝";
  const std::string packed = Mng_Encryption::Compression(text);
  // 5000 equal letters shrink to almost nothing, so the limit holds even after Base64 has added
  // its third.
  EXPECT_LT(packed.size(), 200u);
  EXPECT_EQ(Mng_Encryption::DeCompression(packed), text);
  EXPECT_EQ(Mng_Encryption::DeCompression(Mng_Encryption::Compression("")), "");
  // Cuts the text at about half, rounded down to a multiple of four: a length of 100 would give
  // 48. The rest is still valid Base64, so the failure comes from the broken gzip data, while the
  // next line fails in the Base64 step.
  EXPECT_THROW(Mng_Encryption::DeCompression(packed.substr(0, packed.size() / 2 / 4 * 4)), std::runtime_error);
  EXPECT_THROW(Mng_Encryption::DeCompression("not base64"), std::runtime_error);

  EXPECT_EQ(Base64String::Base64Decode(Base64String::Base64Encode("añb", CipherEncoding::Unicode), CipherEncoding::Unicode),
            "añb");
  // ASCII has no "ñ", so it becomes "?" and the encoded bytes are those of "a?b". This encoding
  // loses text and cannot make the round trip above.
  EXPECT_EQ(Base64String::Base64Encode("añb", CipherEncoding::ASCII), "YT9i");
  EXPECT_THROW(Base64String::Base64Decode("%%", CipherEncoding::UTF8), std::invalid_argument);
}

// RSA-encrypts UTF-16 text with the public half, choosing the padding so that the cipher bytes read
// back as UTF-16 without a lone surrogate (the decryption takes its input as text).
std::string SealForRsa(const std::string& publicXml, const std::string& plain) {
  // Cuts out the text between a tag's brackets and decodes it. The 2 skips "<" and ">": for
  // "Modulus" the value starts 9 characters after the tag does.
  auto value = [&](const std::string& tag) {
    const auto from = publicXml.find("<" + tag + ">") + tag.size() + 2;
    return *engine::Crypto::Base64Decode(publicXml.substr(from, publicXml.find("</" + tag + ">") - from));
  };
  const std::string n = value("Modulus"), e = value("Exponent");
  BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(n.data()), static_cast<int>(n.size()), nullptr);
  BIGNUM* be = BN_bin2bn(reinterpret_cast<const unsigned char*>(e.data()), static_cast<int>(e.size()), nullptr);
  const auto message = engine::TextEncoding::GetUtf16Bytes(plain);
  std::string result;
  BN_CTX* context = BN_CTX_new();
  // Each attempt pads differently and so gives different cipher bytes. The result stays empty if
  // no attempt fits, which the caller asserts against.
  for (int attempt = 1; attempt < 100000 && result.empty(); ++attempt) {
    // Lays out a PKCS #1 v1.5 encryption block: 0, 2, non-zero padding, 0, message. The zeros come
    // from this fill, including the one between padding and message that is never written again.
    std::vector<unsigned char> block(n.size(), 0);
    block[1] = 2;
    // The three fixed bytes are 0, 2 and the separator. The message must be no longer than the
    // modulus less 3 bytes, or this unsigned value wraps around.
    const std::size_t pad = n.size() - 3 - message.size();
    // Gives 1 to 255 and never 0, since a zero would end the padding early. With i at 0, attempt 1
    // gives 132 and attempt 2 gives 1 + 262 % 255 = 8.
    for (std::size_t i = 0; i < pad; ++i) block[2 + i] = static_cast<unsigned char>(1 + (attempt * 131 + i * 7) % 255);
    std::copy(message.begin(), message.end(), block.begin() + 3 + static_cast<long>(pad));
    BIGNUM* m = BN_bin2bn(block.data(), static_cast<int>(block.size()), nullptr);
    BIGNUM* c = BN_new();
    BN_mod_exp(c, m, be, bn, context);
    std::vector<std::uint8_t> bytes(n.size());
    // Pads to the full modulus length; a plain conversion would drop leading zero bytes and shift
    // every UTF-16 unit after them.
    BN_bn2binpad(c, bytes.data(), static_cast<int>(bytes.size()));
    BN_free(m);
    BN_free(c);
    bool clean = true;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const unsigned unit = bytes[i] | (bytes[i + 1] << 8);
      // Turns down every surrogate, even a proper pair, which is stricter than needed but keeps
      // the check to one unit at a time.
      if (unit >= 0xD800 && unit <= 0xDFFF) clean = false;
    }
    if (clean) result = engine::TextEncoding::FromUtf16Bytes(bytes);
  }
  BN_CTX_free(context);
  BN_free(bn);
  BN_free(be);
  return result;
}

TEST_F(Cipher, RsaDecryptsWithItsOwnPairOrAGivenKey) {
  Mng_Encryption* envelope = MakeEnvelope();
  const std::string privateXml = envelope->PrivateKey();
  // rfind with position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(privateXml.rfind("<RSAKeyValue><Modulus>", 0), 0u);
  EXPECT_EQ(envelope->PublicKey().find("<D>"), std::string::npos) << "the public half holds no private part";
  const std::string sealed = SealForRsa(envelope->PublicKey(), "비밀 text");
  ASSERT_FALSE(sealed.empty());
  // An empty key means the envelope's own pair here, whereas the static DecryptToBytes takes an
  // empty key as an error.
  EXPECT_EQ(envelope->Decrypt(sealed, ""), "비밀 text");
  EXPECT_EQ(Mng_Encryption::DecryptToBytes(sealed, privateXml), "비밀 text");
  // Returns the text of the exception, or an empty string if nothing was thrown.
  auto message = [&](const std::string& text, const std::string& key) {
    try {
      Mng_Encryption::DecryptToBytes(text, key);
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(message(sealed, ""), "Error: No key provided.");
  EXPECT_EQ(message("", privateXml), "Error: No message to decrypt.");
  EXPECT_FALSE(message(sealed, "<RSAKeyValue></RSAKeyValue>").empty());
}

TEST_F(Cipher, SIntKeepsZeroOrMoreScrambled) {
  struct Case {
    int start;
    int change;
    int expected;
  };
  // Values are held between 0 and the largest int: -5 starts as 0, 10 - 20 stops at 0, and
  // 0x7ffffff0 + 100 stops at 0x7fffffff instead of overflowing.
  for (const Case& c : {Case{-5, 0, 0}, {10, -20, 0}, {70000, 0, 70000}, {3, 4, 7}, {0x7ffffff0, 100, 0x7fffffff}}) {
    SInt value(c.start);
    if (c.change >= 0)
      value.Add(c.change);
    else
      value.Sub(-c.change);
    EXPECT_EQ(value.get(), c.expected) << c.start << " " << c.change;
  }
  SInt value(70000);
  // Written with the highest byte first, 70000 is 00 01 11 70, so byte 1 would read 01 if it were
  // kept unmasked.
  EXPECT_NE(value.buff[1], 0x01) << "the bytes are kept masked";
  EXPECT_EQ(SInt().get(), 0);
}

TEST_F(Cipher, DataPackStampsARandomLetterAndTheTime) {
  // Moves the clock off zero before the pack takes its time stamp.
  game.RunFor(1.5);
  DataPack pack("k", nullptr, "OnDone");
  // The shortest stamp is a letter, one digit, a point and three decimals, as in a letter followed
  // by 1.500. This check also keeps the substr below within the text.
  ASSERT_GE(pack.iTime.size(), 6u);
  // The cast is needed because isalpha is undefined for negative char values.
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(pack.iTime[0])));
  EXPECT_EQ(pack.iTime.substr(pack.iTime.size() - 4, 1), ".");
  EXPECT_EQ(pack.Key, "k");
  EXPECT_TRUE(pack.Data.empty());
}

}  // namespace
