// The input script reader: any bytes are either events or one short error line.
#include <string>

#include "FuzzTarget.h"
#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::InputScript script;
  std::string error;
  if (script.Parse(text, "in.jsonl", error)) {
    fuzz::Expect(error.empty(), "a script that loads reports no error");
    // Every event is reachable by its frame and carries what it needs.
    for (long long frame = 0; frame <= script.lastFrame() && frame < 64; ++frame) {
      for (const engine::ScriptEvent& ev : script.EventsFor(frame)) {
        fuzz::Expect(ev.frame == frame && ev.frame >= 0, "an event sits at its own frame");
        if (ev.type != engine::ScriptEvent::Type::Touch) fuzz::Expect(!ev.name.empty(), "an event names something");
      }
    }
  } else {
    fuzz::Expect(error.rfind("in.jsonl:", 0) == 0, "an error starts with the file and line");
    fuzz::Expect(error.find('\n') == std::string::npos && error.find('\r') == std::string::npos,
                 "an error is one line");
    fuzz::Expect(error.size() < 200, "an error is short");
    fuzz::Expect(script.empty(), "a refused script holds no events");
  }
  return 0;
}
