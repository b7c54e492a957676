#include "macros/macrofunctions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "itemdescription.h"
#include "macros/macrocondition.h"
#include "text/utf16.h"

namespace {

using macrotest::Show;

TEST(MacroFunctionTable, HasSeventyThreeDistinctEntries) {
  const auto table = MacroFunctionTable();
  ASSERT_EQ(table.size(), 73u);
  std::set<int32_t> ids;
  std::set<std::u16string> names;
  for (const MacroFunctionEntry& entry : table) {
    ids.insert(static_cast<int32_t>(entry.id));
    names.insert(ql::ToLowerCopy(entry.name));
    EXPECT_LE(entry.parameterCount, kMacroFunctionMaxParameters) << Show(entry.name);
    for (size_t i = 0; i < kMacroFunctionMaxParameters; ++i)
      EXPECT_EQ(entry.parameters[i].kind == MacroValueKind::None, i >= entry.parameterCount) << Show(entry.name);
    EXPECT_EQ(FindMacroFunction(entry.id), &entry);
  }
  EXPECT_EQ(ids.size(), 73u);
  EXPECT_EQ(names.size(), 73u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 75);
  EXPECT_EQ(ids.count(3), 0u);
  EXPECT_EQ(ids.count(18), 0u);
  EXPECT_EQ(FindMacroFunction(MacroFunctionId::ExternalCommand), nullptr);
  EXPECT_EQ(FindMacroFunction(MacroFunctionId::Unresolved), nullptr);
}

TEST(MacroFunctionTable, FunctionsWithParameters) {
  using K = MacroValueKind;
  struct Case {
    MacroFunctionId id;
    std::u16string name;
    K result;
    std::u16string parameters;  // kind letters
    std::u16string firstDescription;
  };
  const Case cases[] = {
      {MacroFunctionId::Find, u"Find", K::Number, u"s", u"Text to find"},
      {MacroFunctionId::Pause, u"Pause", K::Number, u"n", u"Period (tenths of a second)"},
      {MacroFunctionId::MsgBox, u"MsgBox", K::Number, u"s", u"Message"},
      {MacroFunctionId::EnvVar, u"EnvVar", K::String, u"s", u"Environment variable"},
      {MacroFunctionId::UserVar, u"UserVar", K::String, u"s", u"Variable name"},
      {MacroFunctionId::SetProp, u"SetProp", K::Number, u"ss", u"Property name"},
      {MacroFunctionId::URL, u"URL", K::Number, u"s", u"URL"},
      {MacroFunctionId::PlaySound, u"PlaySound", K::Number, u"s", u"Sound file"},
      {MacroFunctionId::ShellCmd, u"ShellCmd", K::Number, u"ss", u"Command"},
      {MacroFunctionId::Script, u"Script", K::Number, u"s", u"Script file"},
      {MacroFunctionId::CursorToMouse, u"CursorToMouse", K::Number, u"n", u"button"},
      {MacroFunctionId::ConfigMouse, u"ConfigMouse", K::Number, u"n", u"Mode"},
  };
  size_t withParameters = 0;
  for (const MacroFunctionEntry& entry : MacroFunctionTable()) withParameters += entry.parameterCount > 0;
  EXPECT_EQ(withParameters, std::size(cases));
  for (const Case& c : cases) {
    const MacroFunctionEntry* entry = FindMacroFunction(c.id);
    ASSERT_NE(entry, nullptr) << Show(c.name);
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->resultKind, c.result);
    std::u16string kinds;
    for (size_t i = 0; i < entry->parameterCount; ++i)
      kinds += entry->parameters[i].kind == K::Number ? u'n' : u's';
    EXPECT_EQ(kinds, c.parameters) << Show(c.name);
    EXPECT_EQ(entry->parameters[0].description, c.firstDescription);
  }
  EXPECT_EQ(FindMacroFunction(MacroFunctionId::SetProp)->parameters[1].description, u"Value");
  EXPECT_EQ(FindMacroFunction(MacroFunctionId::ShellCmd)->parameters[1].description, u"Parameters");
}

TEST(EscapeFunctionTable, LettersAndTheirFunctions) {
  using K = MacroValueKind;
  struct Case {
    char16_t letter;
    MacroFunctionId id;
    K parameter;
    std::u16string description, parameterDescription;
  };
  const Case cases[] = {
      {u'p', MacroFunctionId::Pause, K::Number, u"Pause", u"Period (tenths of a second)"},
      {u'e', MacroFunctionId::EnvVar, K::String, u"Environment variable", u"Environment variable"},
      {u'v', MacroFunctionId::UserVar, K::String, u"User defined variable", u"Variable name"},
      {u'U', MacroFunctionId::URL, K::String, u"URL", u"URL"},
      {u'S', MacroFunctionId::Script, K::String, u"Run a script", u"Script file"},
      {u'E', MacroFunctionId::ExternalCommand, K::String, u"External command", u"Command"},
      {u'm', MacroFunctionId::CursorToMouse, K::None, u"Cursor to mouse", u""},
  };
  EXPECT_EQ(EscapeFunctionTable().size(), std::size(cases));
  for (const Case& c : cases) {
    const EscapeFunctionEntry* entry = FindEscapeFunction(c.letter);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, c.id);
    EXPECT_EQ(entry->parameterKind, c.parameter);
    EXPECT_EQ(entry->description, c.description);
    EXPECT_EQ(entry->parameterDescription, c.parameterDescription);
    EXPECT_EQ(FindEscapeFunction(c.id), entry);
  }
  EXPECT_EQ(FindEscapeFunction(u'P'), nullptr);
  EXPECT_EQ(FindEscapeFunction(MacroFunctionId::Copy), nullptr);
}

TEST(MacroFunctionTable, HostTextMayUseOnlyTheScreenAndKeyboardFunctions) {
  std::set<MacroFunctionId> allowed;
  for (const MacroFunctionEntry& entry : MacroFunctionTable())
    if (FunctionAllowedInHostText(entry.id)) allowed.insert(entry.id);
  for (const EscapeFunctionEntry& entry : EscapeFunctionTable())
    if (FunctionAllowedInHostText(entry.id)) allowed.insert(entry.id);
  using F = MacroFunctionId;
  const std::set<MacroFunctionId> expected = {
      F::Find,           F::ClearScreen,      F::Pause,         F::CursorToMouse,     F::ScrollDownLine,
      F::ScrollDownPage, F::ScrollUpLine,     F::ScrollUpPage,  F::ScrollTop,         F::ScrollBottom,
      F::EmBreak,        F::EmReset,          F::EmUnlockFlow,  F::EditClearDisplay,  F::EditSelectAll,
      F::EditSelectDisplay, F::EditFind,      F::EditFindNext};
  EXPECT_EQ(allowed, expected);
}

TEST(MacroCondition, TheWrittenNumberStandsOnTheLeft) {
  struct Case {
    MacroOperator op;
    int32_t written;
    int64_t r;
    bool holds;
  };
  const Case cases[] = {
      {MacroOperator::Equal, 5, 5, true},         {MacroOperator::Equal, 5, 4, false},
      {MacroOperator::NotEqual, 5, 4, true},      {MacroOperator::NotEqual, 5, 5, false},
      {MacroOperator::Less, 5, 6, true},          {MacroOperator::Less, 5, 4, false},
      {MacroOperator::Less, 5, 5, false},         {MacroOperator::Greater, 5, 4, true},
      {MacroOperator::Greater, 5, 6, false},      {MacroOperator::GreaterOrEqual, 5, 5, true},
      {MacroOperator::GreaterOrEqual, 5, 6, false}, {MacroOperator::LessOrEqual, 5, 5, true},
      {MacroOperator::LessOrEqual, 5, 4, false},  {MacroOperator::Less, -1, INT64_C(4294967295), true},
      {MacroOperator::Equal, -1, INT64_C(4294967295), false},  // r is 64 bits wide
  };
  for (const Case& c : cases) {
    MacroCondition condition;
    condition.comparison = c.op;
    condition.operand.value = c.written;
    EXPECT_EQ(condition.Holds(c.r), c.holds)
        << Show(condition.Serialise()) << " with r = " << c.r;
  }
}

TEST(MacroCondition, OperatorTexts) {
  EXPECT_EQ(MacroOperatorText(MacroOperator::Equal), u"=");
  EXPECT_EQ(MacroOperatorText(MacroOperator::NotEqual), u"<>");
  EXPECT_EQ(MacroOperatorText(MacroOperator::Less), u"<");
  EXPECT_EQ(MacroOperatorText(MacroOperator::Greater), u">");
  EXPECT_EQ(MacroOperatorText(MacroOperator::GreaterOrEqual), u">=");
  EXPECT_EQ(MacroOperatorText(MacroOperator::LessOrEqual), u"<=");
}

}  // namespace
