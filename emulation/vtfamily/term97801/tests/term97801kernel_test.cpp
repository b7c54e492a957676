// term97801 as the kernel's emulation: qln4core.so loads term97801.so with
// the loopback comms module connected to a scripted host on 127.0.0.1; the
// host's bytes reach the screen, typed text reaches the host, and a saved
// configuration loads again with every property as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "testing/scriptedhost.h"
#include "vtkernelsession.h"

namespace ql::vt::term97801::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;

// Runs the emulation under the real kernel instead of the harness used by the other tests. One
// test connects to a scripted host and checks both directions of the traffic, pumping messages
// until each result arrives. The other changes properties in one session, saves them and starts a
// second session from the saved file. Properties turns the kernel's NUL-separated list into a
// vector, so the two sessions can be compared entry by entry.
class Term97801Kernel : public ql::vt::testing::VtKernelSession {
 protected:
  // The module's properties, "name=value" each.
  std::vector<std::u16string> Properties(uint64_t of) {
    uint64_t needed = 0;
    // The first call passes no buffer and only learns the length; the second fills a string of
    // that size.
    api.PropGetStringsW(of, 2, nullptr, 0, &needed);
    std::u16string list(needed, u'\0');
    EXPECT_EQ(api.PropGetStringsW(of, 2, list.data(), needed, &needed), TE_OK);
    std::vector<std::u16string> entries;
    // Each entry ends with a NUL, and an empty entry ends the list: "A=1", NUL, "B=2", NUL, NUL
    // gives two entries.
    for (size_t at = 0; at < list.size() && list[at] != 0;) {
      const size_t end = list.find(u'\0', at);
      entries.push_back(list.substr(at, end - at));
      at = end + 1;
    }
    return entries;
  }
};

// FS addresses row 3, column 6 (0-based 2 and 5).
TEST_F(Term97801Kernel, HostBytesReachTheScreenAndTypedTextTheHost) {
  // FS with 0x22 and 0x25 goes to row 2, column 5. The ten characters of "97801 here" move the
  // cursor to column 15, so the report ends in 0x2F. The terminal sends that report by itself,
  // which is why the script expects it before the typed text.
  ScriptedHost host({HostStep::Send("\x1b[2J\x1c\x22\x25" "97801 here\x1b[5p"), HostStep::Expect("\x1c\x22\x2f"),
                     HostStep::Expect("typed\r")});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(StartWithHost("term97801.dll", host.Port()));
  // The bytes arrive through the message loop, so the test waits for the row to appear before it
  // types.
  EXPECT_TRUE(::kerneltest::PumpUntil([&] { return Line(2) == "     97801 here"; })) << Line(2);
  Type(u"typed\r");
  EXPECT_TRUE(::kerneltest::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  EXPECT_EQ(KeyCount(), 101);
}

TEST_F(Term97801Kernel, ASavedConfigurationKeepsEveryProperty) {
  ASSERT_TRUE(Start("term97801.dll"));
  static constexpr char16_t kChanged[] =
      u"num_lines=36\0num_cols=132\0CustomMode=1\0custom_lines=30\0custom_cols=100\0Lines=30\0Columns=100\0"
      u"v4cfg=1\0LocalEcho=1\0Insert=1\0Autoscroll=0\0Autowrap=0\0ColourClear=1\0ColsModeClear=0\0Inputmode=2\0"
      u"Answerback=hello\0OperatingMode=51\0ControlBits=7\0TermID=7\0DAResponseStr=?1;2\0UseCustomDA=1\0"
      u"CustomDApar1=5\0CustomDApar2=6\0CustomDAres1=one\0CustomDAres2=two\0KeypadApp=0\0CursorApp=1\0"
      u"KeyboardLocked=1\0NewLine=1\0KeydefsLocked=1\0Compose=0\0MacrosBypassKbLock=1\0PrintExtent=27\0PrintFF=1\0"
      u"Status type=21\0TildaEsc=0\0SuppCharSet=6\0NoNumericKeyMap=0\0StripCharValue=200\0StripPrinting=1\0"
      u"StripSingleChar=1\0WangPrivateKeys=1\0ResetClear=0\0FavourDiacritics=0\0DisableModeNBitsSequences=1\0"
      u"CodePage=1252\0CtmDisableLines=1\0BackspaceOn=1\0LanguageName=German\0";
  // The size counts the NUL the compiler adds after the last entry's own, and these two together
  // end the list.
  ASSERT_EQ(api.PropSetStringsW(session, 2, kChanged, std::size(kChanged)), TE_OK);
  const std::vector<std::u16string> before = Properties(session);
  // As many entries as were set above; Charmaps, the fiftieth row of the table, is not among
  // those.
  EXPECT_EQ(before.size(), 49u);
  // Makes sure the changes took effect. Without this, two sessions that both kept their defaults
  // would also compare equal.
  for (const std::u16string entry : {u"CtmDisableLines=1", u"Autoscroll=0", u"LanguageName=German"})
    EXPECT_NE(std::find(before.begin(), before.end(), entry), before.end());
  ASSERT_EQ(api.ConfigSaveAsW(session, u"saved.qlc"), TE_OK);

  const uint64_t again = CreateSession();
  ASSERT_EQ(api.SessionStartW(again, u"saved"), TE_OK);
  // Compares values and order, hidden properties such as CustomDApar1 included.
  EXPECT_EQ(Properties(again), before);
}

}  // namespace
}  // namespace ql::vt::term97801::test
