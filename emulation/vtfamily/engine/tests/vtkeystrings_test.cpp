// The keypad, cursor and Enter/Return tables the engine makes from a build's
// own key ids, after the tables the build gives itself.
#include "vtengine/vtkeystrings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ql::vt::test {
namespace {

// Keys far from the standard set, with Enter away from the keypad and a
// plus key in place of the comma.
constexpr VtPadKeys kKeys = {.numPad0 = 200,
                             .numPadPeriod = 150,
                             .numPadMinus = 151,
                             .numPadComma = 152,
                             .numPadCommaText = u'+',
                             .numPadEnter = 7,
                             .returnKey = 8,
                             .upArrow = 100,
                             .downArrow = 101,
                             .leftArrow = 102,
                             .rightArrow = 103};

constexpr KeyStringEntry kOwnControl[] = {{1, u"\x08"}};
constexpr KeyStringEntry kOwnEdit[] = {{2, u"\x1B[2~"}, {3, u"\x1B[3~"}};
// Each pair is the enabled flag and the strings. The build's three tables keep their places at the
// front and the generated ones follow, so the table constants serve as indexes into the result.
constexpr auto kTables = KeyStringTables<kKeys>({{1, kOwnControl}, {1, kOwnEdit}, {0, kOwnEdit}});

// Searches one table whether it is enabled or not. No value means that the table lacks the key,
// which differs from an entry with an empty text.
std::optional<std::u16string> StringOf(int32_t table, int16_t key) {
  for (const KeyStringEntry& entry : kTables[table].strings)
    if (entry.key == key) return std::u16string(entry.text);
  return std::nullopt;
}

TEST(VtKeyStrings, TheBuildsTablesComeFirstAndOnlyTheNumericKeypadStartsEnabled) {
  ASSERT_EQ(kTables.size(), static_cast<size_t>(kKeyTableCount));
  // This compares addresses, not contents: the result refers to the build's own array and does not
  // copy it.
  EXPECT_EQ(kTables[kControlKeyStrings].strings.data(), kOwnControl);
  EXPECT_EQ(kTables[kEditKeyStrings7].enabled, 1);
  EXPECT_EQ(kTables[kEditKeyStrings8].strings.size(), 2u);
  for (int32_t table = kKeypadAppStrings7; table < kKeyTableCount; ++table)
    EXPECT_EQ(kTables[table].enabled, table == kKeypadNumericStrings ? 1 : 0) << table;
}

TEST(VtKeyStrings, EachPadKeySendsItsStringInEachTable) {
  const struct {
    int32_t table;
    int16_t key;
    std::u16string text;
  } cases[] = {
      {kKeypadAppStrings7, 200, u"\x1BOp"},
      {kKeypadAppStrings7, 209, u"\x1BOy"},
      {kKeypadAppStrings7, 150, u"\x1BOn"},
      {kKeypadAppStrings7, 151, u"\x1BOm"},
      {kKeypadAppStrings7, 152, u"\x1BOl"},
      {kKeypadAppStrings7, 7, u"\x1BOM"},
      {kKeypadAppStrings8, 205, u"\x8Fu"},
      {kKeypadAppStringsVT52, 7, u"\x1B?M"},
      {kKeypadNumericStrings, 200, u"0"},
      {kKeypadNumericStrings, 209, u"9"},
      {kKeypadNumericStrings, 150, u"."},
      {kKeypadNumericStrings, 151, u"-"},
      {kKeypadNumericStrings, 152, u"+"},
      {kEnterCRString, 7, u"\r"},
      {kEnterCRLFString, 7, u"\r\n"},
      {kReturnCRString, 8, u"\r"},
      {kReturnCRLFString, 8, u"\r\n"},
      {kCursorStrings7, 100, u"\x1B[A"},
      {kCursorStrings8, 101, u"\u009BB"},
      {kCursorAppStrings7, 102, u"\x1BOD"},
      {kCursorAppStrings8, 103, u"\u008FC"},
      {kCursorStringsVT52, 100, u"\u001BA"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringOf(c.table, c.key), c.text) << c.table << " " << c.key;
  // Ten digits, period, minus, comma and Enter make 14; the numeric table has 13 because it leaves
  // Enter out.
  EXPECT_EQ(kTables[kKeypadAppStrings7].strings.size(), 14u);
  EXPECT_EQ(kTables[kKeypadNumericStrings].strings.size(), 13u);
  EXPECT_FALSE(StringOf(kKeypadNumericStrings, 7));  // Enter has tables of its own
  // One entry for each arrow key.
  EXPECT_EQ(kTables[kCursorStringsVT52].strings.size(), 4u);
}

}  // namespace
}  // namespace ql::vt::test
