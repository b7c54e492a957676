#include "macros/macroitem.h"

#include <gtest/gtest.h>

#include <string>

#include "itemdescription.h"
#include "macros/keystringoptions.h"
#include "macros/keystringparser.h"

namespace ql::macros::test {

namespace {


constexpr uint32_t M = KEYSTRING_FULL_MACRO;

// A text, the text its items are written back as, and that this text reads
// back to items of the same meaning, which are written back the same way.
TEST(MacroItemSerialise, RoundTrips) {
  struct Case {
    std::u16string text;
    uint32_t options;
    std::u16string written;
  };
  const Case cases[] = {
      {u"plain text", M, u"plain text"},
      {u"{Enter}\\x", KEYSTRING_PLAIN_TEXT, u"{Enter}\\x"},
      {u"{Enter}{%x}\\", KEYSTRING_PASTED_KEYS, u"{Enter}{%x}\\"},
      {u"ab\\ncd", M, u"ab\\ncd"},
      {u"\\x41\\t", M, u"\\x41\\t"},
      {u"\\q", M, u"\\x71"},
      {u"\\x7\\x", M, u"\\x07\\x00"},
      {u"\\\\\\{\\}", M, u"\\\\\\{\\}"},
      {u"\\{", KEYSTRING_ESCAPES, u"\\{"},
      // a character above 255 keeps its escape rather than turning into \x20 and "AC"
      {u"\\\u20AC", M, u"\\\u20AC"},
      {u"a}b", M, u"a}b"},
      {u"{.Enter}{Page Up}", M, u"{Enter}{Page Up}"},
      {u"{.}", M, u"{.}"},
      {u"{.pause(10)}", M, u"{.Pause(10)}"},
      {u"{.Pause(0x7FFFFFFF)}{.Pause(-2147483648)}", M, u"{.Pause(2147483647)}{.Pause(-2147483648)}"},
      {u"{.Pause(-)}{.Pause(007)}", M, u"{.Pause(0)}{.Pause(7)}"},
      {u"{.setprop(\"a\",\"\")}", M, u"{.SetProp(\"a\",\"\")}"},
      // a backslash in a string is written doubled, so that it reads back as one
      {u"{.Script(\"C:\\\\s\\\\a.scr\")}", M, u"{.Script(\"C:\\\\s\\\\a.scr\")}"},
      {u"{.MsgBox(\"{\\x41}\\p\")}", M, u"{.MsgBox(\"{A}p\")}"},
      {u"{%if(r<>0x10)}{%endif}", M, u"{%if(r<>16)}{%endif}"},
      {u"{%while(r>=-3)}x{%wend}{%exit}", M, u"{%while(r>=-3)}x{%wend}{%exit}"},
      {u"{:top}{%goto :top}{:}", M, u"{:top}{%goto :top}{:}"},
      {u"\\p5\\p0123\\m", M, u"\\p005\\p0123\\m"},
      {u"\\e|PATH|\\v#x#\\E\"ls -l\"", M, u"\\e|PATH|\\v#x#\\E\"ls -l\""},
      {u"\\U\\x7Ba{", M, u"\\U{a{"},
      // a backslash as delimiter is written as an escape
      {u"\\S\\\\a\\\\", M, u"\\S\\\\a\\\\"},
      {u"\\e", M, std::u16string(u"\\e\0\0", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    KeyStringParser first;
    ASSERT_EQ(first.Parse(c.text, 0, c.options), 0);
    const std::u16string written = SerialiseAll(first.Items());
    EXPECT_EQ(Show(written), Show(c.written));
    KeyStringParser second;
    ASSERT_EQ(second.Parse(written, 0, c.options), 0);
    EXPECT_EQ(DescribeMeaning(second.Items()), DescribeMeaning(first.Items()));
    EXPECT_EQ(Show(SerialiseAll(second.Items())), Show(written));
  }
}

TEST(MacroItem, Defaults) {
  const MacroItem item(u"_7", MacroItemKind::Text);
  EXPECT_EQ(item.label, u"_7");
  EXPECT_EQ(item.kind, MacroItemKind::Text);
  EXPECT_EQ(item.character, 10);
  EXPECT_FALSE(item.hexForm);
  EXPECT_EQ(item.functionId, MacroFunctionId::Connect);
  EXPECT_EQ(item.delimiter, u'\'');
  EXPECT_EQ(item.condition.variable, u"r");
  EXPECT_EQ(item.condition.comparison, MacroOperator::Equal);
  EXPECT_EQ(item.condition.operand, (MacroOperand{MacroValueKind::Number, 0, u""}));
  EXPECT_TRUE(item.operands.empty());
  EXPECT_TRUE(item.source.empty());
}

MacroItem Built(MacroItemKind kind) {
  MacroItem item(u"_0", kind);
  item.source = u"(old)";
  return item;
}

// Items built in code, as the configuration's macro assistant builds them.
TEST(MacroItem, SerialisesItemsBuiltInCode) {
  struct Case {
    const char* what;
    MacroItem item;
    std::u16string source;
  };
  MacroItem missingArguments = Built(MacroItemKind::Function);
  missingArguments.functionId = MacroFunctionId::SetProp;
  MacroItem missingNumber = Built(MacroItemKind::Function);
  missingNumber.functionId = MacroFunctionId::Pause;
  MacroItem extraArgument = Built(MacroItemKind::Function);
  extraArgument.functionId = MacroFunctionId::Copy;
  extraArgument.operands = {{MacroValueKind::Number, 3, u""}};
  MacroItem unresolved = Built(MacroItemKind::Function);
  unresolved.functionId = MacroFunctionId::Unresolved;
  unresolved.name = u"Foo";
  unresolved.operands = {{MacroValueKind::Number, 1, u""}, {MacroValueKind::String, 0, u"a"}};
  MacroItem externalCommand = Built(MacroItemKind::Function);
  externalCommand.functionId = MacroFunctionId::ExternalCommand;
  externalCommand.operands = {{MacroValueKind::String, 0, u"ls"}};
  MacroItem unknownOperator = Built(MacroItemKind::If);
  unknownOperator.condition.comparison = static_cast<MacroOperator>(9);
  unknownOperator.condition.operand = {MacroValueKind::Number, 5, u""};
  MacroItem command = Built(MacroItemKind::EscapeFunction);
  command.functionId = MacroFunctionId::ExternalCommand;
  command.operands = {{MacroValueKind::String, 0, u"ls -l"}};
  MacroItem noEscapeForm = Built(MacroItemKind::EscapeFunction);
  noEscapeForm.functionId = MacroFunctionId::Copy;
  MacroItem pause = Built(MacroItemKind::EscapeFunction);
  pause.functionId = MacroFunctionId::Pause;
  MacroItem wideHex = Built(MacroItemKind::Character);
  wideHex.character = u'\u0416';
  wideHex.hexForm = true;
  MacroItem plainChar = Built(MacroItemKind::Character);
  plainChar.character = u'A';
  MacroItem stringCondition = Built(MacroItemKind::If);
  stringCondition.condition.operand = {MacroValueKind::String, 0, u"a"};
  MacroItem emptyCondition = Built(MacroItemKind::While);
  emptyCondition.condition.comparison = MacroOperator::LessOrEqual;
  emptyCondition.condition.operand = {};
  MacroItem key = Built(MacroItemKind::EmulationKey);
  key.name = u"Enter";
  MacroItem gotoItem = Built(MacroItemKind::Goto);
  gotoItem.name = u"top";

  const Case cases[] = {
      {"Function with no operands", missingArguments, u"{.SetProp(\"\",\"\")}"},
      {"Function missing its number", missingNumber, u"{.Pause(0)}"},
      {"Function with an operand too many", extraArgument, u"{.Copy()}"},
      // its name would not read back as a call: nothing, as for an escape function
      {"Function without a table entry", unresolved, u""},
      {"Function with the id only \\E has", externalCommand, u""},
      {"\\E with the default delimiter", command, u"\\E'ls -l'"},
      {"EscapeFunction without an escape form", noEscapeForm, u""},
      {"\\p without its number", pause, u"\\p000"},
      {"Character above 255 in hex form", wideHex, u"\\\u0416"},
      {"Character in named form", plainChar, u"\\x41"},
      {"If with a string", stringCondition, u"{%if(r=\"a\")}"},
      {"While with an empty operand", emptyCondition, u"{%while(r<=\"\")}"},
      {"If with an operator outside the six", unknownOperator, u"{%if(r=5)}"},
      {"EmulationKey", key, u"{Enter}"},
      {"Goto", gotoItem, u"{%goto :top}"},
      {"Break", Built(MacroItemKind::Break), u"{%break}"},
      {"EndIf", Built(MacroItemKind::EndIf), u"{%endif}"},
      {"Wend", Built(MacroItemKind::Wend), u"{%wend}"},
      {"Placeholder keeps its source", Built(MacroItemKind::Placeholder), u"(old)"},
      {"End keeps its source", Built(MacroItemKind::End), u"(old)"},
  };
  for (const Case& c : cases) {
    MacroItem item = c.item;
    item.Serialise();
    EXPECT_EQ(Show(item.source), Show(c.source)) << c.what;
  }
}

TEST(MacroItem, SetKindWritesTheSourceAgain) {
  MacroItem item(u"_0", MacroItemKind::Placeholder);
  item.SetKind(MacroItemKind::Exit);
  EXPECT_EQ(item.kind, MacroItemKind::Exit);
  EXPECT_EQ(item.source, u"{%exit}");
  item.label = u"loop";
  item.SetKind(MacroItemKind::Label);
  EXPECT_EQ(item.source, u"{:loop}");
}

}  // namespace

}  // namespace ql::macros::test
