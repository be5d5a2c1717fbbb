/*
 * Makes two separate authorities and a server certificate signed by the first, then writes them
 * and the server's key as PEM files. Keys and certificates sit in owning pointers, so an early
 * return frees them. The helpers report failure as null or false, and MakeTestCertificates answers
 * that with a default result; files written before the failure stay in the folder.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace testing_support {
namespace {

struct FreeKey {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCert {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Cert = std::unique_ptr<X509, FreeCert>;

bool AddExtension(X509* cert, X509V3_CTX& context, int nid, const char* value) {
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) return false;
  const bool added = X509_add_ext(cert, extension, -1) == 1;
  // X509_add_ext stores a copy, so this one is freed whether or not it was added.
  X509_EXTENSION_free(extension);
  return added;
}

// A certificate for `key` named `commonName`, signed by the issuer, or by itself as an authority.
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
  Cert cert(X509_new());
  const bool authority = issuer == nullptr;
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_issuer_name(cert.get(), authority ? name : X509_get_subject_name(issuer));
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, authority ? cert.get() : issuer, cert.get(), nullptr, nullptr, 0);
  // "hash" is computed from the public key set above. The authority's identifier made here is also
  // what "keyid:always" later copies into the server certificate.
  bool made = AddExtension(cert.get(), context, NID_subject_key_identifier, "hash");
  if (authority) {
    made = made && AddExtension(cert.get(), context, NID_basic_constraints, "critical,CA:TRUE") &&
           AddExtension(cert.get(), context, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    // The alternative name lists only the address, so a client that connects as "localhost" and
    // checks the host finds no match.
    made = made && AddExtension(cert.get(), context, NID_basic_constraints, "critical,CA:FALSE") &&
           AddExtension(cert.get(), context, NID_key_usage, "critical,digitalSignature") &&
           AddExtension(cert.get(), context, NID_ext_key_usage, "serverAuth") &&
           AddExtension(cert.get(), context, NID_authority_key_identifier, "keyid:always") &&
           AddExtension(cert.get(), context, NID_subject_alt_name, "IP:127.0.0.1");
  }
  // X509_sign returns the signature's size, or zero on failure. It comes last because the
  // signature covers everything set before it.
  if (!made || X509_sign(cert.get(), authority ? key : issuerKey, EVP_sha256()) <= 0) return nullptr;
  return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  const bool written = PEM_write_X509(file, cert) == 1;
  // The file is closed even after a failed write, and the close counts too, since buffered bytes
  // may reach the disk only then.
  return std::fclose(file) == 0 && written;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  // With no cipher given the key is stored unencrypted, so loading it needs no passphrase.
  const bool written = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return std::fclose(file) == 0 && written;
}

}  // namespace

TestCertificates MakeTestCertificates(const std::string& folder) {
  const Key caKey(EVP_EC_gen("P-256"));
  const Key otherKey(EVP_EC_gen("P-256"));
  const Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !otherKey || !serverKey) return {};
  const Cert ca = MakeCertificate(caKey.get(), "Quillbit Test Authority", 1, nullptr, nullptr);
  // Same name and serial as `ca` but a different key: a client that trusts only this one finds the
  // expected issuer name, yet the server certificate's signature does not verify.
  const Cert other = MakeCertificate(otherKey.get(), "Quillbit Test Authority", 1, nullptr, nullptr);
  if (!ca || !other) return {};
  const Cert server = MakeCertificate(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get());
  if (!server) return {};
  TestCertificates made{folder + "/ca.pem", folder + "/other-ca.pem", folder + "/server.pem", folder + "/server.key"};
  if (!WriteCert(made.caFile, ca.get()) || !WriteCert(made.otherCaFile, other.get()) ||
      !WriteCert(made.certFile, server.get()) || !WriteKey(made.keyFile, serverKey.get()))
    return {};
  return made;
}

}  // namespace testing_support
