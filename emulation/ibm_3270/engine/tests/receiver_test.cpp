/*
 * Feeds host records to the receiver and checks what they leave behind: cells, fields, buffer
 * address, program check, status and parser state. Most records go through the session's Feed;
 * where the state inside a record matters, units are handed to Receive3270 one by one. Display and
 * printer profiles get the same bytes in places, because they differ in unknown commands and in
 * switching between SCS and 3270 data. Some tests feed several records to one session, and there
 * the later expectations build on what the earlier records left.
 */
#include <gtest/gtest.h>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

struct Cell {
  int32_t position;
  uint16_t character;
};

// An empty programCheck means that none is expected. The cells list only the positions that matter
// to a row of the table, including nulls that prove nothing was written there.
struct RecordCase {
  const char* name;
  const char* hex;
  std::vector<Cell> cells;
  int32_t bufferAddress;
  const char* programCheck;
};

// Records on the display's 24 × 80 partition: the cells written, where the
// buffer address ends and the program check raised.
TEST(Receiver, ByteTables) {
  // Addresses are two bytes with six bits each: 5E 40 is 30 × 64 = 1920 and counts as 0, while 5E
  // 41 is 1921 and is refused. A refused address leaves the current one alone and the data after
  // it is still written, so C1 after a good address of 5 lands at 5. A refused repeat also
  // swallows its fill character: only C2 is stored. A second write in a record continues at the
  // address the first one reached.
  const RecordCase cases[] = {
      {"erase/write, SBA 0, A", "F5 C3 11 40 40 C1", {{0, 0xC1}, {1, 0}}, 1, ""},
      {"SBA with a first byte 0x80 does not decode", "F1 C3 11 40 45 11 80 40 C1", {{5, 0xC1}}, 6, "70"},
      {"SBA beyond rows x columns", "F1 C3 11 40 45 11 5E 41 C1", {{5, 0xC1}}, 6, "70"},
      {"SBA of exactly rows x columns is address 0", "F1 C3 11 40 45 11 5E 40 C1", {{0, 0xC1}, {5, 0}}, 1, ""},
      {"RA to an address that does not decode", "F1 C3 3C 80 40 C1 C2", {{0, 0xC2}, {1, 0}}, 1, "70"},
      {"EUA to an address that does not decode", "F1 C3 C1 12 5E 41 C2", {{0, 0xC1}, {1, 0xC2}}, 2, "70"},
      {"SUB is stored as 5C", "F1 C3 3F", {{0, 0x5C}}, 1, ""},
      {"09 is skipped", "F1 C3 09 C1", {{0, 0xC1}}, 1, ""},
      {"an unknown order below 40 is skipped", "F1 C3 07 C1", {{0, 0xC1}}, 1, ""},
      {"EO without a line length is a blank", "F1 C3 FF", {{0, 0x40}}, 1, ""},
      {"format controls are written", "F1 C3 00 0D 15 19 1C 1E", {{1, 0x0D}, {2, 0x15}, {5, 0x1E}}, 6, ""},
      {"repeat to address", "F1 C3 3C 40 44 C1", {{0, 0xC1}, {3, 0xC1}, {4, 0}}, 4, ""},
      {"insert cursor", "F1 C3 11 40 4A 13 C1", {{10, 0xC1}}, 11, ""},
      {"WSF length 2: program check, next byte a command", "F3 00 02 00 F1 41 C1", {{0, 0xC1}}, 1, "01"},
      {"two writes in one record", "F1 C3 C1 39 F1 41 C2", {{0, 0xC1}, {1, 0xC2}}, 2, "01"},
  };
  for (const auto& c : cases) {
    // A new session per row keeps the address, cells and program check of one record out of the
    // next.
    EngineSession session;
    session.Feed(c.hex);
    for (const auto& cell : c.cells) EXPECT_EQ(session.Char(cell.position), cell.character) << c.name;
    EXPECT_EQ(session.Engine().BufferAddress(), c.bufferAddress) << c.name;
    EXPECT_EQ(session.Engine().ProgramCheck(), c.programCheck) << c.name;
    // The first character of an empty string is the terminator, so the status is ready exactly
    // where no program check is expected.
    EXPECT_EQ(session.Engine().StatusCode(), *c.programCheck ? kStatusProgramCheck : kStatusReady) << c.name;
  }
}

TEST(Receiver, EraseWriteLeavesTheParserInTheOrderState) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  session.Write(100, {0xC1});
  const auto units = Units("F5 C3 11 40 40 C1");
  // Each call gets the current unit and the number left, and consumes one unit. Going unit by unit
  // leaves the record open, so the order state can be seen before EndOfRecord returns the parser
  // to the command state.
  for (size_t i = 0; i < units.size(); ++i) {
    ASSERT_TRUE(engine.Receive3270(&units[i], static_cast<int32_t>(units.size() - i)));
  }
  EXPECT_EQ(engine.ParserState(), Engine::kStateOrderData);
  EXPECT_EQ(session.Char(0), 0xC1);
  EXPECT_EQ(session.Char(100), 0) << "the partition was cleared";
  engine.EndOfRecord();
  EXPECT_EQ(engine.ParserState(), Engine::kStateCommand);
  EXPECT_EQ(engine.Aid(), kAidNone);
}

TEST(Receiver, StartFieldOrdersBuildFields) {
  EngineSession session;
  session.Feed("F5 C3 1D F0 C1 29 02 C0 60 42 F2 C2 2C 01 41 F1");
  EXPECT_EQ(session.FieldAddresses(), (std::vector<int32_t>{0, 2}));
  // The order carried F0, but only its low six bits, 0x30, are kept in the cell beside the field
  // flag.
  EXPECT_EQ(session.Word0(0), kCellFieldAttribute | 0x30);
  EXPECT_EQ(session.Char(1), 0xC1);
  // The extended order has two pairs, C0 60 and 42 F2: the first gives the protected attribute,
  // the second the foreground. It sits at 2 because the field attribute at 0 and C1 at 1 each took
  // a position.
  const FieldRecord* extended = session.Engine().FindField(2);
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->foreground, 0xF2);
  EXPECT_EQ(session.Word0(2), kCellFieldAttribute | kCellExtendedField | kFaProtected);
  // Modify Field at position 4 is a data position: nothing changes.
  EXPECT_FALSE(extended->flags & kFieldHighlighting);
}

TEST(Receiver, ProgramTabErasesOnlyAfterData) {
  for (const bool afterData : {true, false}) {
    EngineSession session;
    // Both records fill positions 1 to 4. In the first, C5 is written at 2 and the tab right after
    // it nulls 3 and 4. In the second, the tab directly follows the address order, so C3 and C4
    // survive.
    session.Feed(afterData ? "F5 C3 1D 40 C1 C2 C3 C4 11 40 42 C5 05" : "F5 C3 1D 40 C1 C2 C3 C4 11 40 43 05");
    EXPECT_EQ(session.Char(2), afterData ? 0xC5 : 0xC2) << afterData;
    EXPECT_EQ(session.Char(3), afterData ? 0 : 0xC3) << afterData;
    EXPECT_EQ(session.Char(4), afterData ? 0 : 0xC4) << afterData;
    // The next unprotected field lies before the address: address 0.
    EXPECT_EQ(session.Engine().BufferAddress(), 0) << afterData;
  }
}

TEST(Receiver, WsfWithLengthZeroRunsToTheRecordEnd) {
  EngineSession session;
  // One Read Partition Query whose information runs to the end: the second
  // "F3 00 00" is part of it.
  session.Feed("F3 00 00 01 FF 02 F3 00 00 01 FF 02");
  ASSERT_EQ(session.kernel.sends.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(session.kernel.sends[0][0]), kAidStructuredField);
}

TEST(Receiver, AnUnknownCommandDiffersByProfile) {
  EngineSession display;
  display.Feed("33 C1");
  // Two entries, because 33 does not consume C1: the parser stays in the command state and rejects
  // both bytes.
  EXPECT_EQ(display.Engine().statusShown, (std::vector<int32_t>{kStatusNotImplemented, kStatusNotImplemented}));
  EXPECT_EQ(display.Engine().ProgramCheck(), "01");
  EXPECT_EQ(display.Char(0), 0) << "every byte is read as a command";

  EngineSession printer(PrinterDescriptor());
  printer.Feed("33 C1");
  EXPECT_TRUE(printer.Engine().statusShown.empty());
  EXPECT_EQ(printer.Engine().ProgramCheck(), "01");
}

TEST(Receiver, ALeadingNullSwitchesThePrinterToScs) {
  EngineSession printer(PrinterDescriptor());
  TestEngine& engine = printer.Engine();
  // The leading 00 is consumed as the switch and does not reach the SCS data. The mode stays on
  // for the following records, which start without it.
  printer.Feed("00 C1 C2");
  EXPECT_EQ(engine.dataModes, std::vector<bool>{true});
  EXPECT_EQ(engine.scs, (std::vector<uint16_t>{0xC1, 0xC2}));
  // SCS data without a header loses its first byte.
  printer.Feed("01 C3");
  EXPECT_EQ(engine.scs, (std::vector<uint16_t>{0xC1, 0xC2, 0xC3}));
  // A record with a header is read whole.
  printer.Feed("C4", true);
  EXPECT_EQ(engine.scs.back(), 0xC4);

  EngineSession display;
  // The display has no SCS mode, so the same null counts as an unknown command.
  display.Feed("00 C1");
  EXPECT_TRUE(display.Engine().dataModes.empty());
  EXPECT_EQ(display.Engine().ProgramCheck(), "01");
}

TEST(Receiver, ACommandAtARecordStartReturnsThePrinterTo3270) {
  EngineSession printer(PrinterDescriptor());
  // Without a header, the first byte decides the mode, and F1 reports a change to 3270, recorded
  // as false. The second record comes with a header and adds no further report.
  printer.Feed("F1 C3 C1");
  EXPECT_EQ(printer.Engine().dataModes, std::vector<bool>{false});
  printer.Feed("F1 C3 C1", true);
  EXPECT_EQ(printer.Engine().dataModes.size(), 1u) << "a record with a header has its mode already";
}

TEST(Receiver, TheWccActsOnItsBits) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  session.StartField(10, 0xC1);
  // 05 combines the alarm bit 04 with 01, which resets the modified flag. The field was started
  // with C1, whose lowest bit is that flag, so the reset has something to clear.
  session.Feed("F1 05");
  EXPECT_EQ(session.kernel.bells, 1);
  EXPECT_FALSE(session.Word0(10) & kFaMdt);
  // The start-printer bit without a format writes a start-print mark.
  session.Feed("F1 08");
  EXPECT_EQ(engine.printerStarts, std::vector<int32_t>{kNoLineLength});
  EXPECT_EQ(engine.StartPrintMarks(), 1);
  // 38 is the start-printer bit 08 plus the format bits 30, which stand for 80 characters a line.
  session.Feed("F1 38 FF");
  EXPECT_EQ(engine.printerStarts.back(), 80);
}

TEST(Receiver, FormFeedClearsBeforeTheNextCommand) {
  EngineSession session;
  // The form feed only marks the clear: C1 is still there when the record ends. The next record
  // carries no data, so the null found at 0 must come from the delayed clear.
  session.Feed("F1 C3 C1 0C");
  EXPECT_EQ(session.Char(0), 0xC1);
  session.Feed("F1 C3");
  EXPECT_EQ(session.Char(0), 0);
  EXPECT_EQ(session.Char(1), 0);
}

TEST(Receiver, TheFujitsuOrderSet) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().modelNumber = 9;
  engine.Settings().fujitsuOrderSet = 2;
  // 1B starts a field from two bytes; 3A inserts a line.
  session.Feed("F1 C3 1B 20 08 C1 11 40 40 3A");
  EXPECT_EQ(session.FieldAddresses(), std::vector<int32_t>{80});
  const FieldRecord* field = engine.FindField(80);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->outlining, 0x08);
  EXPECT_EQ(session.Char(81), 0xC1);
  // FDS mode ignores Set Attribute and Start Field Extended.
  engine.Settings().fdsMode = true;
  // In this mode 28 is dropped alone without taking its two operands, so C1 and C2 are stored as
  // ordinary characters.
  session.Feed("F1 C3 11 40 40 28 C1 C2");
  EXPECT_EQ(session.Char(0), 0xC1);
  EXPECT_EQ(session.Char(1), 0xC2);
}

TEST(Receiver, TracesElementsWithTheirStateOnChange) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().dataStreamTrace = true;
  const auto units = Units("F1 C3 C1 C2");
  for (size_t i = 0; i < units.size(); ++i) engine.Receive3270(&units[i], static_cast<int32_t>(units.size() - i));
  std::vector<std::string> elements;
  // The trace holds other lines as well; the separator picks out those for elements, one for each
  // of the four units.
  for (const auto& line : engine.trace) {
    if (line.find(" | ") != std::string::npos) elements.push_back(line);
  }
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_NE(elements[0].find("CM_WRITE"), std::string::npos);
  EXPECT_NE(elements[0].find("ST_COMMAND"), std::string::npos);
  EXPECT_NE(elements[2].find("ST_ORDER_DATA"), std::string::npos);
  EXPECT_EQ(elements[3].find("ST_"), std::string::npos) << "the same state is named once";
}

}  // namespace
}  // namespace ql::ibm3270::test
