// The status texts of a session made from its templates.
#include <gtest/gtest.h>

#include "desktop/sessionstates.h"

namespace ql::desktop {
namespace {

TEST(SessionStates, TemplatesExpandTheirCodes) {
  TSessionStates states;
  states.emulationTitle = u"VT220";
  states.communicationsTitle = u"Telnet host1";
  states.connectionState = 1;
  states.sessionNumber = 3;
  states.configurationName = u"main.qlc";
  states.macroRecording = true;
  states.scriptsRunning = 2;
  // With printing false, %P is empty, and "%," yields its comma only between two texts that are
  // not empty: "%O%,%P" gives "Connected", while "%O%,%P%,%R" gives one comma. An unknown code
  // such as %Q and a lone % at the end vanish.
  const struct {
    const char16_t* pattern;
    const char16_t* expected;
  } cases[] = {
      {u"%T %E, %C, %O ", u"Quillon VT220, Telnet host1, Connected "},
      {u"%N - %S", u"3 - main.qlc"},
      {u"%O%,%P", u"Connected"},
      {u"%P%,%O", u"Connected"},
      {u"%O%,%P%,%R", u"Connected, Macro recording"},
      {u"100%%", u"100%"},
      {u"%Q", u""},
      {u"abc%", u"abc"},
      {u"%I", u"2 Scripts running"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(states.ExpandText(c.pattern), c.expected) << std::u16string(c.pattern).size();
  // The same pattern now has text on both sides, so the comma appears.
  states.printing = true;
  EXPECT_EQ(states.ExpandText(u"%O%,%P"), u"Connected, Printing");
}

TEST(SessionStates, ConnectionStatesHaveTheirTexts) {
  TSessionStates states;
  // Indexed by connectionState; 4 lies past the named states and expands to nothing.
  const char16_t* texts[] = {u"Not connected", u"Connected", u"Connecting", u"Disconnecting", u""};
  for (int32_t state = 0; state <= 4; ++state) {
    states.connectionState = state;
    EXPECT_EQ(states.ExpandText(u"%O"), texts[state]) << state;
  }
}

}  // namespace
}  // namespace ql::desktop
