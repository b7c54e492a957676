/*
 * Moves and restyles the text cursor, mostly through the display, and checks both the resulting
 * state and the notices sent out. View calls are compared as whole lists, which fixes their order
 * as well as their content. Field events reach the session only after a test starts listening for
 * them. The settings test sends values through a configuration file and back, and the last test
 * uses a cursor on its own.
 */
#include "display/textcursor.h"

#include <gtest/gtest.h>

#include "displaytesting.h"
#include "framework/kernelerrors.h"
#include "testing/temphome.h"

namespace ql::display::test {

namespace {


TEST_F(DisplayTest, CursorIsClampedToTheScreen) {
  display.MoveCursor(100, -5);
  int32_t row, col;
  display.GetCursorPos(row, col);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 0);
  // The changed region is the cell the cursor arrives at, and the move gives the old position
  // before the new one.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"CursorChanged", "RegionChanged 24 0 24 0", "CursorMoved 0 0 24 0"}));
  EXPECT_TRUE(display.Cursor().redraw);
}

TEST_F(DisplayTest, MoveIsNotifiedEvenInPlaceAndAnInvisibleCursorIsNotRedrawn) {
  display.Cursor().SetVisible(false);
  display.MoveCursor(0, 0);
  // Only CursorChanged is missing for a hidden cursor. The region and the move are still reported,
  // with old and new position equal.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"RegionChanged 0 0 0 0", "CursorMoved 0 0 0 0"}));
}

TEST_F(DisplayTest, FieldsAreLeftThenEnteredWithTheNewCursorPosition) {
  display.Fields().InsertField(2, 0, 0x20, 0x7);
  display.Fields().InsertField(3, 0, 0x24, 0x9);
  display.MoveCursor(2, 5);
  EXPECT_TRUE(session.EventsOf(NEV_FIELDENTER).empty());
  EXPECT_TRUE(session.handlerQueries.size() >= 2u);
  // A field runs up to the start of the next one: from (2, 0) to (3, 0) is 80 cells.
  EXPECT_EQ(display.Fields().FindField(2, 5, 0)->length, 80);

  // The cursor already stands in the first field when listening begins, so the next move out of it
  // must raise an exit.
  session.Listen(NEV_FIELDENTER);
  session.Listen(NEV_FIELDEXIT);
  session.events.clear();
  display.MoveCursor(2, 70);
  // Columns 5 and 70 of row 2 lie in the same field, so nothing is left or entered.
  EXPECT_TRUE(session.events.empty());
  display.MoveCursor(3, 4);
  ASSERT_EQ(session.events.size(), 2u);
  EXPECT_EQ(session.events[0].id, NEV_FIELDEXIT);
  EXPECT_EQ(session.events[1].id, NEV_FIELDENTER);
  const auto exit = session.events[0].As<FieldEventInfo>();
  const auto enter = session.events[1].As<FieldEventInfo>();
  // The exit describes the field that was left but already carries the new cursor position, (3,
  // 4).
  EXPECT_EQ(exit.cursorRow, 3);
  EXPECT_EQ(exit.cursorColumn, 4);
  EXPECT_EQ(exit.fieldRow, 2);
  EXPECT_EQ(exit.fieldAttribute, 0x20);
  EXPECT_EQ(exit.fieldLength, 80);
  EXPECT_EQ(enter.cursorRow, 3);
  EXPECT_EQ(enter.fieldRow, 3);
  EXPECT_EQ(enter.visualAttribute, 0x9);
  // The last field covers rows 3 to 23, which is 21 rows of 80 or 1680 cells, and stops before row
  // 24.
  EXPECT_EQ(enter.fieldLength, 24 * 80 - 3 * 80);
  // Out of every field: only the exit.
  session.events.clear();
  display.MoveCursor(0, 0);
  ASSERT_EQ(session.events.size(), 1u);
  EXPECT_EQ(session.events[0].id, NEV_FIELDEXIT);
}

TEST_F(DisplayTest, CursorDetailsAfterConstructionAndSet) {
  CursorDetailsRecord record{};
  display.GetCursorDetails(record);
  EXPECT_EQ(int32_t{record.visible}, 1);
  EXPECT_EQ(int32_t{record.blink}, 1);
  EXPECT_EQ(int32_t{record.shape}, 1);
  EXPECT_EQ(int32_t{record.onRatio}, 6);
  EXPECT_EQ(int32_t{record.offRatio}, 3);

  // The values are visible, blink, shape, on ratio and off ratio. Changing all five at once gives
  // a single pair of notices.
  display.SetCursorDetails({0, 0, kCursorVerticalLine, 2, 9});
  EXPECT_EQ(view.calls, (std::vector<std::string>{"CursorChanged", "StatusChanged"}));
  display.GetCursorDetails(record);
  EXPECT_EQ(int32_t{record.visible}, 0);
  EXPECT_EQ(int32_t{record.blink}, 0);
  EXPECT_EQ(int32_t{record.shape}, kCursorVerticalLine);
  EXPECT_EQ(int32_t{record.onRatio}, 2);
  EXPECT_EQ(int32_t{record.offRatio}, 9);
  EXPECT_TRUE(display.Cursor().shapeChanged);
}

TEST_F(DisplayTest, CursorStyleSetsTheShapeOfTheCurrentMode) {
  display.HandleMessage(kDispMsgInsertMode, 1, 0);
  // With insert mode on, the shape goes to the insert cursor and the normal one keeps 1.
  EXPECT_EQ(display.SetCursorStyle(4, 0), 0);
  EXPECT_EQ(display.Cursor().ShapeInsert(), 4);
  EXPECT_EQ(display.Cursor().ShapeNormal(), 1);
  int32_t shape, style;
  display.GetCursorStyle(shape, style);
  EXPECT_EQ(shape, 4);
  EXPECT_EQ(style, 0);
  display.HandleMessage(kDispMsgInsertMode, 0, 0);
  // Style 3 hides the cursor and also stops its blinking.
  display.SetCursorStyle(1, 3);
  display.GetCursorStyle(shape, style);
  EXPECT_EQ(style, 3);
  EXPECT_FALSE(display.Cursor().Visible());
  EXPECT_FALSE(display.Cursor().Blink());
  // Another mode answers the full block and takes no shape.
  display.HandleMessage(kDispMsgInsertMode, 7, 0);
  display.SetCursorStyle(3, 0);
  display.GetCursorStyle(shape, style);
  EXPECT_EQ(shape, 1);
  EXPECT_EQ(display.Cursor().ShapeNormal(), 1);
  EXPECT_EQ(display.Cursor().ShapeInsert(), 4);
}

// Joins the temporary home with the display members. The home is the first base, so it is
// constructed before the display and destroyed after it.
class CursorSettings : public ql::testing::TempHomeTest, public DisplayHarness {};

TEST_F(CursorSettings, LoadedStyleReplacesTheCurrentShape) {
  // Gives the cursor a shape other than the one in the file, so that the 2 read later must come
  // from loading.
  display.SetCursorStyle(4, 0);
  const std::u16string file = Home().WidePath("session.qlc");
  Home().WriteFile("session.qlc", "[Display]\r\nCursorStyle=2\r\nCursorBlink=0\r\nHistory=1\r\nHistorySize=32\r\n");
  EXPECT_EQ(display.LoadNotify(file, -1), TE_OK);
  EXPECT_EQ(display.Cursor().GetShape(), 2);
  EXPECT_FALSE(display.Cursor().Blink());
  EXPECT_TRUE(display.Image().HistoryEnabled());
  // The setting counts in units of 1024, so 32 gives a capacity of 32768.
  EXPECT_EQ(display.Image().HistoryCapacity(), 32u * 1024);
  EXPECT_GE(view.Count("CursorChanged"), 1u);

  const int32_t insertShape = 4;
  // The value is passed by address, and the property kind tells which type it points to: an
  // int32_t here, a bool below.
  display.Cursor().SetValue(u"CursorStyleInsert", kPropInteger, &insertShape);
  const bool off = false;
  display.SetValue(u"ClearToHistory", kPropBoolean, &off);
  EXPECT_EQ(display.SaveNotify(Home().WidePath("saved.qlc"), -1), TE_OK);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  EXPECT_NE(saved.find("CursorStyleInsert=4"), std::string::npos);
  EXPECT_NE(saved.find("ClearToHistory=0"), std::string::npos);
}

TEST(TextCursor, ResetReturnsToTheConfiguredLook) {
  TextCursor cursor(nullptr);
  // Insert mode, visibility and on ratio are first moved away from the values expected below, so
  // those checks depend on Reset.
  cursor.SetInsertMode(1);
  cursor.SetShape(2);
  cursor.SetVisible(false);
  cursor.SetRatios(1, 1);
  cursor.Reset();
  EXPECT_EQ(cursor.InsertMode(), 0);
  EXPECT_EQ(cursor.ShapeInsert(), 3);
  EXPECT_TRUE(cursor.Visible());
  EXPECT_EQ(cursor.OnRatio(), 6);
  // The fourth argument is the caret height.
  cursor.SetCaretGeometry(1, 2, 3, 4);
  EXPECT_EQ(cursor.CaretHeight(), 4);
}

}  // namespace

}  // namespace ql::display::test
