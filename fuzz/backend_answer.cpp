// A backend answer in its wire form: any JSON reads as a result, which the game logs and reads
// again without trouble.
#include "engine/Json.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "sdk/backend/BackendResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const auto parsed = engine::json::Parse(fuzz::Bytes(data, size), "backend answer");
  if (!parsed) return 0;
  const sdk::BackendResult result = sdk::BackendResult::FromJson(*parsed);
  (void)result.ToString();
  const engine::Json written = result.ToJson();
  fuzz::Check(sdk::BackendResult::FromJson(written).ToJson() == written, "an answer reads back as it was written");
  // The typed values of its rows, as the game's readers take them.
  const engine::Json& rows = engine::json::Get(result.body, "rows");
  if (rows.is_array())
    for (const auto& row : rows) {
      (void)engine::json::Unwrap(row);
      if (row.is_object())
        for (auto it = row.begin(); it != row.end(); ++it) {
          (void)engine::json::TypedString(row, it.key());
          (void)engine::json::TypedNumber(row, it.key());
        }
    }
  return 0;
}
