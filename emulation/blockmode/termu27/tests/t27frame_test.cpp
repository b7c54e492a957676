// The emulation object's frame: its start (the store, the kernel's field
// kinds, the host map), the control functions that act on the store, and
// the module messages of the kernel, the comms module and host programs.
#include <gtest/gtest.h>

#include <string>

#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "t27harness.h"
#include "t27teststore.h"
#include "termu27/t27keys.h"
#include "termu27/t27sequences.h"
#include "testing/displaykernel.h"

namespace ql::t27::test {
namespace {

std::string Narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

// The host's ESC " x y: the buffer address, column and row from 32.
std::string Address(int32_t row, int32_t column) {
  return std::string("\x1b\"") + static_cast<char>(32 + column) + static_cast<char>(32 + row);
}

// ---- the start -----------------------------------------------------------------------

TEST(T27Start, ConfiguresTheStoreAndTellsTheKernelTheFieldKinds) {
  T27Harness t;
  const BlockStoreOptions& options = t.Store().Options();
  EXPECT_EQ(options.readFormat, 3);
  EXPECT_EQ(options.windowCount, 2);
  EXPECT_EQ(uint32_t{options.fieldMask.flags}, 128u);
  EXPECT_TRUE(options.colourAttributeCells) << "FieldRenderToEndMarker's default";
  const auto& messages = t.KernelMessages();
  size_t found = messages.size();
  for (size_t i = 0; i < messages.size(); ++i)
    if (messages[i].first == kKernelMsgFieldKinds) found = i;
  ASSERT_LT(found, messages.size());
  const auto* kinds = reinterpret_cast<const uint32_t*>(t.Kernel().messageRecords[found]);
  const uint32_t expected[] = {0, 0x10000000, 0x40000000, 0x50000000, 0x60000000, 0xFFFFFFFF};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(kinds[i], expected[i]) << i;
  EXPECT_FALSE(t.Store().Window(T27Em::kHostWindow)->Visible()) << "the display window shows";
  EXPECT_TRUE(t.Store().Window(T27Em::kDisplayWindow)->Visible());
  EXPECT_EQ(t.Store().CurrentWindowIndex(), T27Em::kDisplayWindow);
  EXPECT_FALSE(t.Terminal().HasChanged());
}

TEST(T27Start, TheTablesAreTheTerminalsOwn) {
  T27Harness t;
  EXPECT_EQ(DispatchTable().size(), 69u);
  EXPECT_EQ(SequenceTables().size(), 6u);
  ASSERT_EQ(t.Terminal().CharMaps().size(), 1u);
  TEmCharMap& map = *t.Terminal().CharMaps()[0];
  EXPECT_EQ(map.Name(), u"Standard map");
  EXPECT_EQ(map.Defaults().size(), 256u);
  EXPECT_EQ(map.Defaults()[1], 0x263A);
  EXPECT_EQ(map.Defaults()[31], 0x25BC);
  EXPECT_EQ(map.Defaults()[0x41], 0x41);
  EXPECT_EQ(t.Terminal().DefaultKeyStrings().size(), 8u);
  EXPECT_EQ(KeyNameTable().size(), 86u);
  EXPECT_EQ(KeyNameTable().front().id, 77);
  EXPECT_EQ(Narrow(KeyNameTable().back().name), "Up Arrow");
  for (const KeyPair& pair : KeyMapTable()) {
    EXPECT_NE(pair.emulationKey, kKeyClearNotMappable);
    EXPECT_NE(pair.emulationKey, kKeyClearPageNotMappable);
  }
  EXPECT_EQ(std::u16string(t.Terminal().ModuleName()), u"TERMU27");
}

// ---- the store's control functions ---------------------------------------------------

TEST(T27Controls, InsertAndDeleteAtTheBufferAddress) {
  struct Case {
    const char* name;
    const char* host;
    std::string row0;
    std::string row1;
  };
  // Row 0 "ABCD", row 1 "EFGH"; the buffer address at (0, 1). The display
  // follows each edit (no display synchronised with the host's blocks).
  const Case cases[] = {
      {"ESC ! shifts the rest of its row", "\x1b!", "A BCD", "EFGH"},
      {"ESC @ shifts the rest of the page", "\x1b@", "A BCD", " EFGH"},
      {"ESC | P pulls the page up", "\x1b|P", "ACD" + std::string(76, ' ') + "E", "FGH"},
  };
  for (const Case& c : cases) {
    T27Harness t;
    t.SetFlag(u"SyncedDisplayUpdate", false);
    t.Put(0, 0, u"ABCD");
    t.Put(1, 0, u"EFGH");
    t.Feed(Address(0, 1) + c.host);
    EXPECT_EQ(t.Shown(0), c.row0) << c.name;
    EXPECT_EQ(t.Shown(1), c.row1) << c.name;
    EXPECT_EQ(t.Disagreement(), "") << c.name;
  }
}

TEST(T27Controls, InsertToThePageEndCarriesTheLastCellOn) {
  T27Harness t;
  t.Feed(std::string(80, 'x') + Address(0, 0) + "\x1b@\xfe\x1e\x1f");
  EXPECT_EQ(t.Shown(0), " " + std::string(79, 'x'));
  EXPECT_EQ(t.Shown(1), "x");
}

TEST(T27Controls, DC3MovesTheBufferAddressUpAndESCDKeepsItAsMobileHome) {
  T27Harness t;
  t.Feed(Address(3, 7) + "\x13\x1b" "D");
  EXPECT_EQ(t.Store().BufferPosition(), (CellPosition{2, 7}));
  EXPECT_EQ(t.Terminal().mobileHome, (CellPosition{2, 7}));
}

TEST(T27Controls, TheMarksOfESCParenthesisAndESC6) {
  T27Harness t;
  t.Feed("\x1b(\x1b" "6");
  EXPECT_TRUE(t.Terminal().transmitMark);
  EXPECT_TRUE(t.Terminal().handler33Mark);
}

TEST(T27Controls, ESCBracketPrintsUpToTheBufferRow) {
  struct Case {
    const char* name;
    CellPosition buffer;
    const char* host;
    std::u16string printed;
  };
  // Each row whole, its blanks too.
  const std::u16string rows = u"ROW0" + std::u16string(76, u' ') + u"\r\nROW1" + std::u16string(76, u' ') + u"\r\n";
  const Case cases[] = {
      {"up to the buffer's row", {1, 2}, "\x1b]", rows},
      {"a form feed after", {1, 2}, "\x1b;", rows + u"\f"},
  };
  for (const Case& c : cases) {
    T27Harness t;
    t.Put(0, 0, u"ROW0");
    t.Put(1, 0, u"ROW1");
    t.Feed(Address(c.buffer.row, c.buffer.column) + c.host);
    EXPECT_EQ(t.Kernel().printed, c.printed) << c.name;
    EXPECT_EQ(t.Kernel().printCloses, 1) << c.name;
  }
}

TEST(T27Controls, TranslateOutCharMapsOnlyWhatItShould) {
  T27Harness t;
  EXPECT_EQ(t.Terminal().TranslateOutChar(u'\x01', 0), 1) << "as it is";
  EXPECT_EQ(t.Terminal().TranslateOutChar(u'\x01', 4), 0x263A) << "send source 4 through the host map";
  t.Feed("\x1b\x0e");
  EXPECT_EQ(t.Terminal().TranslateOutChar(u'A', 4), 0xC1) << "the alternate set";
}

// ---- module messages -------------------------------------------------------------------

TEST(T27Messages, TheCommsModulesNameChoosesTheProtocol) {
  struct Case {
    int32_t configured;
    const char16_t* name;
    int32_t telnet;
  };
  const Case cases[] = {
      {1, u"Serial", 0}, {1, u"sErIaL", 0}, {0, u"Rerun", 0}, {1, u"Rerun", 1}, {0, u"Telnet", 1}, {0, u"", 1},
  };
  for (const Case& c : cases) {
    T27Harness t;
    t.SetNumber(u"Telnet", c.configured);
    EXPECT_EQ(t.Message(kEmMsgCommsName, 0, const_cast<char16_t*>(c.name)), TE_OK);
    EXPECT_EQ(t.Terminal().Telnet, c.telnet) << Narrow(c.name) << " after " << c.configured;
    EXPECT_EQ(t.Terminal().CommsName(), c.name);
  }
}

TEST(T27Messages, TheTerminalTypeNamesThePersonality) {
  struct Case {
    int32_t personality;
    const char* name;
  };
  const Case cases[] = {{0, "UNISYS-T27"}, {1, "UNISYS-TD830-ASCII"}, {2, "UNISYS-TD830-NDL"}};
  for (const Case& c : cases) {
    T27Harness t;
    t.Terminal().Personality = c.personality;
    t.Terminal().GroupAfterSet();
    TerminalInfoRecord record{};
    EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(Narrow(record.names), c.name);
    EXPECT_EQ(record.rows, 24);
    EXPECT_EQ(record.columns, 80);
    EXPECT_EQ(record.kind, 4) << "the telnet module marks the ends of records";
    EXPECT_EQ(record.size, sizeof(TerminalInfoRecord));
  }
  T27Harness t;
  TerminalInfoRecord small{};
  small.size = 100;
  t.Message(kEmMsgTerminalType, 0, &small);
  EXPECT_EQ(small.names[0], 0);
  EXPECT_EQ(small.size, 100);
}

TEST(T27Messages, SetCursorOutsideTheScreenLeavesTheCursor) {
  struct Case {
    int32_t row;
    int32_t column;
    CellPosition cursor;
  };
  const Case cases[] = {{3, 5, {2, 4}}, {1, 81, {0, 0}}, {25, 1, {0, 0}}, {0, 3, {0, 0}}, {24, 80, {23, 79}}};
  for (const Case& c : cases) {
    T27Harness t;
    const EmSetCursorRequest request{&c.row, &c.column};
    EXPECT_EQ(t.Message(kEmMsgSetCursor, 0, const_cast<EmSetCursorRequest*>(&request)), TE_OK);
    EXPECT_EQ(t.Store().CursorPosition(), c.cursor) << c.row << " " << c.column;
  }
}

// A position read and set again leaves the cursor where it was.
TEST(T27Messages, GetCursorCountsFromOneAsSetCursorTakesIt) {
  T27Harness t;
  const int32_t row = 6;
  const int32_t column = 11;
  EmSetCursorRequest request{&row, &column};
  t.Message(kEmMsgSetCursor, 0, &request);
  ASSERT_EQ(t.Store().CursorPosition(), (CellPosition{5, 10}));
  CoordinateRecord position{sizeof(CoordinateRecord), -1, 0, 0, 0, 0};
  EXPECT_EQ(t.Message(kEmMsgGetCursor, 0, &position), TE_OK);
  EXPECT_EQ(position.mode, 0);
  EXPECT_EQ(position.row1, 6);
  EXPECT_EQ(position.col1, 11);
  request = {&position.row1, &position.col1};
  t.Message(kEmMsgSetCursor, 0, &request);
  EXPECT_EQ(t.Store().CursorPosition(), (CellPosition{5, 10}));
  EXPECT_EQ(t.Terminal().Pages()[1].cursor, (CellPosition{5, 10})) << "the page's saved cursor";
}

// The kernel asks with argument 0: a keyboard the host locked stays locked.
TEST(T27Messages, TheKeyboardStateIsAnsweredNotChanged) {
  T27Harness t;
  int32_t state = -1;
  EXPECT_EQ(t.Message(kEmMsgKeyboardState, 0, &state), TE_OK);
  EXPECT_EQ(state, 0);
  t.Terminal().LockKeyboard();
  EXPECT_EQ(t.Message(kEmMsgKeyboardState, 0, &state), TE_OK);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(t.Message(kEmMsgKeyboardState, 0, &state), TE_OK);
  EXPECT_EQ(state, 1);
  EXPECT_FALSE(t.Terminal().KeyboardUnlocked());
  EXPECT_EQ(t.Message(kEmMsgKeyboardState, 0, nullptr), TE_INVALID_PARAM);
}

TEST(T27Messages, TheApplicationStatusLineTravelsAsWholeCells) {
  T27Harness t;
  std::u16string text = u"ABC";
  CellAttr attributes[3] = {{0x10, 1, 2}, {0x02, 3, 4}, {0x80, 5, 6}};
  StatusMessageRecord set{sizeof(StatusMessageRecord), 0, 0, reinterpret_cast<uint64_t>(text.data()),
                          reinterpret_cast<uint64_t>(attributes), 3};
  EXPECT_EQ(t.Message(kEmMsgSetStatusMessage, 0, &set), TE_OK);
  EXPECT_EQ(t.Shown(25), "ABC");
  EXPECT_EQ(t.Attr(25, 1), attributes[1]);

  char16_t read[200] = {};
  CellAttr readAttributes[200] = {};
  StatusMessageRecord get{sizeof(StatusMessageRecord), 0, 0, reinterpret_cast<uint64_t>(read),
                          reinterpret_cast<uint64_t>(readAttributes), 200};
  EXPECT_EQ(t.Message(kEmMsgGetStatusMessage, 0, &get), TE_OK);
  EXPECT_EQ(std::u16string(read, 4), u"ABC ");
  EXPECT_EQ(readAttributes[2], attributes[2]);
  EXPECT_EQ(read[131], u' ');
  EXPECT_EQ(read[132], 0) << "at most 132 cells";

  StatusMessageRecord characters{sizeof(StatusMessageRecord), 0, 0, reinterpret_cast<uint64_t>(text.data()), 0, 2};
  EXPECT_EQ(t.Message(kEmMsgSetStatusMessage, 0, &characters), TE_OK);
  EXPECT_EQ(t.Shown(25), "AB") << "the line blanked first";
  StatusMessageRecord wrong{10, 0, 0, 0, 0, 0};
  EXPECT_EQ(t.Message(kEmMsgGetStatusMessage, 0, &wrong), TE_INVALID_PARAM);
}

TEST(T27Messages, FieldDataIsReadAndWrittenInTheField) {
  T27Harness t;
  t.Put(2, 0, u"  @NAME     @");
  PlaceField(*t.Store().Memory(), 1, 2, 2, kFieldTabStop, kBlankAttr, {2, 11});
  PlaceField(*t.Store().Memory(), 1, 2, 12, kFieldProtected | kFieldNeverMerged);
  std::u16string text = u"SMITHSONJONES";
  EmulationDataRecord write{};
  write.size = sizeof write;
  write.row = 2;
  write.col = 5;
  write.text = text.data();
  write.length = text.size();
  EXPECT_EQ(t.Message(kEmMsgWriteFieldData, 0, &write), TE_OK);
  EXPECT_EQ(t.Shown(2), "  @SMITHSONJ@") << "from the field's first cell, clipped to it";

  char16_t read[20] = {};
  CellAttr attributes[20] = {};
  EmulationDataRecord field{};
  field.size = sizeof field;
  field.row = 2;
  field.col = 9;
  field.text = read;
  field.attributes = reinterpret_cast<uint64_t>(attributes);
  field.length = 20;
  EXPECT_EQ(t.Message(kEmMsgReadFieldData, 0, &field), TE_OK);
  EXPECT_EQ(std::u16string(read), u"SMITHSONJ");
  EXPECT_EQ(uint64_t{field.length}, 9u) << "the cells delivered";
  EXPECT_EQ(attributes[0], t.Store().Memory()->AttributeAt(2, 3));

  char16_t cells[5] = {};
  EmulationDataRecord data{};
  data.size = sizeof data;
  data.row = 2;
  data.col = 1;
  data.text = cells;
  data.length = 4;
  EXPECT_EQ(t.Message(kEmMsgReadData, 0, &data), TE_OK);
  EXPECT_EQ(std::u16string(cells), u" @SM");
  EXPECT_EQ(uint64_t{data.length}, 4u);
  EXPECT_EQ(t.Disagreement(), "");

  // A host program's position outside the page reads nothing of the next.
  for (const CellPosition outside : {CellPosition{-1, 0}, CellPosition{32, 0}, CellPosition{0, 80}}) {
    data.row = outside.row;
    data.col = outside.column;
    data.length = 4;
    EXPECT_EQ(t.Message(kEmMsgReadData, 0, &data), TE_OK);
    EXPECT_EQ(uint64_t{data.length}, 0u) << outside.row << " " << outside.column;
  }
  data.row = 31;
  data.col = 78;
  data.length = 4;
  t.Message(kEmMsgReadData, 0, &data);
  EXPECT_EQ(uint64_t{data.length}, 2u) << "to the page's end";
}

TEST(T27Messages, ABlockOverTelnetGoesAtOnce) {
  T27Harness t;
  std::u16string text = u"DATA";
  EXPECT_EQ(t.Message(kEmMsgT27SendBlock, text.size(), text.data()), TE_OK);
  EXPECT_EQ(t.Sent(), "DATA");
  ASSERT_FALSE(t.Kernel().commsMessages.empty());
  EXPECT_EQ(t.Kernel().commsMessages.back().first, kCmMsgEndOfRecord);
}

TEST(T27Messages, OnAPollSelectLineABlockWaitsForThePoll) {
  T27Harness t;
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  std::u16string text = u"DATA";
  EXPECT_EQ(t.Message(kEmMsgT27SendBlock, text.size(), text.data()), 2) << "no poll seen yet";
  t.Terminal().pollState = 1;
  t.Terminal().outputPending = 1;
  EXPECT_EQ(t.Message(kEmMsgT27SendBlock, text.size(), text.data()), 1) << "a transmission waits";
  t.Terminal().outputPending = 0;
  EXPECT_EQ(t.Message(kEmMsgT27SendBlock, text.size(), text.data()), 0);
  EXPECT_EQ(t.Sent(), "");
  EXPECT_EQ(Narrow(t.Store().Transmit().Text()), "\x01" "00\x02" "DATA") << "after the header of address 00";
}

TEST(T27Messages, HostCommandsFoldIntoTheBlockCheckOnAPollSelectLine) {
  T27Harness t;
  char command[] = "AB";
  t.Message(kEmMsgHostCommand, 0, command);
  EXPECT_EQ(t.Terminal().BlockCheck(), 0) << "nothing over telnet";
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  t.Message(kEmMsgHostCommand, 0, command);
  EXPECT_EQ(t.Terminal().BlockCheck(), 'A' ^ 'B');
  t.Message(kEmMsgHostCommand, 'C', nullptr);
  EXPECT_EQ(t.Terminal().BlockCheck(), 'A' ^ 'B' ^ 'C');
}

TEST(T27Messages, TheDefaultAttributeComesFromTheWindow) {
  T27Harness t;
  t.Kernel().windowAttribute = CellAttr{0x08, 3, 4};
  EXPECT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  EXPECT_EQ(t.Terminal().DefaultAttribute(), (CellAttr{0x08, 3, 4}));
  t.Kernel().windowAttribute.reset();
  EXPECT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  EXPECT_EQ(t.Terminal().DefaultAttribute(), (CellAttr{0x08, 3, 4})) << "no window keeps it";
}

TEST(T27Messages, AnUnknownMessageIsNotHandled) {
  T27Harness t;
  EXPECT_EQ(t.Message(0x2FF0, 0, nullptr), 500);
}

}  // namespace
}  // namespace ql::t27::test
