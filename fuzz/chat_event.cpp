// Chat events arrive from the service as JSON (a poll's "events"): any text reads as events, and an
// event read once reads the same when written and read again.
#include "engine/Json.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"
#include "sdk/backend/ChatEvent.h"

namespace {

void ReadEvent(const engine::Json& json) {
  const sdk::ChatEvent event = sdk::ChatEvent::FromJson(json);
  (void)sdk::ChatEventTypeName(event.type);
  const engine::Json written = event.ToJson();
  fuzz::Check(sdk::ChatEvent::FromJson(written).ToJson() == written, "an event reads back as it was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const auto parsed = engine::json::Parse(fuzz::Bytes(data, size), "chat events");
  if (!parsed) return 0;
  ReadEvent(*parsed);
  const engine::Json& events = engine::json::Get(*parsed, "events");
  if (events.is_array())
    for (const auto& event : events) ReadEvent(event);
  return 0;
}
