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
  void StartCommands() {
    ASSERT_NO_FATAL_FAILURE(StartSession("MacroSeq=~~\r\nMacro3=hi\r\n"));
    keyStrings.row = [this] { return Row(0); };
    uint32_t registration = 0;
    ASSERT_EQ(api.RegisterEvent(session, NEV_KEYSTRING, reinterpret_cast<uint64_t>(&keyStrings),
                                KeyStrings::Handler, &registration),
              TE_OK);
    ASSERT_NO_FATAL_FAILURE(Connect());
  }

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

TEST_F(EmbeddedCommands, TextFromTheHostRunsOnlyWhenAllowed) {
  ASSERT_NO_FATAL_FAILURE(StartCommands());
  ASSERT_TRUE(host.Send("~~m|yo|1~~S/Print 1/2"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"12"; }));
  EXPECT_TRUE(keyStrings.entries.empty()) << "refused by default";
  const auto refusals = std::count_if(reports.begin(), reports.end(),
                                      [](const ModuleEvent& report) { return report.id == TE_NO_PERMISSION; });
  EXPECT_EQ(refusals, 2);

  const bool allow = true;
  ASSERT_EQ(api.PropSetValueW(session, u"AllowHostMacroText", kPropBoolean, &allow), TE_OK);
  ASSERT_TRUE(host.Send("~~m|yo|3"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"123"; }));
  ASSERT_EQ(keyStrings.entries.size(), 1u);
  EXPECT_EQ(keyStrings.entries[0].text, u"yo");
  EXPECT_EQ(keyStrings.entries[0].tag, 16) << "host text runs under the host's restrictions";
  ASSERT_TRUE(HostReceives(2));
  EXPECT_EQ(host.Received(), "yo");
}

}  // namespace
}  // namespace kerneltest
