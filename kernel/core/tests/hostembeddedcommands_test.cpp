// Commands a host embeds in its data: the session's trigger followed by a
// digit runs one of the stored macros; the forms that carry macro or script
// text run only when the session allows it. The command's bytes never
// reach the emulation.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "api/events.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"

namespace kerneltest {
namespace {

// Key text the key-macro processor received: its text, its tag, and the
// emulation's first row at that moment.
struct KeyStrings {
  struct Entry {
    std::u16string text;
    int32_t tag;
    std::u16string screen;
  };
  std::function<std::u16string()> row;
  std::vector<Entry> entries;

  static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
    auto* self = reinterpret_cast<KeyStrings*>(userData);
    const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
    self->entries.push_back({std::u16string(static_cast<const char16_t*>(info->data), info->length), info->value1,
                             self->row()});
    return 0;
  }
};

class EmbeddedCommands : public DataPathTest {
 protected:
  void StartCommands(const std::string& settings = "MacroSeq=~~\r\nMacro3=hi\r\n") {
    ASSERT_NO_FATAL_FAILURE(StartSession(settings));
    keyStrings.row = [this] { return Row(0); };
    uint32_t registration = 0;
    ASSERT_EQ(api.RegisterEvent(session, NEV_KEYSTRING, reinterpret_cast<uint64_t>(&keyStrings),
                                KeyStrings::Handler, &registration),
              TE_OK);
    ASSERT_NO_FATAL_FAILURE(Connect());
  }

  // The texts of the commands the emulation was told of since the last
  // call, one a line.
  std::string HostCommands() { return EmulationHook<const char* (*)()>("FakeEmulTakeHostCommands")(); }

  KeyStrings keyStrings;
};

TEST_F(EmbeddedCommands, AStoredMacroRunsBeforeTheDataAfterIt) {
  ASSERT_NO_FATAL_FAILURE(StartCommands());
  ASSERT_TRUE(host.Send("ab~~3cd"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"abcd"; }));
  ASSERT_EQ(keyStrings.entries.size(), 1u);
  EXPECT_EQ(keyStrings.entries[0].text, u"hi");
  EXPECT_EQ(keyStrings.entries[0].tag, 8);
  EXPECT_EQ(keyStrings.entries[0].screen, u"ab") << "the data after the command waits for it";
  EXPECT_EQ(HostCommands(), "hi\n") << "the emulation hears of the command first";
  ASSERT_TRUE(HostReceives(2));
  EXPECT_EQ(host.Received(), "hi");
}

TEST_F(EmbeddedCommands, ATriggerSplitAcrossReadsAndWhatIsNoCommand) {
  ASSERT_NO_FATAL_FAILURE(StartCommands());
  ASSERT_TRUE(host.Send("a~"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"a"; }));
  ASSERT_TRUE(host.Send("~3b"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"ab"; }));
  EXPECT_EQ(keyStrings.entries.size(), 1u);

  ASSERT_TRUE(host.Send("~~x~y"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"ab~~x~y"; })) << "no command letter: the bytes are data";
  EXPECT_EQ(keyStrings.entries.size(), 1u);
}

// With the trigger "ab", the host bytes a, a, b are data: the second "a"
// ends the match the first began and is not taken as a new start.
TEST_F(EmbeddedCommands, AFailedMatchIsNotScannedAgain) {
  ASSERT_NO_FATAL_FAILURE(StartCommands("MacroSeq=ab\r\nMacro1=one\r\n"));
  ASSERT_TRUE(host.Send("aab1"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"aab1"; }));
  EXPECT_TRUE(keyStrings.entries.empty());
  ASSERT_TRUE(host.Send("-ab1"));
  ASSERT_TRUE(PumpUntil([&] { return !keyStrings.entries.empty(); }));
  EXPECT_EQ(keyStrings.entries[0].text, u"one");
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"aab1-"; }));
}

// A command that stalls goes out as data once the timeout has passed, in
// its place in the stream; what follows is scanned afresh.
TEST_F(EmbeddedCommands, AStalledCommandIsDataAfterTheTimeout) {
  ASSERT_NO_FATAL_FAILURE(StartCommands("MacroSeq=~~\r\nMacro3=hi\r\nMacroTimeout=300\r\n"));
  ASSERT_TRUE(host.Send("x~~m|stalled"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"x"; }));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"x~~m|stalled"; })) << "given out after the timeout";
  ASSERT_TRUE(host.Send("|y~~3z"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"x~~m|stalled|yz"; }));
  ASSERT_EQ(keyStrings.entries.size(), 1u) << "the closing delimiter came too late; the next command runs";
  EXPECT_EQ(keyStrings.entries[0].text, u"hi");
  EXPECT_EQ(HostCommands(), "hi\n");
}

TEST_F(EmbeddedCommands, TextFromTheHostRunsOnlyWhenAllowed) {
  ASSERT_NO_FATAL_FAILURE(StartCommands());
  ASSERT_TRUE(host.Send("~~m|yo|1~~S/Print 1/2"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"12"; }));
  EXPECT_TRUE(keyStrings.entries.empty()) << "refused by default";
  const auto refusals = [&] {
    return std::count_if(reports.begin(), reports.end(),
                         [](const ModuleEvent& report) { return report.id == TE_NO_PERMISSION; });
  };
  EXPECT_EQ(refusals(), 2);
  EXPECT_EQ(HostCommands(), "") << "a refused command is not passed on";

  const bool allow = true;
  ASSERT_EQ(api.PropSetValueW(session, u"AllowHostMacroText", kPropBoolean, &allow), TE_OK);
  ASSERT_TRUE(host.Send("~~m|yo|3"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"123"; }));
  ASSERT_EQ(keyStrings.entries.size(), 1u);
  EXPECT_EQ(keyStrings.entries[0].text, u"yo");
  EXPECT_EQ(keyStrings.entries[0].tag, 16) << "host text runs under the host's restrictions";
  ASSERT_TRUE(HostReceives(2));
  EXPECT_EQ(host.Received(), "yo");

  // Allowed text is still host text: a macro that reaches outside the
  // session is refused.
  ASSERT_TRUE(host.Send("~~m|{.EnvVar(\"HOME\")}|4"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"1234"; }));
  ASSERT_EQ(keyStrings.entries.size(), 2u);
  EXPECT_EQ(keyStrings.entries[1].tag, 16);
  ASSERT_TRUE(PumpUntil([&] { return refusals() == 3; })) << "the macro is refused and reported";
  ASSERT_TRUE(host.Send("~~V/x = 1/5"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"12345"; }));
  EXPECT_EQ(HostCommands(), "yo\n{.EnvVar(\"HOME\")}\nx = 1\n");
}

// Allowed macro text from the host still acts only on the session's own
// screen and keyboard: functions that would change settings, reload them or
// reach the connection are refused with 380, the rest runs.
TEST_F(EmbeddedCommands, HostTextMayNotChangeSettings) {
  ASSERT_NO_FATAL_FAILURE(StartCommands());
  const bool allow = true;
  ASSERT_EQ(api.PropSetValueW(session, u"AllowHostMacroText", kPropBoolean, &allow), TE_OK);
  const auto refusals = [&] {
    return std::count_if(reports.begin(), reports.end(),
                         [](const ModuleEvent& report) { return report.id == TE_NO_PERMISSION; });
  };
  const auto trigger = [&] {
    char16_t text[16] = {};
    uint64_t size = sizeof text;
    EXPECT_EQ(api.PropGetValueW(session, u"MacroSeq", 2, text, &size), TE_OK);
    return std::u16string(text);
  };
  const char* const refused[] = {"{.SetProp(\"MacroSeq\",\"\")}", "{.Reload()}", "{.Disconnect()}"};
  std::u16string shown;
  for (const char* macro : refused) {
    SCOPED_TRACE(macro);
    const int64_t before = refusals();
    shown += u'x';
    ASSERT_TRUE(host.Send(std::string("~~m|") + macro + "|x"));
    ASSERT_TRUE(PumpUntil([&] { return Row(0) == shown && refusals() == before + 1; }));
    EXPECT_EQ(trigger(), u"~~");
    EXPECT_EQ(ConnectState(), 1);
  }
  ASSERT_TRUE(host.Send("~~m|{.Find(\"x\")}ok|y"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == shown + u"y"; }));
  ASSERT_TRUE(HostReceives(2));
  EXPECT_EQ(host.Received(), "ok") << "a macro on the screen and the keyboard runs";
}

}  // namespace
}  // namespace kerneltest
