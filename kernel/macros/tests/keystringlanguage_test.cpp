// The key-string language at a glance: one row per rule of the language,
// with the items a text parses into, the error it raises (code, 0-based
// position, detail), the text the items are written back as, and for
// conditions how they decide for given values of r.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "itemdescription.h"
#include "macros/keystringoptions.h"
#include "macros/keystringparser.h"

namespace ql::macros::test {

namespace {


struct LanguageCase {
  std::u16string text;
  uint32_t options;
  std::string items;  // the items in the list, a failed text's partial ones too
  std::string error;  // "" when the text parses
  std::optional<std::u16string> writtenBack = std::nullopt;
  std::vector<std::pair<int64_t, bool>> holdsFor = {};  // r and the first item's verdict
};

constexpr uint32_t M = KEYSTRING_FULL_MACRO;

TEST(KeyStringLanguage, Table) {
  const LanguageCase cases[] = {
      // ---- option words
      {u"{Enter}\\n", KEYSTRING_PLAIN_TEXT, R"(T"{Enter}\n" End)", ""},
      {u"{Enter}", KEYSTRING_PASTED_KEYS, R"(K"Enter" End)", ""},
      {u"{Enter}\\n", KEYSTRING_PASTED_KEYS, R"(K"Enter" T"\n" End)", ""},
      {u"\\n{Enter}", KEYSTRING_ESCAPES, R"(C0A T"{Enter}" End)", ""},
      {u"{.Copy}{%exit}", KEYSTRING_PASTED_KEYS, R"(K".Copy" K"%exit" End)", ""},
      {u"\\p5", KEYSTRING_ESCAPES, R"(C70 T"5" End)", ""},  // no escape functions without the macro bit

      // ---- escapes
      {u"abc\\x41\\x", M, R"(T"abc" C41x C00x End)", "", u"abc\\x41\\x00"},
      {u"\\b\\t\\n\\f\\r", M, "C08 C09 C0A C0C C0D End", "", u"\\b\\t\\n\\f\\r"},
      {u"\\{\\}\\\\", M, "C7B C7D C5C End", "", u"\\{\\}\\\\"},
      {u"\\q\\\"", M, "C71 C22 End", "", u"\\x71\\x22"},
      {u"\\x4a\\xFf\\x123", M, R"(C4Ax CFFx C12x T"3" End)", ""},
      {u"\\xg", M, R"(C00x T"g" End)", ""},
      {u"ab\\", M, R"(T"ab\" End)", ""},  // a backslash at the very end is plain

      // ---- brace forms
      {u"{Enter}", M, R"(K"Enter" End)", ""},
      {u"{Page Up}", M, R"(K"Page Up" End)", ""},
      {u"{.Copy}", M, R"(K"Copy" End)", "", u"{Copy}"},
      {u"{.Copy()}", M, "F:Copy() End", ""},
      {u"{.pause(10)}", M, "F:Pause(10) End", "", u"{.Pause(10)}"},
      {u"{:top}{%goto :top}", M, "Label:top Goto:top End", "", u"{:top}{%goto :top}"},
      {u"{:}", M, "Label: End", ""},
      {u"{}", M, "_", "730@1 \"\""},
      {u"ab{", M, R"(T"ab" _)", "730@3 \"\""},
      {u"a}b", M, R"(T"a" _ T"b" End)", ""},  // a lone "}" does nothing
      {u"{Enter", M, R"(K"Enter")", "730@6 \"\""},

      // ---- function arguments
      {u"{.SetProp(\"a\",\"b\")}", M, R"(F:SetProp("a","b") End)", ""},
      {u"{.MsgBox(\"{x}\\n\")}", M, R"(F:MsgBox("{x}\x0A") End)", ""},
      {u"{.Pause(0x1f)}", M, "F:Pause(31) End", "", u"{.Pause(31)}"},
      {u"{.Pause(-7)}", M, "F:Pause(-7) End", ""},
      {u"{.Pause(4294967295)}", M, "F:Pause(-1) End", "", u"{.Pause(-1)}"},  // no overflow check
      {u"{.Pause( 10)}", M, "F:<Pause>(?)", "730@8 \"\""},
      {u"{.SetProp(\"a\", \"b\")}", M, R"(F:<SetProp>("a",?))", "730@14 \"\""},
      {u"{.Pause(1x)}", M, "F:Pause(0)", "730@9 \"Invalid decimal number\""},
      {u"{.Pause(0x)}", M, "F:Pause(0)", "730@10 \"Invalid hex number\""},
      {u"{.Pause(-0x5)}", M, "F:Pause(0)", "730@10 \"Invalid decimal number\""},
      {u"{.MsgBox(\"abc)}", M, R"(F:MsgBox("abc)}"))", "730@15 \"Unmatched \" in string\""},
      {u"{.MsgBox(\"a\\\"b\")}", M, R"(F:<MsgBox>("a",?))", "730@13 \"\""},  // an escaped quote ends the string
      {u"{.Pause(\"5\")}", M, R"(F:<Pause>("5"))", "750@0 \"Pause\""},
      {u"{.Copy(1)}", M, "F:<Copy>(1)", "750@0 \"Copy\""},
      {u"{.Paws(5)}", M, "F:<Paws>(5)", "740@0 \"Paws\""},
      {u"{.Paws( 5)}", M, "F:<Paws>(?)", "740@0 \"Paws\""},  // the name error wins

      // ---- escape functions
      {u"\\p1", M, "E:p(1) End", "", u"\\p001"},
      {u"\\p0123", M, R"(E:p(12) T"3" End)", "", u"\\p0123"},
      {u"\\p", M, "E:p(0) End", "", u"\\p000"},
      {u"\\m", M, "E:m() End", "", u"\\m"},
      {u"\\e|PATH|\\e#PATH#", M, R"(E:e|("PATH") E:e#("PATH") End)", ""},
      {u"\\v'name'\\U(x(\\S/a.scr/\\E\"prog -a\"", M,
       R"(E:v'("name") E:U(("x") E:S/("a.scr") E:E"("prog -a") End)", ""},
      {u"x\\e", M, R"(T"x" E:e\x00("") End)", ""},  // the end of the text delimits
      {u"\\e|PATH", M, R"(E:e|("PATH"))", "730@2 \"Unmatched delimiter\""},
      {u"\\e|a{b|", M, R"(E:e|("a"))", "730@2 \"Unmatched delimiter\""},

      // ---- directives
      {u"{%if(r=0)}x{%endif}", M, R"(If(r=0) T"x" EndIf End)", ""},
      {u"{%while(r<>1)}{%wend}{%exit}", M, "While(r<>1) Wend Exit End", ""},
      {u"{%If(r=0)}", M, "_", "760@4 \"If\""},
      {u"{%break}", M, "_", "760@7 \"break\""},
      {u"{%goto:top}", M, "Goto:", "730@6 \"\""},
      {u"{%goto :top}", M, "Goto:top End", ""},
      {u"{%goto :}", M, "Goto:", "730@8 \"\""},

      // ---- conditions: the written number stands on the left, r on the right
      {u"{%if(r<5)}", M, "If(r<5) End", "", std::nullopt, {{6, true}, {5, false}, {4, false}}},
      {u"{%if(r>5)}", M, "If(r>5) End", "", std::nullopt, {{4, true}, {5, false}, {6, false}}},
      {u"{%if(r>=5)}", M, "If(r>=5) End", "", std::nullopt, {{5, true}, {4, true}, {6, false}}},
      {u"{%if(r<=5)}", M, "If(r<=5) End", "", std::nullopt, {{5, true}, {6, true}, {4, false}}},
      {u"{%if(r=-1)}", M, "If(r=-1) End", "", std::nullopt, {{-1, true}, {1, false}}},
      {u"{%while(r<>0x10)}", M, "While(r<>16) End", "", u"{%while(r<>16)}", {{15, true}, {16, false}}},
      {u"{%if(r = 0)}", M, "If(r=0)", "730@6 \"\""},
      {u"{%if(r!0)}", M, "If(r=0)", "730@6 \"\""},
      {u"{%if r=0}", M, "If(r=0)", "730@4 \"\""},
      {u"{%if(r=0}", M, "If(r=0)", "730@8 \"Invalid decimal number\""},
      {u"{%if(x=0)}", M, "If(x=0)", "770@6 \"x\""},
      {u"{%if(r=\"a\")}", M, R"(If(r="a"))", "780@10 \"\""},
      {u"{%if(x=\"a\")}", M, R"(If(x="a"))", "780@10 \"\""},  // the later error wins
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(Show(c.text) + " with options " + std::to_string(c.options));
    KeyStringParser parser;
    parser.Parse(c.text, 0, c.options);
    EXPECT_EQ(Describe(parser.Items()), c.items);
    EXPECT_EQ(DescribeError(parser), c.error);
    if (c.writtenBack) {
      EXPECT_EQ(Show(SerialiseAll(parser.Items())), Show(*c.writtenBack));
    }
    for (const auto& [r, holds] : c.holdsFor)
      EXPECT_EQ(parser.Items().front().condition.Holds(r), holds) << "r = " << r;
  }
}

}  // namespace

}  // namespace ql::macros::test
