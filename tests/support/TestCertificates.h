#pragma once
// TLS certificates made for one test, written as PEM files into a folder: a certificate authority,
// a server certificate it signed for 127.0.0.1 only (no host name), that certificate's key, and a
// second authority that signed nothing the server holds. Valid from an hour ago for a day.
#include <string>

namespace testing_support {

struct TestCertificates {
  std::string caFile;
  std::string otherCaFile;
  std::string certFile;
  std::string keyFile;
};

// Empty file names when OpenSSL failed (the test's assertion names it).
TestCertificates MakeTestCertificates(const std::string& folder);

}  // namespace testing_support
