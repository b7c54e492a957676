#include "macros/keystringlexer.h"

#include <gtest/gtest.h>

#include <string>

#include "itemdescription.h"
#include "text/format.h"

namespace ql::macros::test {

namespace {

// Every token as kind:character@mark-last, the end token included.
std::string Tokens(std::u16string_view text, uint32_t options) {
  KeyStringLexer lex(text, options);
  std::string out;
  for (;;) {
    out += ql::FormatA("%d:%X@%u-%d", static_cast<int>(lex.TokenKind()), static_cast<unsigned>(lex.Character()),
                       lex.Mark(), lex.Last());
    if (lex.AtEnd()) return out;
    out += " ";
    lex.NextChar();
  }
}

TEST(KeyStringLexer, Tokens) {
  struct Case {
    std::u16string text;
    uint32_t options;
    std::string tokens;
  };
  const Case cases[] = {
      {u"", 7, "0:0@0--1"},
      {u"a\\n", 7, "1:61@0-0 2:A@1-2 0:0@3-2"},
      {u"\\b\\t\\f\\r", 1, "2:8@0-1 2:9@2-3 2:C@4-5 2:D@6-7 0:0@8-7"},
      {u"\\x4g", 7, "3:4@0-2 1:67@3-3 0:0@4-3"},
      {u"\\xAbc", 7, "3:AB@0-3 1:63@4-4 0:0@5-4"},
      {u"\\x", 7, "3:0@0-1 0:0@2-1"},
      {u"\\\\\\{\\}\\q", 7, "2:5C@0-1 2:7B@2-3 2:7D@4-5 2:71@6-7 0:0@8-7"},
      {u"a\\", 7, "1:61@0-0 1:5C@1-1 0:0@2-1"},  // a backslash at the end is plain
      {u"\\n", 0, "1:5C@0-0 1:6E@1-1 0:0@2-1"},
      {u"\\n", 6, "1:5C@0-0 1:6E@1-1 0:0@2-1"},
      // escape functions need the escape and the macro bits
      {u"\\p\\E\\S\\U\\e\\m\\v", 7,
       "6:70@0-1 6:45@2-3 6:53@4-5 6:55@6-7 6:65@8-9 6:6D@10-11 6:76@12-13 0:0@14-13"},
      {u"\\p", 5, "6:70@0-1 0:0@2-1"},
      {u"\\p", 3, "2:70@0-1 0:0@2-1"},
      // braces are special with the key-name or the macro bit
      {u"{}", 0, "1:7B@0-0 1:7D@1-1 0:0@2-1"},
      {u"{}", 1, "1:7B@0-0 1:7D@1-1 0:0@2-1"},
      {u"{}", 2, "4:7B@0-0 5:7D@1-1 0:0@2-1"},
      {u"{}", 4, "4:7B@0-0 5:7D@1-1 0:0@2-1"},
      {u"\u20AC\\\u20AC", 7, "1:20AC@0-0 2:20AC@1-2 0:0@3-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text, c.options), c.tokens) << Show(c.text);
}

TEST(KeyStringLexer, IsNeverMatchesTheEnd) {
  KeyStringLexer lex(std::u16string(1, u'\0'), 7);
  EXPECT_TRUE(lex.Is(u'\0'));
  lex.NextChar();
  EXPECT_TRUE(lex.AtEnd());
  EXPECT_EQ(lex.Character(), u'\0');
  EXPECT_FALSE(lex.Is(u'\0'));
  lex.NextChar();  // reading on at the end stays there
  EXPECT_TRUE(lex.AtEnd());
  EXPECT_EQ(lex.Mark(), 1u);
}

TEST(KeyStringLexer, KeepsItsOwnCopyOfTheText) {
  std::u16string text = u"ab";
  KeyStringLexer lex(text, 7);
  text = u"zz";
  EXPECT_EQ(lex.Character(), u'a');
  EXPECT_EQ(lex.Text(), u"ab");
}

}  // namespace

}  // namespace ql::macros::test
