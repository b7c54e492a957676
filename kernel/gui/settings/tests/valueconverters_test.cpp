// The text forms of the GUI's custom values, both ways: colour overrides of
// the session's box lines, the window's one-byte colour indexes and the
// integer lists of the display grid.
#include "guisession/valueconverters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "guisession/guisessionproperties.h"
#include "guisession/guiwindowproperties.h"
#include "platform/win32types.h"

namespace ql::gui::test {
namespace {

// The text is the flag followed by the COLORREF in hex without leading zeros. Red is the low byte,
// so RGB(1, 2, 3) is 0x030201 and gives 130201. Black gives 10, and a colour not overridden gives
// 0 with its colour left out.
TEST(ColourOverrideText, WrittenAsTheFlagAndTheStoredColour) {
  TGuiSessionProperties properties(nullptr, nullptr);
  const struct {
    TColourOvr value;
    std::u16string text;
  } cases[] = {
      {{RGB(255, 0, 0), 1}, u"1ff"},
      {{RGB(0, 0, 255), 1}, u"1ff0000"},
      {{RGB(1, 2, 3), 1}, u"130201"},
      {{0, 1}, u"10"},
      {{RGB(1, 2, 3), 0}, u"0"},
  };
  for (const auto& c : cases) {
    properties.ColourOverride(TGuiSessionProperties::kIdColour3DFace) = c.value;
    std::u16string text;
    EXPECT_EQ(properties.WriteCustomValue(TGuiSessionProperties::kIdColour3DFace, text), TE_OK);
    EXPECT_EQ(text, c.text) << c.value.colour;
  }
}

TEST(ColourOverrideText, ReadBackAsWritten) {
  TGuiSessionProperties properties(nullptr, nullptr);
  const struct {
    std::u16string text;
    COLORREF colour;
    uint8_t overridden;
  } cases[] = {
      // Each read starts from 0x777777, overridden.
      {u"1ff", RGB(255, 0, 0), 1},
      {u"1ff0000", RGB(0, 0, 255), 1},
      {u"1030201", RGB(1, 2, 3), 1},
      {u"0", 0x777777, 0},
      {u"0ff", 0x777777, 0},
      {u"", 0x777777, 1},
      {u"2ff", 0x777777, 1},
      {u"1", 0x777777, 1},
      {u"1xyz", 0x777777, 1},
  };
  // Relies on the four line colours having consecutive ids, 127 to 130.
  for (int32_t id = TGuiSessionProperties::kIdColour3DFace; id <= TGuiSessionProperties::kIdColour3DDark; ++id) {
    for (const auto& c : cases) {
      properties.ColourOverride(id) = {0x777777, 1};
      ql::TextReader in(c.text);
      // Text that cannot be read still answers TE_OK and changes nothing, as with 2ff, 1 and 1xyz.
      // A leading 0 clears only the flag: after 0ff the colour is still 0x777777. A padded 1030201
      // reads the same as the written form 130201.
      EXPECT_EQ(properties.ReadCustomValue(id, in), TE_OK);
      EXPECT_EQ(properties.ColourOverride(id).colour, c.colour) << id;
      EXPECT_EQ(properties.ColourOverride(id).overridden, c.overridden) << id;
    }
  }
}

TEST(ColourOverrideText, OtherIdsAreNotCustom) {
  TGuiSessionProperties properties(nullptr, nullptr);
  // 126 and 131 lie just outside the custom range, and 100 is an ordinary property. A refused
  // write must leave the text empty.
  for (const int32_t id : {0, 100, 126, 131, 1000}) {
    std::u16string text;
    EXPECT_EQ(properties.WriteCustomValue(id, text), TE_FAIL) << id;
    EXPECT_TRUE(text.empty());
    ql::TextReader in(u"1ff");
    EXPECT_EQ(properties.ReadCustomValue(id, in), TE_FAIL) << id;
  }
}

TEST(ByteText, BothWays) {
  const struct {
    uint8_t value;
    std::u16string text;
  } written[] = {{0, u"0"}, {8, u"8"}, {15, u"15"}, {255, u"255"}};
  for (const auto& c : written) {
    std::u16string text;
    ByteToText(c.value, text);
    EXPECT_EQ(text, c.text);
    uint8_t read = 99;
    ql::TextReader in(text);
    EXPECT_TRUE(TextToByte(in, read));
    EXPECT_EQ(read, c.value);
  }
  const struct {
    std::u16string text;
    bool read;
    uint8_t value;
  } readCases[] = {
      {u" 12", true, 12}, {u"300", true, 44}, {u"-1", true, 255}, {u"+7", true, 7},
      {u"", false, 99},   {u"x", false, 99},  {u"99999999999", true, 255},
  };
  for (const auto& c : readCases) {
    // No row expects 99 from a successful read, so finding it afterwards shows that a failed read
    // left the value alone. A number too large for 32 bits still counts as read.
    uint8_t value = 99;
    ql::TextReader in(c.text);
    EXPECT_EQ(TextToByte(in, value), c.read) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(value, c.value) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(IntListText, BothWays) {
  const struct {
    std::vector<int32_t> list;
    std::u16string text;
  } cases[] = {
      {{}, u""},
      {{-1, 0, 1}, u"0 1 2 "},
      {{9, 19, 29}, u"10 20 30 "},
      {{-5}, u"-4 "},
  };
  for (const auto& c : cases) {
    std::u16string text;
    IntListToText(c.list, text);
    EXPECT_EQ(text, c.text);
    // The old entry shows that reading replaces the list instead of adding to it; with empty text
    // the result is an empty list.
    std::vector<int32_t> read{42};
    ql::TextReader in(text);
    TextToIntList(in, read);
    EXPECT_EQ(read, c.list);
  }
}

// Numbers before the stop are kept, so "5 6 x 7" gives 4 and 5 and the 7 is never reached.
// INT32_MIN comes back without the usual step down by one.
TEST(IntListText, ReadingStopsAtTheFirstTextThatIsNoNumber) {
  const struct {
    std::u16string text;
    std::vector<int32_t> list;
  } cases[] = {
      {u"5 6 x 7", {4, 5}},
      {u"  3\t4  ", {2, 3}},
      {u"x", {}},
      {u"-2147483648", {INT32_MIN}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> read{42};
    ql::TextReader in(c.text);
    TextToIntList(in, read);
    EXPECT_EQ(read, c.list);
  }
}

TEST(IntListText, AtMost300ValuesAreRead) {
  std::u16string text;
  // 310 values, ten over the limit. Reading ends at 300 with the rest left in the reader, and each
  // 1 is stored as 0.
  for (int i = 1; i <= 310; ++i) text += std::u16string(1, u'1') + u" ";
  std::vector<int32_t> read;
  ql::TextReader in(text);
  TextToIntList(in, read);
  EXPECT_EQ(read.size(), kMaxIntListValues);
  EXPECT_EQ(read.front(), 0);
}

TEST(WindowColourIndexText, TheHistoryColoursAreDecimalBytes) {
  TGuiWindowProperties settings(nullptr, nullptr);
  std::u16string text;
  EXPECT_EQ(settings.WriteCustomValue(TGuiWindowProperties::kIdHistoryTextColr, text), TE_OK);
  EXPECT_EQ(text, u"15");
  // ByteToText appends to the text it is given, so the text is emptied between writes.
  text.clear();
  EXPECT_EQ(settings.WriteCustomValue(TGuiWindowProperties::kIdHistoryBackColr, text), TE_OK);
  EXPECT_EQ(text, u"8");
  // 258 is 256 + 2, and only the low byte is kept.
  ql::TextReader in(u"258");
  EXPECT_EQ(settings.ReadCustomValue(TGuiWindowProperties::kIdHistoryBackColr, in), TE_OK);
  EXPECT_EQ(settings.HistoryBackColr, 2);
  // 110 and 113 are ids of ordinary window settings, and 0 is no setting's id.
  for (const int32_t id : {110, 113, 0}) {
    text.clear();
    EXPECT_EQ(settings.WriteCustomValue(id, text), TE_FAIL) << id;
    ql::TextReader other(u"1");
    EXPECT_EQ(settings.ReadCustomValue(id, other), TE_FAIL) << id;
  }
}

}  // namespace
}  // namespace ql::gui::test
