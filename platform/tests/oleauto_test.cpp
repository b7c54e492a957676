/*
 * Checks the BSTR, SAFEARRAY and VARIANT calls through both their results and the memory layout
 * behind them. The string tests read the length word in front of the characters, and the array
 * tests read the raw elements. The variant tests build on both, since clearing or copying an array
 * variant has to reach the strings inside it. Ownership is manual throughout: what a test
 * allocates it must free or clear itself, and an array under access must be unaccessed before it
 * can go.
 */
#include "platform/oleauto.h"

#include <gtest/gtest.h>

#include <string>

namespace ql::platform::test {
namespace {

// The size comes from the stored length and not from a terminator, so u"a\0b" comes back with all
// three characters. A null string gives the empty text: its length is 0, and the literal stands in
// because a u16string must not be built from a null pointer.
std::u16string Text(BSTR string) { return std::u16string(string ? string : u"", SysStringLen(string)); }

// The length word before the characters: bytes, not characters.
uint32_t StoredBytes(BSTR string) { return reinterpret_cast<const uint32_t*>(string)[-1]; }

TEST(OleAutomationStrings, LengthsCountCharactersAndKeepNuls) {
  struct Case {
    const char* what;
    std::u16string text;
    UINT count;
    std::u16string expected;
  };
  const Case cases[] = {
      {"plain", u"hello", 5, u"hello"},
      {"a prefix", u"hello", 2, u"he"},
      {"an inner NUL", std::u16string(u"a\0b", 3), 3, std::u16string(u"a\0b", 3)},
      {"empty", u"", 0, u""},
  };
  for (const Case& c : cases) {
    // Only count characters are taken, whatever follows them in the source: "hello" with 2 gives
    // "he", whose length word is 4.
    BSTR string = SysAllocStringLen(c.text.data(), c.count);
    ASSERT_NE(string, nullptr) << c.what;
    EXPECT_EQ(SysStringLen(string), c.expected.size()) << c.what;
    EXPECT_EQ(StoredBytes(string), c.expected.size() * 2) << c.what;
    EXPECT_EQ(Text(string), c.expected) << c.what;
    // The terminator lies outside the counted length. In the prefix case the source has 'l' at
    // index 2, so a NUL there must have been written by the call.
    EXPECT_EQ(string[c.count], u'\0') << c.what << ": terminated";
    SysFreeString(string);
  }
  // With a null source the length still counts and the characters are zero, whereas SysAllocString
  // gives null for null.
  BSTR zeros = SysAllocStringLen(nullptr, 3);
  EXPECT_EQ(Text(zeros), std::u16string(3, u'\0'));
  SysFreeString(zeros);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  BSTR whole = SysAllocString(u"up to the NUL");
  EXPECT_EQ(Text(whole), u"up to the NUL");
  SysFreeString(whole);
}

TEST(OleAutomationStrings, ReallocationReplacesTheStringEvenFromInsideIt) {
  BSTR string = nullptr;
  ASSERT_TRUE(SysReAllocString(&string, u"first"));
  EXPECT_EQ(Text(string), u"first") << "a null string takes the text";
  // The length 6 cuts "second text" after "second", so the next call can point into a string of
  // known size.
  ASSERT_TRUE(SysReAllocStringLen(&string, u"second text", 6));
  EXPECT_EQ(Text(string), u"second");
  // Its own tail, which the old string holds until the call frees it.
  ASSERT_TRUE(SysReAllocString(&string, string + 3));
  // "second" from index 3 is "ond". The new string has to be made before the old one is freed, or
  // the text would be read from released memory.
  EXPECT_EQ(Text(string), u"ond");
  ASSERT_TRUE(SysReAllocString(&string, nullptr));
  EXPECT_EQ(SysStringLen(string), 0u) << "a null text leaves the empty text";
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
  SysFreeString(string);
}

TEST(OleAutomationArrays, VectorsHaveTheirBoundsAndZeroedElements) {
  struct Case {
    VARTYPE type;
    LONG lower;
    ULONG count;
    ULONG elementSize;
  };
  const Case cases[] = {
      {VT_UI1, 0, 10, 1}, {VT_I1, -3, 4, 1}, {VT_I2, 5, 1, 2},  {VT_BOOL, 0, 2, 2},
      {VT_I4, 1, 3, 4},   {VT_BSTR, 0, 2, 8}, {VT_VARIANT, 0, 2, sizeof(VARIANT)}, {VT_UI1, 7, 0, 1},
      {VT_R8, 0, 2, 8},
  };
  for (const Case& c : cases) {
    SAFEARRAY* array = SafeArrayCreateVector(c.type, c.lower, c.count);
    ASSERT_NE(array, nullptr) << c.type;
    // No case has 99 as a bound, so an output that the call left alone fails the comparison.
    LONG lower = 99;
    LONG upper = 99;
    EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
    EXPECT_EQ(lower, c.lower) << c.type;
    // The upper bound is inclusive: -3 with 4 elements ends at 0, and 7 with none ends at 6.
    EXPECT_EQ(upper, c.lower + static_cast<LONG>(c.count) - 1) << c.type << ": an empty array ends before it starts";
    EXPECT_EQ(array->cbElements, c.elementSize) << c.type;
    VARTYPE type = 0;
    EXPECT_EQ(SafeArrayGetVartype(array, &type), S_OK);
    EXPECT_EQ(type, c.type);
    // Dimensions count from 1 and a vector has just one, so 2 is out of range.
    EXPECT_EQ(SafeArrayGetUBound(array, 2, &upper), DISP_E_BADINDEX);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t index = 0; index < c.count * c.elementSize; ++index) ASSERT_EQ(bytes[index], 0) << c.type;
    // The refused call must leave the array whole, as the next two calls still use it.
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED) << "accessed";
    EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  }
  const VARTYPE refusedTypes[] = {VT_EMPTY, VT_NULL, VT_BYREF | VT_I4, VT_ARRAY | VT_UI1, 999};
  for (VARTYPE refused : refusedTypes)
    EXPECT_EQ(SafeArrayCreateVector(refused, 0, 2), nullptr) << refused;
}

// A variant holding an array of two strings.
VARIANT StringArray(const char16_t* first, const char16_t* second) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_ARRAY | VT_BSTR;
  variant.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  auto* strings = static_cast<BSTR*>(variant.parray->pvData);
  strings[0] = SysAllocString(first);
  strings[1] = SysAllocString(second);
  return variant;
}

TEST(OleAutomationVariants, ClearFreesStringsAndArraysAndLeavesReferences) {
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"owned");
  EXPECT_EQ(VariantClear(&text), S_OK);
  EXPECT_EQ(text.vt, VT_EMPTY);

  VARIANT array = StringArray(u"one", u"two");
  EXPECT_EQ(VariantClear(&array), S_OK) << "the array and both strings go (the leak checker sees to it)";
  EXPECT_EQ(array.vt, VT_EMPTY);

  // The null second string also makes the final clear pass over an element that holds nothing.
  VARIANT locked = StringArray(u"held", nullptr);
  void* data = nullptr;
  SafeArrayAccessData(locked.parray, &data);
  EXPECT_EQ(VariantClear(&locked), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(locked.vt, VT_ARRAY | VT_BSTR) << "kept while accessed";
  SafeArrayUnaccessData(locked.parray);
  EXPECT_EQ(VariantClear(&locked), S_OK);

  BSTR kept = SysAllocString(u"the caller's");
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_BSTR;
  reference.pbstrVal = &kept;
  EXPECT_EQ(VariantClear(&reference), S_OK);
  EXPECT_EQ(Text(kept), u"the caller's") << "a reference owns nothing";
  SysFreeString(kept);

  VARIANT unknown;
  VariantInit(&unknown);
  unknown.vt = 999;
  EXPECT_EQ(VariantClear(&unknown), DISP_E_BADVARTYPE);
}

TEST(OleAutomationVariants, CopiesOwnTheirStringsAndArrays) {
  VARIANT source = StringArray(u"alpha", u"beta");
  VARIANT copy;
  VariantInit(&copy);
  // The target starts with a string of its own, so the copy must release that before taking the
  // array.
  copy.vt = VT_BSTR;
  copy.bstrVal = SysAllocString(u"replaced");
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  ASSERT_EQ(copy.vt, VT_ARRAY | VT_BSTR);
  ASSERT_NE(copy.parray, source.parray);
  auto* copied = static_cast<BSTR*>(copy.parray->pvData);
  auto* original = static_cast<BSTR*>(source.parray->pvData);
  // Different pointers show that the strings were duplicated along with the array. Shared ones
  // would be freed twice, once by each VariantClear.
  EXPECT_NE(copied[0], original[0]);
  EXPECT_EQ(Text(copied[1]), u"beta");
  VariantClear(&source);
  EXPECT_EQ(Text(copied[0]), u"alpha") << "the copy outlives its source";
  VariantClear(&copy);

  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  number.lVal = -7;
  VARIANT numberCopy;
  VariantInit(&numberCopy);
  ASSERT_EQ(VariantCopy(&numberCopy, &number), S_OK);
  EXPECT_EQ(numberCopy.vt, VT_I4);
  EXPECT_EQ(numberCopy.lVal, -7);

  // A script's floating-point number.
  VARIANT real;
  VariantInit(&real);
  real.vt = VT_R8;
  real.dblVal = 2.5;
  // The target still holds the integer -7, so the copy has to change the type along with the
  // value.
  ASSERT_EQ(VariantCopy(&numberCopy, &real), S_OK);
  EXPECT_EQ(numberCopy.vt, VT_R8);
  EXPECT_EQ(numberCopy.dblVal, 2.5);
  EXPECT_EQ(VariantClear(&numberCopy), S_OK);
}

}  // namespace
}  // namespace ql::platform::test
