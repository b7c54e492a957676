// The host controls, the terminal's state as the kernel sees it, the start
// and the module messages.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "api/screenrecords.h"
#include "framework/kernelerrors.h"
#include "term7561harness.h"
#include "text/utf16.h"

namespace ql::term7561::test {
namespace {

// The text is copied when this runs, so the address in the message must still point at live,
// zero-terminated characters then.
std::u16string TextAt(LPARAM record) { return reinterpret_cast<const char16_t*>(record); }

// The keyboard states (new, old) of the messages 58 so far.
std::vector<std::pair<int32_t, int32_t>> KeyboardStates(const Term7561Harness& t) {
  std::vector<std::pair<int32_t, int32_t>> states;
  // The record packs both states into one number, the new one in the low 16 bits and the old one
  // above it. Record 0x00010000 gives {0, 1}: now open, locked before. The shift binds tighter
  // than the mask, so the old state is moved down first and then cut to 16 bits.
  for (const auto& [argument, record] : t.MessagesWith(kDispMsgKeyboardState))
    states.emplace_back(static_cast<int32_t>(record & 0xFFFF), static_cast<int32_t>(record >> 16 & 0xFFFF));
  return states;
}

std::vector<std::u16string> StatusTexts(const Term7561Harness& t) {
  std::vector<std::u16string> texts;
  for (const auto& [argument, record] : t.MessagesWith(kKernelMsgStatusFieldText)) texts.push_back(TextAt(record));
  return texts;
}

// The last value the module gave its state variable, whatever was set before it; -1, which matches
// none of the states tested here, when no such message was recorded.
int32_t StateVariable(const Term7561Harness& t) {
  const auto sets = t.MessagesWith(kKernelMsgSetIntVar);
  if (sets.empty()) return -1;
  const auto* variable = reinterpret_cast<const SessionVarRecord*>(sets.back().second);
  // A check that fails here is recorded and the function goes on; the ASSERT forms return without
  // a value and so can't stand in a function that returns one.
  EXPECT_EQ(std::u16string(variable->name), u"Term7561State");
  return variable->integer;
}

// Nothing is fed here: building the harness already runs the start, and the test reads the
// messages and properties that left behind.
TEST(Term7561Start, TellsTheDisplayItsAttributesFieldsSizeAndState) {
  Term7561Harness t;
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(t.Kernel().screenProperties[0]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valueB, 0x40AB);
  ASSERT_EQ(record->featureCount, 3);
  const auto* classes = static_cast<const DisplayExtraAttributeRecord*>(record->featureTable);
  EXPECT_EQ(classes[0].mask, 8u);
  EXPECT_EQ(std::u16string(classes[0].code), u"Prot");
  EXPECT_EQ(std::u16string(classes[1].name), u"Unprotected");
  EXPECT_EQ(classes[2].mask, 32u);
  EXPECT_EQ(std::u16string(classes[2].name), u"Valid Fields");
  // The extra parentheses keep the commas of the braces inside one macro argument, since the
  // preprocessor doesn't group by braces.
  EXPECT_TRUE(record->defaultAttribute == (CellAttr{0, 0, 7}));
  EXPECT_EQ(t.Rows(), 25);
  EXPECT_EQ(t.Columns(), 80);
  EXPECT_EQ(t.Kernel().Display().Fields().Rows(), 25);
  EXPECT_EQ(t.Kernel().Display().Fields().Options().hasAttrCell, 1);
  const auto kinds = t.MessagesWith(kKernelMsgFieldKinds);
  ASSERT_EQ(kinds.size(), 1u);
  const auto* classList = reinterpret_cast<const uint32_t*>(kinds[0].second);
  // Pins the fourth entry and the all-ones value right behind it, so a kind added or dropped
  // before them shows up here.
  EXPECT_EQ(classList[3], 0x30000000u);
  EXPECT_EQ(classList[4], 0xFFFFFFFFu);
  const auto registered = t.MessagesWith(kKernelMsgRegisterStatusField);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].first, 36u);
  EXPECT_EQ(TextAt(registered[0].second), u"ICLStatus");
  ASSERT_EQ(t.MessagesWith(kKernelMsgCreateVar).size(), 1u);
  EXPECT_EQ(StatusTexts(t).back(), u"TYPE");
  EXPECT_EQ(StateVariable(t), 0);
  EXPECT_EQ(t.FormMismatch(), "");
}

// HT takes a column and VT a row, each as one character worth 32 plus the number counted from
// zero.
TEST(Term7561Controls, HtAndVtAddressTheCursorAndIgnorePlacesOffTheScreen) {
  Term7561Harness t;
  t.Feed(At(5, 5));
  EXPECT_EQ(t.Cursor(), std::make_pair(5, 5));
  // One step outside at each end: 0x1F is column -1, 32 + 80 is column 80 where 79 is the last, 32
  // + 25 is row 25 where 24 is the last, and 0x0A is row -22, which must not run as a line feed
  // either.
  for (const std::string& ignored : {std::string("\x09\x1f"), std::string("\x09") + static_cast<char>(32 + 80),
                                     std::string("\x0b") + static_cast<char>(32 + 25), std::string("\x0b\x0a")}) {
    t.Feed(ignored);
    EXPECT_EQ(t.Cursor(), std::make_pair(5, 5));
  }
  // Two of the refused characters are printable, 'p' (112) and '9' (57). They would stand on row 5
  // if a refused address gave its character back to the text.
  EXPECT_EQ(t.Line(5), "") << "the character after HT and VT is theirs";
  t.Feed(std::string("\x09") + static_cast<char>(32 + 79) + "\x0b" + static_cast<char>(32 + 24));
  EXPECT_EQ(t.Cursor(), std::make_pair(24, 79));
}

TEST(Term7561Controls, CarriageReturnAloneDoesNothing) {
  Term7561Harness t;
  t.Feed(At(3, 7) + "ab\r");
  // Column 7 plus the two characters written is 9; a carriage return that acted would have put the
  // cursor at column 0.
  EXPECT_EQ(t.Cursor(), std::make_pair(3, 9));
  EXPECT_EQ(t.Line(3), "       ab");
}

TEST(Term7561Controls, EscNineRunsScrollBeforeTheNextCharacterAtMostAScreen) {
  Term7561Harness t;
  // The literals are split because a hex escape takes every hex digit that follows, so the 9 would
  // otherwise become part of the code.
  t.Feed(At(3, 0) + "top" + At(10, 0) + "\x1b" "9\x1b" "9\x1b" "9");
  EXPECT_EQ(t.Terminal().PendingScroll(), 3);
  EXPECT_EQ(t.Line(3), "top") << "nothing scrolls yet";
  t.Feed("A");
  // The three rows owed are scrolled before the A is written: row 3 becomes row 0, while the
  // cursor keeps its place on the screen and the A lands on row 10.
  EXPECT_EQ(t.Line(0), "top");
  EXPECT_EQ(t.Line(10), "A");
  EXPECT_EQ(t.Terminal().PendingScroll(), 0);
  std::string many;
  for (int i = 0; i < 30; ++i) many += "\x1b" "9";
  t.Feed(many);
  // Thirty requests are held as 25, the number of rows, as more would find nothing left to move.
  EXPECT_EQ(t.Terminal().PendingScroll(), 25);
}

// Unlike ESC 9, this scroll doesn't wait for a character: row 2 is at row 0 as soon as the
// sequence ends.
TEST(Term7561Controls, EscSevenScrollsTwoRows) {
  Term7561Harness t;
  t.Feed(At(2, 0) + "two" + At(20, 0) + "\x1b" "7");
  EXPECT_EQ(t.Line(0), "two");
  EXPECT_EQ(t.Cursor(), std::make_pair(20, 0));
}

TEST(Term7561Controls, SoWritesSpacesAndSiRepeatsLineFeed) {
  Term7561Harness t;
  // The count is the character less 32, so '#' (35) gives three. SO blanks columns 2 to 4, the c,
  // d and e, and leaves the cursor at 5; a space counts as zero and moves nothing.
  t.Feed(At(1, 0) + "abcdefgh" + At(1, 2) + "\x0e" "#");
  EXPECT_EQ(t.Line(1), "ab   fgh");
  EXPECT_EQ(t.Cursor(), std::make_pair(1, 5));
  t.Feed("\x0e ");
  EXPECT_EQ(t.Cursor(), std::make_pair(1, 5));
  // Three line feeds from row 4 reach row 7, and each goes to the start of the next row, so column
  // 3 is lost.
  t.Feed(At(4, 3) + "\x0f#");
  EXPECT_EQ(t.Cursor(), std::make_pair(7, 0));
}

TEST(Term7561Controls, Dc1InsideAProtectedAreaNeedsConsecutiveProtectedFields) {
  Term7561Harness t;
  t.Feed(At(2, 0) + "\x11" "Label" + At(2, 4) + "\x11");
  EXPECT_EQ(t.FieldStarts(), "2,0");
  t.Feed("\x12");
  EXPECT_EQ(t.FieldStarts(), "2,0") << "nor DC2";
  t.Feed(At(2, 0) + "\x12");
  EXPECT_EQ(t.FieldStarts(), "2,0") << "a field that starts at the cursor may be replaced";
  EXPECT_EQ(t.Terminal().Fields().First()->kinds, kKindArea);
  ASSERT_EQ(t.SetFlag(u"CnsctvProtFields", true), TE_OK);
  // Column 4 now lies in the area DC2 opened at 2,0. With the flag set a protected field may start
  // inside it, and the area's own start stays listed.
  t.Feed(At(2, 4) + "\x11");
  EXPECT_EQ(t.FieldStarts(), "2,0 2,4");
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Controls, EscCSetsTheModesOnlyFromItsCharacters) {
  Term7561Harness t;
  t.Feed("\x1b" "CW");  // 0x57: bits 0, 1, 2 and 4
  EXPECT_TRUE(t.Terminal().Modes().somFixed);
  EXPECT_TRUE(t.Terminal().Modes().messageLine);
  EXPECT_TRUE(t.Terminal().Modes().forcedSend);
  EXPECT_TRUE(t.Terminal().Modes().underscoreFill);
  // A character with either of those bits is refused whole, so the modes set by 'W' stand.
  t.Feed("\x1b" "Ci");  // 0x69 has 0x20 and 0x08
  EXPECT_TRUE(t.Terminal().Modes().somFixed);
  t.Feed("\x1b" "A");
  EXPECT_FALSE(t.Terminal().Modes().somFixed);
  EXPECT_FALSE(t.Terminal().Modes().underscoreFill);
  // 'B' is 0x42: of the low five bits only bit 1 is set, which turns the message line on and
  // leaves forced send off.
  t.Feed("\x1b" "CB");
  EXPECT_TRUE(t.Terminal().Modes().messageLine);
  EXPECT_FALSE(t.Terminal().Modes().forcedSend);
  t.Feed("\x1b" "5");
  EXPECT_FALSE(t.Terminal().Modes().messageLine);
}

// ETX makes the pending state the current one and leaves kType pending, which is why a second ETX
// with nothing between them opens the keyboard again.
TEST(Term7561State, EtxAfterEscOneLocksAndTheNextOpens) {
  Term7561Harness t;
  // The start has already sent a status text, so the exact lists compared below need an empty
  // record to begin from.
  t.Kernel().ClearMessages();
  t.Feed("\x1b" "1");
  EXPECT_EQ(t.Terminal().PendingState(), TerminalState::kReceive);
  EXPECT_TRUE(t.Kernel().messages.empty()) << "ESC 1 only sets the pending state";
  t.Feed("\x03");
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kReceive);
  EXPECT_EQ(StatusTexts(t), std::vector<std::u16string>{u"RECV"});
  EXPECT_EQ(KeyboardStates(t), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
  EXPECT_EQ(StateVariable(t), 1);
  // Starts at a value the module doesn't answer here, so a message that left it unwritten would
  // fail the next check.
  int32_t state = -1;
  EXPECT_EQ(t.Message(kEmMsgKeyboardState, 0, &state), TE_OK);
  EXPECT_EQ(state, 1);
  t.Kernel().ClearMessages();
  t.Feed("\x03");
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(StatusTexts(t), std::vector<std::u16string>{u"TYPE"});
  EXPECT_EQ(KeyboardStates(t), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
  EXPECT_EQ(StateVariable(t), 0);
}

TEST(Term7561State, WithoutTheKeyboardLockEscOneIsIgnoredAndEscFourStillSends) {
  Term7561Harness t;
  ASSERT_EQ(t.SetFlag(u"EnableKeyboardLock", false), TE_OK);
  t.Feed("\x1b" "1");
  EXPECT_EQ(t.Terminal().PendingState(), TerminalState::kType);
  // With the lock enabled the same ESC 4 would lock the keyboard and leave kSend pending; here the
  // data goes out and both stay as they were.
  t.Feed("ABC\x1b" "4");
  EXPECT_EQ(t.Sent(), "ABC\r");
  EXPECT_EQ(t.Terminal().PendingState(), TerminalState::kType);
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
}

TEST(Term7561State, EscFourSendsTheScreenAndWaitsForTheHost) {
  Term7561Harness t;
  t.Feed("\x11" "Name" "\x13" "Smith" "\x1b" "4");
  EXPECT_EQ(t.Sent(), "\x13Smith\r") << "the protected label stays, the field's code goes first";
  // ESC 4 enters kReceive at once, without an ETX, and leaves kSend pending. It therefore takes
  // two ETX to get back to kType, the first passing through kSend.
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kReceive);
  EXPECT_EQ(t.Terminal().PendingState(), TerminalState::kSend);
  t.Feed("\x03");
  EXPECT_EQ(t.Terminal().State(), TerminalState::kSend);
  EXPECT_EQ(StatusTexts(t).back(), u"SEND");
  t.Feed("\x03");
  EXPECT_EQ(t.Terminal().State(), TerminalState::kType);
}

TEST(Term7561State, ALockedKeyboardRingsForKeysWithoutATypeAheadBuffer) {
  Term7561Harness t;
  t.Feed("\x1b" "1\x03");
  ASSERT_TRUE(t.Terminal().KeyboardLocked());
  t.Type(u"a");
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_EQ(t.Line(0), "");
  EXPECT_EQ(t.Sent(), "");
  t.Feed("\x03");
  t.Type(u"a");
  EXPECT_EQ(t.Bells(), 1);
  // A single 'a' also shows that the key pressed while locked was dropped; had it been kept, the
  // row would read "aa".
  EXPECT_EQ(t.Line(0), "a") << "typed into the screen";
  EXPECT_EQ(t.Sent(), "") << "never to the host";
}

TEST(Term7561State, TypingIntoAProtectedCellRings) {
  Term7561Harness t;
  t.Feed("\x11" "Label");
  t.Feed(At(0, 2));
  t.Type(u"x");
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_EQ(t.Line(0), "]Label");
}

// The message changes only the lock, whereas ETX moves the lock and the state together.
TEST(Term7561State, TheLockMessageSetsTheFlagAlone) {
  Term7561Harness t;
  EXPECT_EQ(t.Message(kEmMsgReserveKeyboard, 1, nullptr), TE_OK);
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(t.Terminal().State(), TerminalState::kType);
  EXPECT_EQ(t.Message(kEmMsgReserveKeyboard, 0, nullptr), TE_OK);
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
}

TEST(Term7561Messages, TheTerminalIdentityFillsOnlyARecordLargeEnough) {
  Term7561Harness t;
  // The first two bytes hold the size the caller claims, low byte first. The buffer is larger than
  // both sizes tried, so the claimed size alone decides whether the record is filled.
  std::array<uint8_t, 600> record{};
  record[0] = 0x00;
  record[1] = 0x02;  // 512
  // A record too small is still answered with TE_OK; the refusal shows only in the bytes left
  // untouched. At 512 bytes the row and column counts, at 516 and 520, would lie past its end.
  EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, record.data()), TE_OK);
  EXPECT_EQ(record[2], 0);
  EXPECT_EQ(record[0] | record[1] << 8, 512);
  record[0] = 0x10;  // 528
  EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, record.data()), TE_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(record.data() + 2)), u"ICL-7561");
  int32_t rows = 0;
  int32_t columns = 0;
  // Copied out because a byte array promises no alignment for a 32-bit read.
  std::memcpy(&rows, record.data() + 516, 4);
  std::memcpy(&columns, record.data() + 520, 4);
  EXPECT_EQ(rows, 25);
  EXPECT_EQ(columns, 80);
}

TEST(Term7561Messages, TheCursorIsPlacedAndReadCountedFromOne) {
  Term7561Harness t;
  const int32_t row = 4;
  const int32_t column = 10;
  EmSetCursorRequest request{&row, &column};
  EXPECT_EQ(t.Message(kEmMsgSetCursor, 0, &request), TE_OK);
  EXPECT_EQ(t.Cursor(), std::make_pair(3, 9));
  // Row 26 counted from one is index 25, just past the last row. The message still returns TE_OK,
  // so only the unmoved cursor shows the refusal.
  const int32_t outside = 26;
  EmSetCursorRequest refused{&outside, &column};
  EXPECT_EQ(t.Message(kEmMsgSetCursor, 0, &refused), TE_OK);
  EXPECT_EQ(t.Cursor(), std::make_pair(3, 9));
  CoordinateRecord position{sizeof(CoordinateRecord), 5, 0, 0, 0, 0};
  EXPECT_EQ(t.Message(kEmMsgGetCursor, 0, &position), TE_OK);
  EXPECT_EQ(position.row1, 4);
  EXPECT_EQ(position.col1, 10);
  EXPECT_EQ(position.mode, 0);
  position.mode = 1;
  EXPECT_EQ(t.Message(kEmMsgEmulationToDisplay, 0, &position), 10);
  // This turns mode 1 into mode 0, after which the conversion refused just before goes through.
  // The order of the three calls is what the test relies on.
  EXPECT_EQ(t.Message(kEmMsgDisplayToEmulation, 0, &position), TE_OK);
  EXPECT_EQ(position.mode, 0);
  EXPECT_EQ(t.Message(kEmMsgEmulationToDisplay, 0, &position), TE_OK);
}

// The record only borrows its pointers, so text and attributes must outlive the message that uses
// it. The cast drops const merely to fit the record's member; without attributes the address is 0.
EmulationDataRecord Data(const char16_t* text, size_t length, const CellAttr* attributes = nullptr) {
  EmulationDataRecord record{};
  record.size = sizeof record;
  record.text = const_cast<char16_t*>(text);
  record.attributes = reinterpret_cast<uint64_t>(attributes);
  record.length = length;
  return record;
}

TEST(Term7561Messages, KernelDataSkipsDelimitersOrStopsAtTheFirst) {
  Term7561Harness t;
  t.Feed("\x13" "ab" "\x14" "cd" + At(0, 0));
  // The row begins as "[ab[cd", with delimiters at columns 0 and 3. X and Y go to columns 1 and 2,
  // column 3 is stepped over, and Z and W go to 4 and 5.
  EmulationDataRecord skipping = Data(u"XYZW", 4);
  EXPECT_EQ(t.Message(kEmMsgWriteData, 0, &skipping), TE_OK);
  EXPECT_EQ(t.Line(0), "[XY[ZW");
  EXPECT_EQ(t.FieldStarts(), "0,0 0,3") << "the kernel's data never removes a field";
  t.Feed(At(0, 1));
  const CellAttr attributes[] = {{kCellReverse, 0, 15}, {kCellReverse, 0, 15}, {kCellReverse, 0, 15}};
  EmulationDataRecord stopping = Data(u"123", 3, attributes);
  // From column 1 the '1' and '2' fit before the delimiter at column 3; the '3' is dropped, the
  // cursor stops on the delimiter, and the result is still TE_OK.
  EXPECT_EQ(t.Message(kEmMsgWriteFieldData, 0, &stopping), TE_OK);
  EXPECT_EQ(t.Line(0), "[12[ZW");
  EXPECT_EQ(t.Attr(0, 1).flags, kCellReverse);
  EXPECT_EQ(static_cast<uint32_t>(t.Terminal().Shadow(0, 1).attribute.flags), kCellReverse);
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 3));
  EXPECT_EQ(t.FormMismatch(), "");
}

TEST(Term7561Messages, TheMessageLineIsSetAndReadBack) {
  Term7561Harness t;
  std::array<char16_t, 100> characters{};
  std::array<CellAttr, 100> attributes{};
  StatusMessageRecord read{.size = sizeof(StatusMessageRecord),
                           .id = 0,
                           .zero = 0,
                           .value1 = reinterpret_cast<uint64_t>(characters.data()),
                           .value2 = reinterpret_cast<uint64_t>(attributes.data()),
                           .value3 = 79};
  EXPECT_EQ(t.Message(kEmMsgGetStatusMessage, 0, &read), 10) << "not while the message line is off";
  const std::u16string text = u"PLEASE WAIT";
  StatusMessageRecord set{.size = sizeof(StatusMessageRecord),
                          .id = 0,
                          .zero = 0,
                          .value1 = reinterpret_cast<uint64_t>(text.c_str()),
                          .value2 = 0,
                          .value3 = text.size()};
  // Setting a message turns the message line on by itself and opens a protected field at the start
  // of the last row, so the read refused above now succeeds with the same record.
  EXPECT_EQ(t.Message(kEmMsgSetStatusMessage, 0, &set), TE_OK);
  EXPECT_TRUE(t.Terminal().Modes().messageLine);
  EXPECT_EQ(t.Line(24), "]PLEASE WAIT");
  EXPECT_EQ(t.FieldStarts(), "24,0");
  EXPECT_EQ(t.Attr(24, 5).flags, kAttrProtected);
  EXPECT_EQ(t.Message(kEmMsgGetStatusMessage, 0, &read), TE_OK);
  EXPECT_EQ(std::u16string(characters.data(), text.size()), text);
  // Cells past the message come back as spaces, not zeros, so the reader can't find the text's end
  // by looking for a zero.
  EXPECT_EQ(characters[text.size()], u' ');
  EXPECT_EQ(attributes[0].flags, kAttrProtected);
  EXPECT_EQ(t.FormMismatch(), "");
}

}  // namespace
}  // namespace ql::term7561::test
