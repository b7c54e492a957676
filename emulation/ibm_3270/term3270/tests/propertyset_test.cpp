// The property set as the framework drives it: properties written by name
// through the session's property sets (the group notification applies
// them), the colour conversion, the type-ahead queue, the Fujitsu terminal
// type, the property table and the changed flag.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3270session.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

class PropertySet : public Term3270Test {
 protected:
  int32_t SetInt(std::u16string_view name, int32_t value) {
    return harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
  }
  int32_t SetBool(std::u16string_view name, bool value) {
    return harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
  }
  int32_t SetText(std::u16string_view name, const std::u16string& value) {
    return harness.Session().PropertySets().SetValue(name, kPropWideText, value.c_str());
  }
  std::u16string TerminalType() {
    // Zeroed first because the message's result is not checked: if nothing is stored, the name is
    // empty and the comparison fails.
    TerminalInfoRecord record{};
    harness.Message(kEmMsgTerminalType, 0, &record);
    return record.names;
  }
};

TEST_F(PropertySet, TheTableHasItsIdsGroupsAndEndEntry) {
  const auto table = TTerm3270Properties::PropertyTable();
  ASSERT_EQ(table.size(), 48u);
  // The 48 entries are 47 properties and an end mark with a null name, which is why the loop stops
  // at 47.
  EXPECT_EQ(table.back().name, nullptr);
  std::set<std::u16string> names;
  for (int32_t i = 0; i < 47; ++i) {
    // Ids run without a gap from 100 to 146 in table order, so a property inserted in the middle
    // shifts those after it and fails here.
    EXPECT_EQ(table[i].id, 100 + i) << i;
    names.insert(table[i].name);
  }
  // The set drops duplicates, so 47 names means that no two properties share one.
  EXPECT_EQ(names.size(), 47u);
  EXPECT_EQ(TTerm3270Properties::DialogGroupTable().size(), 11u);
  EXPECT_EQ(Em().Name(), u"Term3270Properties");
  EXPECT_EQ(Em().GroupCount(), 1);
  EXPECT_EQ(Em().FindProperty(u"fLogFileName")->values, std::u16string_view(u"Log files (*.log)|*.log"));
  EXPECT_EQ(Em().FindProperty(u"DBCSAltCodePage")->metadataFlags, kPropMetaHidden);
}

TEST_F(PropertySet, ColourValuesBecomePaletteCodes) {
  struct Case {
    const char16_t* property;
    int32_t value;
    int32_t column;  // of a cell of the field kind
    uint8_t palette;
  };
  // Unprotected at 0, protected at 2, intensified protected at 4.
  const Case cases[] = {
      {u"Colour_A", 7, 1, 1},   {u"Colour_A", 9, 1, 13},  {u"Colour_PA", 0, 3, 0},
      {u"Colour_HPA", 12, 5, 8}, {u"Colour_HPA", 99, 5, 8}, {u"Colour_PA", -1, 3, 0},
  };
  Enter3270();
  // The order of the cases matters: 99 and -1 are outside the range of colours and are expected to
  // show the palette code left by the earlier case for the same property, 8 from 12 and 0 from 0.
  for (const Case& c : cases) {
    ASSERT_EQ(SetInt(c.property, c.value), TE_OK);
    // The screen is written anew after each change. The attributes take cells 0, 2 and 4, so the
    // letters whose colour is read stand at 1, 3 and 5.
    Record("F5 C3 1D 40 C1 1D 60 C2 1D E8 C3");
    EXPECT_EQ(harness.Attr(0, c.column).colour2, c.palette) << Utf16ToUtf8(c.property) << " " << c.value;
  }
  EXPECT_EQ(TTerm3270Properties::PaletteCode(14), 0);
  // The last colour value is 14; from 15 on there is no palette code, and -1 says so.
  EXPECT_EQ(TTerm3270Properties::PaletteCode(15), -1);
}

TEST_F(PropertySet, TypeAheadOffFreesTheQueue) {
  ASSERT_EQ(SetBool(u"TypeAhead", true), TE_OK);
  Enter3270();
  // The address bytes C1 D4 carry six bits each, 1 and 20, which gives 1 * 64 + 20 = 84; the
  // cursor goes to 85, in the unprotected field.
  Record("F5 C3 11 C1 D4 1D 40 13");
  // Enter leaves the display waiting for a host reply that never comes, so the "A" typed next is
  // queued instead of shown.
  harness.PressKey(2);
  harness.Type(u"A");
  EXPECT_FALSE(Em().TypeAheadEmpty());
  ASSERT_EQ(SetBool(u"TypeAhead", false), TE_OK);
  EXPECT_TRUE(Em().TypeAheadEmpty());
  const int32_t bells = harness.Bells();
  harness.Type(u"B");
  // The reply is still awaited and there is no queue now, so the key is refused with the alarm.
  EXPECT_EQ(harness.Bells(), bells + 1);
  EXPECT_TRUE(Em().TypeAheadEmpty());
}

TEST_F(PropertySet, FujitsuTerminalTypeEndsInThePaddedLogModeId) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"", u"FUJITSU-6680-00"}, {u"7", u"FUJITSU-6680-07"}, {u"42", u"FUJITSU-6680-42"}, {u"123", u"FUJITSU-6680-23"}};
  ASSERT_EQ(SetInt(u"Personality", 11), TE_OK);
  EXPECT_EQ(harness.Rows(), 44);
  // The id is padded with zeros on the left to two digits, and a longer one keeps its last two:
  // "7" gives 07, "123" gives 23.
  for (const auto& [id, type] : cases) {
    ASSERT_EQ(SetText(u"fLogModeID", id), TE_OK);
    EXPECT_EQ(TerminalType(), type) << Utf16ToUtf8(id);
  }
}

TEST_F(PropertySet, NothingIsReportedChanged) {
  ASSERT_EQ(SetInt(u"StatusType", 2), TE_OK);
  ASSERT_EQ(SetBool(u"UseNumeric", true), TE_OK);
  // Both writes succeeded with new values, yet the session does not count as changed.
  EXPECT_FALSE(harness.Session().HasChanged());
  EXPECT_EQ(SetInt(u"NoSuchProperty", 1), TE_UNKNOWN_PROPERTY);
}

}  // namespace
}  // namespace ql::ibm3270::test
