// The session status texts from arbitrary templates (UTF-16 units): the
// expansion ends, and a template without '%' comes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/sessionstates.h"
#include "fuzzfail.h"

namespace ql::fuzz {

int TestOneInput(const uint8_t* data, size_t size) {
  std::u16string pattern;
  // Units are built low byte first, so the bytes 0x25 0x00 give '%'. Testing i + 1 drops an odd
  // last byte and also holds for an empty input, where size - 1 would wrap.
  for (size_t i = 0; i + 1 < size; i += 2) pattern += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  desktop::TSessionStates states;
  // The length alone picks the states, leaving every byte to the template: size 7 gives connection
  // state 2, printing and recording on, and 3 scripts.
  states.connectionState = size % 5;
  states.printing = (size & 1) != 0;
  states.macroRecording = (size & 2) != 0;
  states.scriptsRunning = static_cast<int32_t>(size % 4);
  states.emulationTitle = u"VT220";
  states.configurationName = u"a.qlc";
  const std::u16string expanded = states.ExpandText(pattern);
  if (pattern.find(u'%') == std::u16string::npos && expanded != pattern) Fail("a plain template was changed");
  states.descriptionTemplate = pattern;
  states.shortDescriptionTemplate = pattern;
  states.statusBarTemplate = pattern;
  states.UpdateTexts();
  // The three results are compared only with each other, not with the earlier expansion.
  if (states.description != states.shortDescription || states.description != states.statusBarText)
    Fail("one template expanded differently");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
