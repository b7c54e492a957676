// The HP terminal's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "termhpharness.h"
#include "testing/scripttesting.h"

namespace ql::termhp::test {
namespace {

using ql::testing::ExpectScriptPasses;

// The frame's cases run on sessions that report unrecognised sequences,
// without type-ahead, so that a locked keyboard rings.
TEST(TermHpScripts, Frame) {
  ExpectScriptPasses("emulation/hpterm/termhp/tests/scripts/frame.script", [] {
    auto hp = std::make_unique<TermHpHarness>();
    hp->SetIntProperty(u"TrapRecogError", 1);
    hp->SetFlagProperty(u"TypeAhead", false);
    return hp;
  });
}

// Display memory, editing and enhancements on sessions as they start.
TEST(TermHpScripts, MemoryEditingAndEnhancements) {
  for (const char* name : {"memory", "editing", "enhancements", "curses"})
    ExpectScriptPasses(std::string("emulation/hpterm/termhp/tests/scripts/") + name + ".script",
                       [] { return std::make_unique<TermHpHarness>(); });
}

// The replies on sessions over telnet, where they end as the terminal's
// own (the NS/VT link ends status replies without a terminator).
TEST(TermHpScripts, Replies) {
  ExpectScriptPasses("emulation/hpterm/termhp/tests/scripts/replies.script", [] {
    auto hp = std::make_unique<TermHpHarness>();
    hp->LinkOver(u"telnet");
    return hp;
  });
}

// The keys and the label rows on sessions as they start.
TEST(TermHpScripts, KeysAndSoftkeys) {
  for (const char* name : {"keys", "softkeys"})
    ExpectScriptPasses(std::string("emulation/hpterm/termhp/tests/scripts/") + name + ".script",
                       [] { return std::make_unique<TermHpHarness>(); });
}

// Format mode and the transmissions, the host prompt off so that they go
// at once.
TEST(TermHpScripts, FormatAndTransmissions) {
  ExpectScriptPasses("emulation/hpterm/termhp/tests/scripts/format.script", [] {
    auto hp = std::make_unique<TermHpHarness>();
    hp->SetFlagProperty(u"HostPromptEnabled", false);
    return hp;
  });
}

// The VT100 and VT52 personalities on sessions as they start.
TEST(TermHpScripts, Vt100AndVt52) {
  for (const char* name : {"vt100", "vt52"})
    ExpectScriptPasses(std::string("emulation/hpterm/termhp/tests/scripts/") + name + ".script",
                       [] { return std::make_unique<TermHpHarness>(); });
}

}  // namespace
}  // namespace ql::termhp::test
