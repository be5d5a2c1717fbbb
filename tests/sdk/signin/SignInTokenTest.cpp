// Signed sign-in tokens: a backend server with the key checks them without the device's ledger.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/signin/SignInToken.h"

namespace sdk {
namespace {

TEST(SignInToken, OnlyAnUnalteredTokenUnderTheSameKeyAndProviderNamesItsAccount) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  const std::string token = SignInToken::Sign(key, "Google", "player-7");
  EXPECT_EQ(SignInToken::Check(key, "Google", token), "player-7");
  // Signing the same input twice gives different text, so a token cannot be checked by signing
  // again and comparing; Check has to work from the token itself.
  EXPECT_NE(SignInToken::Sign(key, "Google", "player-7"), token) << "each token is new";

  std::string otherAccount = token;
  // The account is written in hex after the first dot. 'p' is 70, so changing the pair to 71 names
  // "qlayer-7" while the proof still belongs to "player-7".
  otherAccount.replace(token.find('.') + 1, 2, "71");  // 'q' instead of 'p'
  std::string otherMac = token;
  // Swaps the last digit for a different one that is still valid hex, so the refusal comes from
  // the proof and not from the format.
  otherMac.back() = otherMac.back() == '0' ? '1' : '0';
  struct Case {
    const char* name;
    std::string key, provider, token;
  };
  // The first four rows are well formed but do not match key, provider, account or proof. The
  // others cover an empty key and broken shapes; "aa.zz.bb" has its three parts but a middle that
  // is not hex.
  for (const auto& c : std::vector<Case>{{"another account", key, "Google", otherAccount},
                                         {"an altered proof", key, "Google", otherMac},
                                         {"another provider", key, "Apple", token},
                                         {"another key", key + "x", "Google", token},
                                         {"no key", "", "Google", token},
                                         {"no dots", key, "Google", "abcdef"},
                                         {"not hex", key, "Google", "aa.zz.bb"},
                                         {"empty", key, "Google", ""}})
    EXPECT_FALSE(SignInToken::Check(c.key, c.provider, c.token)) << c.name;
}

TEST(SignInToken, TheLedgerSignsWithTheShippedKeyAndStillRefusesWhatItRevoked) {
  // Starts from an empty ledger, so a revocation made by an earlier test cannot affect f9.
  SignInLedger::ResetForTests();
  const std::string key =
      SignInToken::KeyFromFile((engine::Resources::Root() / "Settings" / "SignIn.json").string());
  // An empty key is refused by Check, so going on without one would fail below for a misleading
  // reason.
  ASSERT_FALSE(key.empty());
  const std::string token = SignInLedger::Issue("Facebook", "f9");
  EXPECT_EQ(SignInToken::Check(key, "Facebook", token), "f9") << "a server with the file accepts it";
  EXPECT_EQ(SignInLedger::Verify("Facebook", token), "f9");
  // Revocation lives in the ledger and leaves the token's signature as it was, so Verify must
  // consult more than the signature.
  SignInLedger::RevokeAccount("Facebook", "f9");
  EXPECT_FALSE(SignInLedger::Verify("Facebook", token));
  SignInLedger::ResetForTests();
}

}  // namespace
}  // namespace sdk
