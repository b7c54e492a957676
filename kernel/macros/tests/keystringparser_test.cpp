#include "macros/keystringparser.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "itemdescription.h"
#include "macros/keystringoptions.h"

namespace ql::macros::test {

namespace {


constexpr uint32_t M = KEYSTRING_FULL_MACRO;

TEST(KeyStringParser, StartsWithTheMacroOptionsAndNoError) {
  KeyStringParser parser;
  EXPECT_EQ(parser.Options(), M);
  EXPECT_TRUE(parser.Items().empty());
  EXPECT_FALSE(parser.HasError());
  EXPECT_EQ(parser.NewLabel(), u"_0");
}

TEST(KeyStringParser, ItemsCarryTheirPlaceTagLabelAndSource) {
  KeyStringParser parser;
  ASSERT_EQ(parser.Parse(u"ab\\ncd{Enter}\\p12", 42, M), 0);
  struct Expected {
    MacroItemKind kind;
    int32_t start, end;
    std::u16string source, label;
  };
  const Expected expected[] = {
      {MacroItemKind::Text, 0, 1, u"ab", u"_0"},
      {MacroItemKind::Character, 2, 3, u"\\n", u"_1"},
      {MacroItemKind::Text, 4, 5, u"cd", u"_2"},
      {MacroItemKind::EmulationKey, 6, 12, u"{Enter}", u"_3"},
      {MacroItemKind::EscapeFunction, 13, 16, u"\\p12", u"_4"},
      {MacroItemKind::End, 17, 17, u"", u"_5"},
  };
  const auto& items = parser.Items();
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].kind, expected[i].kind);
    EXPECT_EQ(items[i].start, expected[i].start);
    EXPECT_EQ(items[i].end, expected[i].end);
    EXPECT_EQ(Show(items[i].source), Show(expected[i].source));
    EXPECT_EQ(Show(items[i].label), Show(expected[i].label));
    EXPECT_EQ(items[i].tag, 42u);
  }
  EXPECT_EQ(items[1].character, u'\n');
  EXPECT_EQ(items[1].text, u"\n");
  EXPECT_FALSE(items[1].hexForm);
  EXPECT_EQ(items[3].name, u"Enter");
  EXPECT_EQ(items[3].text, u"{Enter}");
  EXPECT_EQ(items[4].functionId, MacroFunctionId::Pause);
  EXPECT_EQ(&parser.LastItem(), &items.back());
}

TEST(KeyStringParser, PlainTextIsOneItemWhateverItHolds) {
  KeyStringParser parser;
  ASSERT_EQ(parser.Parse(u"{%bad\\", 3, KEYSTRING_PLAIN_TEXT), 0);
  EXPECT_EQ(parser.Options(), KEYSTRING_PLAIN_TEXT);
  ASSERT_EQ(parser.Items().size(), 2u);
  const MacroItem& text = parser.Items()[0];
  EXPECT_EQ(text.kind, MacroItemKind::Text);
  EXPECT_EQ(text.text, u"{%bad\\");
  EXPECT_EQ(text.source, u"{%bad\\");
  EXPECT_EQ(text.start, 0);
  EXPECT_EQ(text.end, 5);
  EXPECT_EQ(text.tag, 3u);
  EXPECT_EQ(parser.Items()[1].start, 6);
}

TEST(KeyStringParser, AnEmptyTextGivesOnlyTheEndItem) {
  KeyStringParser parser;
  ASSERT_EQ(parser.Parse(u"", 0, M), 0);
  EXPECT_EQ(Describe(parser.Items()), "End");
  EXPECT_EQ(parser.Items()[0].start, 0);
  EXPECT_EQ(parser.Items()[0].end, 0);
}

TEST(KeyStringParser, ParsesAppendAndLabelsKeepCounting) {
  KeyStringParser parser;
  parser.Parse(u"a\\nb", 1, M);
  parser.Parse(u"{F1}", 2, M);
  parser.Parse(u"\\t\\t\\t\\t", 3, M);
  EXPECT_EQ(Describe(parser.Items()), R"(T"a" C0A T"b" End K"F1" End C09 C09 C09 C09 End)");
  std::u16string labels;
  for (const MacroItem& item : parser.Items()) labels += item.label + u" ";
  EXPECT_EQ(Show(labels), "_0 _1 _2 _3 _4 _5 _6 _7 _8 _9 _A ");
  EXPECT_EQ(parser.Items()[5].tag, 2u);
  EXPECT_EQ(parser.Items()[5].start, 4);  // positions count within each text
}

TEST(KeyStringParser, UserLabelsReplaceTheAutomaticOne) {
  KeyStringParser parser;
  parser.Parse(u"x{:_3}{:loop_1}", 0, M);
  EXPECT_EQ(Show(parser.Items()[1].label), "_3");  // may equal an automatic label
  EXPECT_EQ(Show(parser.Items()[2].label), "loop_1");
  EXPECT_EQ(Show(parser.Items()[3].label), "_3");
}

TEST(KeyStringParser, AFailedTextKeepsItsItemsWithoutAnEnd) {
  KeyStringParser parser;
  parser.Parse(u"ok", 0, M);
  EXPECT_EQ(parser.Parse(u"ab{}cd", 0, M), TE_MACRO_SYNTAX);
  EXPECT_EQ(Describe(parser.Items()), R"(T"ok" End T"ab" _)");
  EXPECT_EQ(parser.Items().back().start, 2);
  EXPECT_EQ(Show(parser.Items().back().source), "{");
  // The next text starts afresh.
  EXPECT_EQ(parser.Parse(u"z", 0, M), 0);
  EXPECT_FALSE(parser.HasError());
  EXPECT_EQ(parser.ErrorPosition(), 0);
  EXPECT_EQ(parser.ErrorDetail(), u"");
  EXPECT_EQ(Describe(parser.Items()), R"(T"ok" End T"ab" _ T"z" End)");
}

TEST(KeyStringParser, FunctionItemsKeepTheNameAsWrittenAndTheirOperands) {
  KeyStringParser parser;
  ASSERT_EQ(parser.Parse(u"{.shellcmd(\"xterm\",\"-e top\")}", 0, M), 0);
  const MacroItem& call = parser.Items()[0];
  EXPECT_EQ(call.functionId, MacroFunctionId::ShellCmd);
  EXPECT_EQ(call.name, u"shellcmd");
  ASSERT_EQ(call.operands.size(), 2u);
  EXPECT_EQ(call.operands[0], (MacroOperand{MacroValueKind::String, 0, u"xterm"}));
  EXPECT_EQ(call.operands[1], (MacroOperand{MacroValueKind::String, 0, u"-e top"}));
}

TEST(KeyStringParser, ArgumentsNeedNoCommaBetweenStringsAndMayEndWithOne) {
  KeyStringParser parser;
  EXPECT_EQ(parser.Parse(u"{.SetProp(\"a\"\"b\")}{.Pause(5,)}", 0, M), 0);
  EXPECT_EQ(Describe(parser.Items()), R"(F:SetProp("a","b") F:Pause(5) End)");
}

TEST(KeyStringParser, PunctuationInsideBracesMayBeEscaped) {
  KeyStringParser parser;
  EXPECT_EQ(parser.Parse(u"{.MsgBox\\x28\\\"hi\\\"\\x29}", 0, M), 0);
  EXPECT_EQ(Describe(parser.Items()), R"(F:MsgBox("hi") End)");
}

TEST(KeyStringParser, EscapeFunctionsKeepTheirDelimiter) {
  KeyStringParser parser;
  ASSERT_EQ(parser.Parse(u"\\e|HOME|\\e\\tX\\t\\e{Y{", 0, M), 0);
  const auto& items = parser.Items();
  EXPECT_EQ(items[0].delimiter, u'|');
  EXPECT_EQ(items[0].functionId, MacroFunctionId::EnvVar);
  EXPECT_EQ(items[1].delimiter, u'\t');  // an escaped delimiter counts by its character
  EXPECT_EQ(items[1].operands[0].text, u"X");
  EXPECT_EQ(items[2].delimiter, u'{');
  EXPECT_EQ(items[2].operands[0].text, u"Y");
}

TEST(KeyStringParser, ErrorPositions) {
  struct Case {
    std::u16string text;
    int32_t code, position;
    std::u16string detail;
  };
  const Case cases[] = {
      // brace items
      {u"{}", TE_MACRO_SYNTAX, 1, u""},
      {u"xy{", TE_MACRO_SYNTAX, 3, u""},
      {u"{\\x41}", TE_MACRO_SYNTAX, 1, u""},
      {u"{{}", TE_MACRO_SYNTAX, 1, u""},
      {u"{Enter", TE_MACRO_SYNTAX, 6, u""},
      {u"{a\\nb}", TE_MACRO_SYNTAX, 2, u""},
      {u"{.Copy x}", TE_MACRO_SYNTAX, 6, u""},
      {u"{.-}", TE_MACRO_SYNTAX, 2, u""},
      {u"{:a b}", TE_MACRO_SYNTAX, 3, u""},
      {u"{%endif x}", TE_MACRO_SYNTAX, 7, u""},
      {u"{%exit", TE_MACRO_SYNTAX, 6, u""},
      // arguments
      {u"{.Copy(}", TE_MACRO_SYNTAX, 7, u""},
      {u"{.Copy(", TE_MACRO_SYNTAX, 7, u""},
      {u"{.Pause(,5)}", TE_MACRO_SYNTAX, 8, u""},
      {u"{.Pause(5 )}", TE_MACRO_SYNTAX, 9, u"Invalid decimal number"},
      {u"{.Pause(5}", TE_MACRO_SYNTAX, 9, u"Invalid decimal number"},
      {u"{.Pause(0xG)}", TE_MACRO_SYNTAX, 10, u"Invalid hex number"},
      {u"{.Pause(0x1G)}", TE_MACRO_SYNTAX, 11, u"Invalid hex number"},
      {u"{.Pause(0x", TE_MACRO_SYNTAX, 10, u"Invalid hex number"},
      {u"{.MsgBox(\"", TE_MACRO_SYNTAX, 10, u"Unmatched \" in string"},
      {u"{.Find(\"a\")x}", TE_MACRO_SYNTAX, 11, u""},
      // function names
      {u"ab{.Nope()}", TE_MACRO_NOFUNC, 2, u"Nope"},
      {u"{.()}", TE_MACRO_NOFUNC, 0, u""},
      {u"{.SetProp(\"a\")}", TE_MACRO_FUNC_PARAM, 0, u"SetProp"},
      {u"{.MSGBOX(1)}", TE_MACRO_FUNC_PARAM, 0, u"MSGBOX"},
      {u"{.Pause(\"1\" )}", TE_MACRO_SYNTAX, 11, u""},
      // delimited strings
      {u"\\e|", TE_MACRO_SYNTAX, 2, u"Unmatched delimiter"},
      {u"ab\\U#x\\n#", TE_MACRO_SYNTAX, 4, u"Unmatched delimiter"},
      {u"\\S\\", TE_MACRO_SYNTAX, 2, u"Unmatched delimiter"},
      // directives, goto and conditions
      {u"{%}", TE_MACRO_NOSTMNT, 2, u""},
      {u"{%wEnd}", TE_MACRO_NOSTMNT, 6, u"wEnd"},
      {u"{%goto  :a}", TE_MACRO_SYNTAX, 7, u""},
      {u"{%goto :-}", TE_MACRO_SYNTAX, 8, u""},
      {u"{%goto :a b}", TE_MACRO_SYNTAX, 9, u""},
      {u"{%if}", TE_MACRO_SYNTAX, 4, u""},
      {u"{%if()}", TE_MACRO_SYNTAX, 5, u""},
      {u"{%while(rr=1)}", TE_MACRO_NOVAR, 10, u"rr"},
      {u"{%if(R=1)}", TE_MACRO_NOVAR, 6, u"R"},
      {u"{%if(r=>1)}", TE_MACRO_SYNTAX, 7, u""},
      {u"{%if(r==1)}", TE_MACRO_SYNTAX, 7, u""},
      {u"{%if(r=)}", TE_MACRO_SYNTAX, 7, u""},
      {u"{%if(r=1,)}", TE_MACRO_SYNTAX, 8, u""},
      {u"{%if(r=1", TE_MACRO_SYNTAX, 8, u"Invalid decimal number"},
      {u"{%if(x=1 )}", TE_MACRO_SYNTAX, 8, u"Invalid decimal number"},
      {u"{%while(r=\"\")}", TE_MACRO_TYPE, 12, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    KeyStringParser parser;
    EXPECT_EQ(parser.Parse(c.text, 0, M), c.code);
    EXPECT_EQ(parser.ErrorCode(), c.code);
    EXPECT_EQ(parser.ErrorPosition(), c.position);
    EXPECT_EQ(Show(parser.ErrorDetail()), Show(c.detail));
  }
}

}  // namespace

}  // namespace ql::macros::test
