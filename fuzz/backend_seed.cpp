// The backend's seed file: any text is loaded up to its first bad entry or refused, with what came
// before it kept, and a service holding content is never seeded again.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "tests/support/TemporaryResourceRoot.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TemporaryResourceRoot folder;
  static const std::string path = (folder.Path() / "seed.json").string();
  folder.Write("seed.json", fuzz::Bytes(data, size));

  fuzz::ResetWorld();
  sdk::BackendService service;
  const sdk::BackendResult seeded = sdk::BackendSeed::LoadFileIfEmpty(service, path);
  fuzz::Check(seeded.isSuccess || !seeded.statusCode.empty(), "a refusal says why");
  (void)service.ListCoupons();
  if (!service.IsEmpty()) {
    const sdk::BackendResult again = sdk::BackendSeed::LoadFileIfEmpty(service, path);
    fuzz::Check(again.isSuccess && again.statusCode == "204", "a seeded service is left alone");
  }
  return 0;
}
