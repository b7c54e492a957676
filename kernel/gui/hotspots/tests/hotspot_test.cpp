// One hotspot definition: its colours' text form, its definition text read
// and written, and the character sets of its delimiters.
#include "guihotspots/hotspot.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace ql::gui::test {
namespace {

// A colour packs its numbers low byte first: 12|11|10 puts 12 (0x0C) in the lowest byte, 11 in the
// next and 10 above it, giving 0x000A0B0C. The value -1 means no colour and pairs with the empty
// text, which keeps it apart from 0, written as 0,0,0.
TEST(HotspotColour, TextFormsBothWays) {
  // Reading is lenient. In the row with 300, that number keeps its low eight bits (0x12C gives
  // 0x2C), 2x reads as 2 and -1 gives 0xFF. An empty number ends the reading, so "1,,3" loses its
  // 3. In the long run of zeros the first number reads as 0, its final 1 unseen, while 2 and 3
  // still land in their bytes.
  const struct {
    const char16_t* text;
    char16_t separator;
    int32_t colour;
  } reads[] = {
      {u"", u',', -1},
      {u"192, 192, 192", u',', 0x00C0C0C0},
      {u"12|11|10", u'|', 0x000A0B0C},
      {u"0x10,0XfF,7", u',', 0x0007FF10},
      {u"1", u',', 0x00000001},
      {u"1,,3", u',', 0x00000001},
      {u",5,6", u',', 0},
      {u"300,2x,-1", u',', 0x00FF022C},
      {u"1|2|3", u',', 0x00000001},
      {u"000000000000000000000000000000000000001,2,3", u',', 0x00030200},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(Utf16ToUtf8(r.text));
    EXPECT_EQ(TextToColour(r.text, r.separator), r.colour);
  }
  EXPECT_EQ(ColourToText(-1, u','), u"");
  EXPECT_EQ(ColourToText(0x000A0B0C, u'|'), u"12|11|10");
  // The writer puts no blank after the separator, although the reader accepts one.
  EXPECT_EQ(ColourToText(0x00C0C0C0, u','), u"192,192,192");
  EXPECT_EQ(ColourToText(0, u','), u"0,0,0");
}

TEST(HotspotDefinition, NewDefinitionDefaults) {
  const HotSpot definition(7);
  EXPECT_EQ(definition.id, 7);
  EXPECT_EQ(definition.foreground, -1);
  EXPECT_EQ(definition.background, -1);
  // This 3 reaches the text even when no style is set; the plain definition further down writes it
  // as its third field.
  EXPECT_EQ(definition.buttonStyle, 3);
  EXPECT_EQ(definition.actionType, 0);
  EXPECT_TRUE(definition.fromFile);
  EXPECT_TRUE(definition.active);
  EXPECT_FALSE(definition.permanent || definition.wildcards || definition.colourOverride);
  EXPECT_TRUE(definition.HasNoArea());
  EXPECT_EQ(definition.delimiterMode, 0);
}

TEST(HotspotDefinition, ParseReadsAndCorrectsFields) {
  {
    SCOPED_TRACE("empty name, type 7, negative area");
    HotSpot definition;
    // The fields run name, action type, button style, permanent, left, top, right, bottom. Type 7
    // falls back to 0 and the negative edges are raised to 0, while the bottom of 4 stays.
    definition.Parse(u",7,2,1,-3,-2,-5,4,");
    EXPECT_EQ(definition.name, u"untitled");
    EXPECT_EQ(definition.actionType, 0);
    EXPECT_EQ(definition.buttonStyle, 2);
    EXPECT_TRUE(definition.permanent);
    EXPECT_EQ(definition.left, 0);
    EXPECT_EQ(definition.top, 0);
    EXPECT_EQ(definition.right, 0);
    EXPECT_EQ(definition.bottom, 4);
    EXPECT_EQ(definition.foreground, -1) << "missing fields read empty";
  }
  {
    SCOPED_TRACE("the right column below the left one");
    HotSpot definition;
    // Left is 10 and right is 4: the right edge is raised to the left one instead of the two being
    // swapped, so one column remains. The last field is read without a closing comma.
    definition.Parse(u"x,2,3,0,10,1,4,2");
    EXPECT_EQ(definition.left, 10);
    EXPECT_EQ(definition.right, 10);
  }
  // The 42 sits in field 14. A type of -1 becomes 0, and " 3x" reads as 3, since the leading blank
  // and the trailing letter are passed over.
  const struct {
    const char16_t* text;
    int32_t actionType;
    bool marked;
    int32_t keyNumber;
  } actions[] = {
      {u"a,1,3,0,0,0,0,0,,0,0,,,42,", 1, true, 42},
      {u"a,2,3,0,0,0,0,0,,0,0,,,42,", 2, false, 99},
      {u"a,-1,3,0,0,0,0,0,,0,0,,,42,", 0, false, 99},
      {u"a, 3x,3,", 3, false, 99},
  };
  for (const auto& a : actions) {
    SCOPED_TRACE(Utf16ToUtf8(a.text));
    HotSpot definition;
    // Set beforehand so that a key number left alone (99) can be told from one that was read.
    definition.keyNumber = 99;
    definition.Parse(a.text);
    EXPECT_EQ(definition.actionType, a.actionType);
    EXPECT_EQ(definition.needsKeyConversion, a.marked);
    EXPECT_EQ(definition.keyNumber, a.keyNumber) << "the key number is read only for type 1";
  }
}

// Parse fills an existing object. The id, the caption and the two flags have no field in the text,
// so values set before the call must survive it.
TEST(HotspotDefinition, ParseKeepsWhatTheTextDoesNotCarry) {
  HotSpot definition(5);
  definition.caption = u"Click";
  definition.fromFile = false;
  definition.active = false;
  definition.Parse(u"name,2,3,0,0,0,0,0,match,");
  EXPECT_EQ(definition.id, 5);
  EXPECT_EQ(definition.caption, u"Click");
  EXPECT_FALSE(definition.fromFile);
  EXPECT_FALSE(definition.active);
  EXPECT_EQ(definition.matchText, u"match");
}

TEST(HotspotDefinition, DelimiterCharacterSets) {
  // These are eleven fields, so each case's text starts at field 12, the code of the pre
  // delimiter. Field 13 is the post code, and fields 22 and 23 are the two character sets.
  const std::u16string before = u"n,2,3,0,0,0,0,0,m,0,0,";
  // A numeric code wins over the set of its side: 32 gives a blank although field 22 says ab.
  // Without a code the set counts; there a backslash followed by 0 becomes the character of code
  // 0, and a backslash before anything else is kept.
  const struct {
    const char* name;
    std::u16string fields12To23;
    std::u16string pre;
    std::u16string post;
  } cases[] = {
      {"single code over the set", u"32,,0,0,0,0,,0,0,0,ab,cd,", u" ", u"cd"},
      {"escaped code 0 and a blank", u",,0,0,0,0,,0,0,0,\\0 ,x,", std::u16string(u"\0 ", 2), u"x"},
      {"post code over the set", u",59,0,0,0,0,,0,0,0,(,cd,", u"(", u";"},
      {"a lone backslash stays", u",,0,0,0,0,,0,0,0,\\,a\\1\\,", u"\\", u"a\\1\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HotSpot definition;
    definition.Parse(before + c.fields12To23);
    EXPECT_EQ(definition.preChars, c.pre);
    EXPECT_EQ(definition.postChars, c.post);
  }
  // The explicit length matters: built from the bare literal, the expected string would end at its
  // first zero character.
  EXPECT_EQ(UnescapeDelimiters(u"\\0\\0x"), std::u16string(u"\0\0x", 3));
  EXPECT_EQ(EscapeDelimiters(std::u16string(u"a\0b", 3)), u"a\\0b");
}

// Write uses the numeric code field for a set of one character that the text cannot carry: U+0230
// becomes 560, a line feed 10, a comma 44, and the set's own field stays empty. The code field has
// room for one character, so a longer set is written unchanged.
TEST(HotspotDefinition, ACharacterTheTextCannotHoldIsWrittenByItsCode) {
  const struct {
    const char* name;
    std::u16string pre;
    std::u16string post;
    const char16_t* fields12And13;
    const char16_t* fields22And23;
  } cases[] = {
      {"beyond Latin-1 and a line feed", u"\u0230", u"\n", u"560,10,", u",,"},
      {"a carriage return, and a set as it is", u"\r", u"\u00e9;", u"13,,", u",\u00e9;,"},
      {"the field separator", u"", u",", u",44,", u",,"},
      {"a set of more than one is written as it is", u"\u0230 ", u"", u",,", u"\u0230 ,,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HotSpot definition;
    definition.preChars = c.pre;
    definition.postChars = c.post;
    const std::u16string text = definition.Write();
    // The search text starts at the zeros of fields 10 and 11 and runs through field 23, so it
    // pins down both the code fields and the set fields.
    EXPECT_NE(text.find(std::u16string(u",0,0,") + c.fields12And13 + u"0,0,0,0,,0,0,0," + c.fields22And23),
              std::u16string::npos)
        << Utf16ToUtf8(text);
    HotSpot back;
    back.Parse(text);
    EXPECT_EQ(back.preChars, c.pre);
    EXPECT_EQ(back.postChars, c.post);
  }
}

TEST(HotspotDefinition, WriteThenParseKeepsEveryField) {
  HotSpot written(3);
  written.name = u"Next page";
  written.actionType = 2;
  written.buttonStyle = 8;
  written.permanent = true;
  written.left = 10;
  written.top = 2;
  written.right = 20;
  written.bottom = 3;
  written.matchText = u"F8=*";
  written.caseSensitive = 1;
  written.autoExecute = 1;
  written.actionText = u"{PF8}";
  written.wildcards = true;
  written.preChars = std::u16string(u"\0 [", 3);
  written.postChars = u"]:";
  written.delimiterMode = 2;
  written.colourOverride = true;
  written.foreground = 0x000A0B0C;
  written.background = 0x00C0C0C0;

  const std::u16string text = written.Write();
  // Colours inside a definition are joined with a bar, because a comma would split them into
  // separate fields.
  EXPECT_EQ(text,
            u"Next page,2,8,1,10,2,20,3,F8=*,1,1,,,0,0,0,0,{PF8},0,0,1,\\0 [,]:,2,1,12|11|10,192|192|192,");
  HotSpot read;
  read.Parse(text);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.actionType, written.actionType);
  EXPECT_EQ(read.buttonStyle, written.buttonStyle);
  EXPECT_EQ(read.permanent, written.permanent);
  EXPECT_EQ(read.left, written.left);
  EXPECT_EQ(read.top, written.top);
  EXPECT_EQ(read.right, written.right);
  EXPECT_EQ(read.bottom, written.bottom);
  EXPECT_EQ(read.matchText, written.matchText);
  EXPECT_EQ(read.caseSensitive, written.caseSensitive);
  EXPECT_EQ(read.autoExecute, written.autoExecute);
  EXPECT_EQ(read.actionText, written.actionText);
  EXPECT_EQ(read.wildcards, written.wildcards);
  EXPECT_EQ(read.preChars, written.preChars);
  EXPECT_EQ(read.postChars, written.postChars);
  EXPECT_EQ(read.delimiterMode, written.delimiterMode);
  EXPECT_EQ(read.colourOverride, written.colourOverride);
  EXPECT_EQ(read.foreground, 0x000A0B0C);
  EXPECT_EQ(read.background, 0x00C0C0C0);

  HotSpot plain;
  plain.name = u"plain";
  // Both colours are -1 here, so the last two fields are empty, and an empty field reads back as
  // -1.
  EXPECT_EQ(plain.Write(), u"plain,0,3,0,0,0,0,0,,0,0,,,0,0,0,0,,0,0,0,,,0,0,,,");
  HotSpot again;
  again.Parse(plain.Write());
  EXPECT_EQ(again.foreground, -1);
  EXPECT_EQ(again.background, -1);
}

TEST(HotspotDefinition, AKeyNumberNotYetConvertedSurvivesWriteAndRead) {
  HotSpot written;
  written.Parse(u"key,1,3,0,0,0,0,0,,0,0,,,17,");
  ASSERT_TRUE(written.needsKeyConversion);
  HotSpot read;
  read.Parse(written.Write());
  EXPECT_EQ(read.actionType, 1);
  EXPECT_TRUE(read.needsKeyConversion);
  EXPECT_EQ(read.keyNumber, 17);

  // One the conversion did not find (its mark cleared) keeps its number
  // too; a converted one is a key string and writes 0.
  written.needsKeyConversion = false;
  // What goes into field 14 depends on the action type, not on the mark: while the type is 1 the
  // 17 is still written.
  EXPECT_NE(written.Write().find(u",,,17,"), std::u16string::npos) << Utf16ToUtf8(written.Write());
  written.actionType = kHotspotActionKeyString;
  EXPECT_NE(written.Write().find(u",,,0,"), std::u16string::npos) << "a converted one writes 0";
}

}  // namespace
}  // namespace ql::gui::test
