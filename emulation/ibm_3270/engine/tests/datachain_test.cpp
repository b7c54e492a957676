/*
 * Checks data chaining, in which records between a first and a last chain field are gathered and
 * run only when the last one arrives. The tests feed records as hex text and read the screen
 * positions afterwards, since a gathered record must leave no trace before the replay. They also
 * cover the ways a chain is refused, abandoned or cut short.
 */
#include <gtest/gtest.h>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// F3 is the write structured field command, 00 05 the field's length including itself, and 0F 21
// its id. The last byte gives the place in the chain: 40 first, 00 middle, 20 last, and 60, used
// further down, for the only one.
constexpr const char* kFirst = "F3 00 05 0F 21 40";
constexpr const char* kMiddle = "F3 00 05 0F 21 00";
constexpr const char* kLast = "F3 00 05 0F 21 20";

TEST(DataChain, FirstMiddleLastReplaysOnce) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  session.Feed(kFirst);
  EXPECT_TRUE(engine.ChainActive());
  session.Feed("F5 02 11 40 45 C1");
  EXPECT_EQ(session.Char(5), 0) << "gathered, not yet run";
  // The rest of a middle record is read from its next structured field.
  session.Feed(std::string(kMiddle) + " 00 07 40 00 F1 00 C2");
  EXPECT_EQ(session.Char(6), 0);
  session.Feed(kLast);
  EXPECT_FALSE(engine.ChainActive());
  EXPECT_EQ(session.Char(5), 0xC1);
  EXPECT_EQ(session.Char(6), 0xC2);
  // Replayed once: a second last finds no chain.
  session.Write(5, {0});
  session.Feed(kLast);
  EXPECT_EQ(session.Char(5), 0);
}

TEST(DataChain, LastWithoutFirstIsRefused) {
  // The printer drops the rest of the record; the display goes on.
  const std::string record = std::string(kLast) + " 00 07 40 00 F1 00 C7";
  EngineSession printer(PrinterDescriptor());
  printer.Feed(record);
  EXPECT_EQ(printer.Char(0), 0);
  EngineSession display;
  display.Feed(record);
  EXPECT_EQ(display.Char(0), 0xC7);
}

TEST(DataChain, EraseWriteWithResetInsideAChainIsRefused) {
  EngineSession session;
  session.Write(9, {0xC9});
  session.Feed(kFirst);
  // The write control character C3 has the reset bit 0x40 set, which the 02 of the other tests
  // lacks. The C9 written beforehand shows that the erase never ran.
  session.Feed("F5 C3 C1");
  session.Feed(kLast);
  EXPECT_FALSE(session.Engine().ChainActive());
  EXPECT_EQ(session.Char(9), 0xC9) << "nothing was erased";
  EXPECT_EQ(session.Char(0), 0);
}

TEST(DataChain, OnlyErasesAndStructuredFieldsRunInAChain) {
  EngineSession session;
  session.Feed(kFirst);
  // F1 is a plain write, not an erase, so its C1 must not appear after the last record.
  session.Feed("F1 02 C1");
  session.Feed(kLast);
  EXPECT_EQ(session.Char(0), 0);
}

TEST(DataChain, FirstOrOnlyInAnOpenChainAbandonsIt) {
  for (const char* abandon : {kFirst, "F3 00 05 0F 21 60"}) {
    EngineSession session;
    session.Feed(kFirst);
    session.Feed("F5 02 C1");
    session.Feed(abandon);
    // A second first field ends the open chain without starting a new one, so the last field that
    // follows has nothing to replay.
    EXPECT_FALSE(session.Engine().ChainActive()) << abandon;
    session.Feed(kLast);
    EXPECT_EQ(session.Char(0), 0) << abandon;
  }
}

TEST(DataChain, AScreenSizeSwitchEndsTheReplay) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().screenSizeSwitching = true;
  engine.Settings().modelNumber = 2;
  session.Feed(kFirst);
  session.Feed("7E 02 C1");
  // This record was gathered after the one that switches the size. Its C2 would stand at position
  // 0 if the replay had gone on.
  session.Feed("F5 02 C2");
  session.Feed(kLast);
  EXPECT_FALSE(engine.ChainActive());
  EXPECT_EQ(engine.ScreenRows(), 43);
  EXPECT_EQ(session.Char(0), 0) << "the replay ended with its chain";
}

}  // namespace
}  // namespace ql::ibm3270::test
