// The value rules of the property dialog: truth values, the switch an
// element stores, node texts per type, character items, positions of
// values, the integer check and module names of a module list.
#include "cfgrunner/elementvalues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/propertydialog.h"
#include "cfgrunner/selectmodule.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using Strings = std::vector<std::u16string>;

// Choices, texts and range are optional. Min and Max both 0, the default, stand for an element
// without a range in the cases below.
TConfigElement Element(int32_t type, std::u16string value, Strings values = {}, Strings strings = {}, int32_t min = 0,
                       int32_t max = 0) {
  TConfigElement element;
  element.Name = u"e";
  element.Type = type;
  element.Value = std::move(value);
  element.Values = std::move(values);
  element.Strings = std::move(strings);
  element.Min = min;
  element.Max = max;
  return element;
}

TEST(ElementValues, TruthValuesAndTheSwitchesElementsStore) {
  // The words count in upper or lower case. Other texts count by their leading number, where any
  // value but 0 is true: " 7x" reads as 7 and "-3" as -3.
  for (const char16_t* yes : {u"true", u"ON", u"Yes", u"1", u"-3", u" 7x"})
    EXPECT_TRUE(ParseTruthValue(yes)) << Utf16ToUtf8(yes);
  // A word has to match whole, so "truely" is not "true", and "x1" has no number at its start and
  // counts as 0.
  for (const char16_t* no : {u"", u"off", u"no", u"0", u"x1", u"truely"})
    EXPECT_FALSE(ParseTruthValue(no)) << Utf16ToUtf8(no);

  struct Case {
    const char* name;
    TConfigElement element;
    bool truth;
    const char16_t* storedFalse;
    const char16_t* storedTrue;
  };
  // When an element has choices, its truth is the position of its value, and storing writes the
  // choice at position 0 or 1. "20" in {10, 20} is at position 1, so it is true. With the single
  // choice "10" there is no position 1, and true is stored as "1". A set value that is not among
  // the choices still reads as true, and an empty set stores "0" both ways.
  const Case cases[] = {
      {"int without choices", Element(kElementInt, u"5"), true, u"0", u"1"},
      {"int with a range stores a number", Element(kElementInt, u"0", {}, {}, 0, 9), false, u"0", u"1"},
      {"int with choices by position", Element(kElementInt, u"20", {u"10", u"20"}), true, u"10", u"20"},
      {"int with one choice", Element(kElementInt, u"10", {u"10"}), false, u"10", u"1"},
      {"set by position", Element(kElementSet, u"b", {u"a", u"b"}), true, u"a", u"b"},
      {"set without the choice", Element(kElementSet, u"z", {}), true, u"0", u"0"},
      {"bool", Element(kElementBool, u"yes"), true, u"0", u"1"},
      {"text", Element(kElementText, u"off"), false, u"0", u"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ElementBoolValue(c.element), c.truth);
    // The setter overwrites Value, so it works on a copy and the table's row stays as written.
    // True is stored over the false just written, which shows that the result does not depend on
    // the first value.
    TConfigElement element = c.element;
    SetElementBool(element, false);
    EXPECT_EQ(element.Value, c.storedFalse);
    SetElementBool(element, true);
    EXPECT_EQ(element.Value, c.storedTrue);
  }
}

TEST(ElementValues, EachTypeShowsItsValueText) {
  // The helper has no parameter for the password flag, so this element is prepared before the
  // table.
  TConfigElement password = Element(kElementText, u"secret");
  password.Password = true;
  struct Case {
    TConfigElement element;
    const char16_t* text;
  };
  const Case cases[] = {
      {Element(kElementText, u"host"), u"(host)"},
      {password, u"(******)"},
      {Element(kElementInt, u"12"), u"(12)"},
      {Element(kElementBool, u"1"), u"(on)"},
      {Element(kElementBool, u"0"), u"(off)"},
      {Element(kElementSet, u"02", {u"1", u"2"}, {u"One", u"Two"}), u"(Two)"},
      {Element(kElementSet, u"3", {u"1", u"2"}, {u"One", u"Two"}),
       u"(??"
       u"?)"},
      {Element(kElementRgb, u"0000ff"), u"(RGB=0000ff)"},
      {Element(kElementChar8, u"10"), u"(<LF> 0x0A)"},
      {Element(kElementChar8, u"321"), u"(A 0x41)"},
      {Element(kElementCharset, u"x"), u""},
      {Element(kElementTandemColours, u"x"), u""},
      {Element(kElementPrinter, u""), u"(Default printer)"},
      {Element(kElementKeyList, u"x"),
       u"(??"
       u"?)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatElementValue(c.element), c.text) << Utf16ToUtf8(c.text);

  // Control characters, the space and 127 appear by name, others as themselves, each followed by
  // two upper-case hex digits.
  EXPECT_EQ(FormatChar8Item(0), u"<NUL> 0x00");
  EXPECT_EQ(FormatChar8Item(32), u"<SP> 0x20");
  EXPECT_EQ(FormatChar8Item(127), u"<DEL> 0x7F");
  EXPECT_EQ(FormatChar8Item(65), u"A 0x41");
  EXPECT_EQ(FormatChar8Item(31), u"<US> 0x1F");
}

TEST(ElementValues, PositionsOfValuesAndValuesAtPositions) {
  // With a duplicate the two directions are not inverse: position 2 gives "20", but "20" gives
  // position 1.
  const TConfigElement choices = Element(kElementInt, u"", {u"10", u"20", u"20"});
  EXPECT_EQ(ValuePosition(choices, u"20"), 1) << "the first match";
  EXPECT_EQ(ValuePosition(choices, u"30"), -1);
  EXPECT_EQ(ValueAtPosition(choices, 2), u"20");
  // Without choices the position counts from Min: 36 - 32 = 4, and back 32 + 4 = 36. 127 lies
  // above Max and has no position.
  const TConfigElement range = Element(kElementInt, u"", {}, {}, 32, 126);
  EXPECT_EQ(ValuePosition(range, u"36"), 4);
  EXPECT_EQ(ValuePosition(range, u"127"), -1);
  EXPECT_EQ(ValueAtPosition(range, 4), u"36");
  // This type has no Values here, so its Strings serve both as the texts and as the stored values.
  // A position past the end gives an empty text.
  const TConfigElement names = Element(kElementStringSet, u"", {}, {u"vt100", u"vt220"});
  EXPECT_EQ(ValuePosition(names, u"vt220"), 1);
  EXPECT_EQ(ValueAtPosition(names, 1), u"vt220") << "a choice of texts stores its text";
  EXPECT_EQ(ValueAtPosition(names, 2), u"");
  EXPECT_EQ(ValuePosition(Element(kElementText, u""), u"x"), -1);
}

TEST(ElementValues, TheIntegerCheckOfTheSelectedElement) {
  struct Case {
    const char16_t* value;
    int32_t min;
    int32_t max;
    const char16_t* message;
  };
  // A null message means the value passes. A trailing blank is accepted, so "12 " fails only for
  // its range, while "12x" fails as a number. No range is applied for 0 and 0 or when Min is above
  // Max, as with 7 between 10 and 1. The upper limit 2147483647 is itself refused as a number.
  const Case cases[] = {
      {u"12 ", 1, 10, u"Value must be between 1 and 10"},
      {u"5 ", 1, 10, nullptr},
      {u"12x", 1, 10, u"\"12x\" is not a valid number"},
      {u"", 0, 0, nullptr},
      {u"-99999", 0, 0, nullptr},
      {u"3000000000", 0, 0, u"\"3000000000\" is not a valid number"},
      {u"-3000000000", 0, 0, u"\"-3000000000\" is not a valid number"},
      {u"2147483647", 0, 0, u"\"2147483647\" is not a valid number"},
      {u"7", 10, 1, nullptr},
  };
  TConfigRunner runner;
  TConfigForm form(&runner);
  EXPECT_TRUE(ValidateSelectedElement(form)) << "nothing selected";
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.value));
    TConfigElement element = Element(kElementInt, c.value, {}, {}, c.min, c.max);
    // The form keeps a pointer to this round's local element, so it must be set anew before the
    // form is checked again.
    form.SelectedElement = &element;
    // A passing check is expected to leave the message empty, so the text of the row before must
    // go first.
    form.ValidationMessage.clear();
    EXPECT_EQ(ValidateSelectedElement(form), c.message == nullptr);
    EXPECT_EQ(form.ValidationMessage, c.message ? c.message : u"");
  }
  TConfigElement text = Element(kElementText, u"12x");
  form.SelectedElement = &text;
  EXPECT_TRUE(ValidateSelectedElement(form)) << "only int elements are checked";
}

TEST(ModuleLists, AModuleIsNamedByItsEntryOrItsFileName) {
  // The ending ".dll", in either case, or ".so" is left out of the comparison on both sides, but
  // the rest must match exactly. An empty name matches nothing, not even ".dll", whose rest is
  // empty too.
  EXPECT_TRUE(SameModuleName(u"termvt", u"termvt.dll"));
  EXPECT_TRUE(SameModuleName(u"termvt", u"termvt.DLL"));
  EXPECT_TRUE(SameModuleName(u"termvt.so", u"termvt"));
  EXPECT_TRUE(SameModuleName(u"ssh.dll", u"ssh.dll"));
  EXPECT_FALSE(SameModuleName(u"TermVT", u"termvt.dll")) << "names compare exactly";
  EXPECT_FALSE(SameModuleName(u"termvt", u"termvt2.dll"));
  EXPECT_FALSE(SameModuleName(u"", u".dll"));

  TConfigRunner runner;
  EXPECT_EQ(CurrentModuleOf(runner), nullptr);
  runner.ModuleLists.push_back(
      {u"Emul", u"termvt.dll", {{u"termvt", u"DEC VT"}, {u"ibm3270", u"3270"}, {u"termvt", u"Again"}}});
  ASSERT_NE(CurrentModuleOf(runner), nullptr);
  // "termvt.dll" matches the first and the third entry, and the later one wins.
  EXPECT_EQ(CurrentModuleOf(runner)->Description, u"Again") << "the last match";
  SetCurrentModule(runner.ModuleLists[0], 1);
  EXPECT_EQ(runner.ModuleLists[0].Current, u"ibm3270");
  // The list has positions 0 to 2, so 3 and -1 are both outside it and leave the current module as
  // it was.
  SetCurrentModule(runner.ModuleLists[0], 3);
  SetCurrentModule(runner.ModuleLists[0], -1);
  EXPECT_EQ(runner.ModuleLists[0].Current, u"ibm3270");
}

}  // namespace
}  // namespace ql::cfg::test
