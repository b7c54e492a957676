#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "script/builtinlist.h"
#include "scriptcompiler/tcevent.h"
#include "scriptcompiler/tcexprnodes.h"
#include "scriptcompiler/tcfunc.h"

namespace ql::script::compiler::test {
namespace {

TEST(CompilerCatalogue, HoldsEveryRoutineSortedWithItsOverloadsInOrder) {
  const std::span<const BuiltinEntry> entries = BuiltinCatalogue();
  ASSERT_EQ(entries.size(), 315u);
  std::set<int32_t> ids;
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_TRUE(ids.insert(entries[i].id).second) << entries[i].name;
    if (i == 0) continue;
    std::string a(entries[i - 1].name), b(entries[i].name);
    for (char& c : a) c = static_cast<char>(std::tolower(c));
    for (char& c : b) c = static_cast<char>(std::tolower(c));
    EXPECT_TRUE(a < b || (a == b && entries[i - 1].id < entries[i].id)) << a << " " << b;
  }
  EXPECT_TRUE(IsBuiltinName("mid$"));
  EXPECT_TRUE(IsBuiltinName("MID"));
  EXPECT_FALSE(IsBuiltinName("Middle"));
  EXPECT_EQ(BuiltinOverloads("Abs").size(), 5u);
  EXPECT_EQ(BuiltinOverloads("AddWatchScreenString").front().id, 2196);
}

struct Choice {
  const char* name;
  std::vector<BuiltinArgument> arguments;
  int32_t id;
};

TEST(CompilerCatalogue, ChoosesTheCheapestOverload) {
  const BuiltinArgument integer{kTypeInteger, false}, longValue{kTypeLong, false}, text{kTypeString, false},
      real{kTypeDouble, false}, variable{kTypeInteger, true};
  const Choice choices[] = {
      {"Abs", {integer}, 1001},
      {"Abs", {longValue}, 1002},
      {"Abs", {text}, 1005},
      {"Sin", {integer}, 1113},
      {"Str", {real}, 1026},
      {"Str", {integer}, 1025},
      {"InStr", {integer, text, text}, 1010},
      {"InStr", {text, text, integer}, 1011},
      {"InStr", {text, text}, 1009},
      // No overload fits: the first of the name is checked.
      {"Chr$", {text}, 1008},
      {"Left$", {text}, 1016},
      {"GetIntVar", {text, integer}, 2155},
      {"GetIntVar", {text, variable}, 2155},
      {"WaitForString", {text, integer, text}, 2065},
  };
  for (const Choice& choice : choices) {
    const BuiltinEntry* entry = FindBuiltin(choice.name, choice.arguments);
    ASSERT_NE(entry, nullptr) << choice.name;
    EXPECT_EQ(entry->id, choice.id) << choice.name;
  }
  EXPECT_EQ(FindBuiltin("Nothing", {}), nullptr);
}

TEST(CompilerCatalogue, ConversionCostsAndSettledSignatures) {
  struct Cost {
    int32_t from, to, cost;
  };
  const Cost costs[] = {
      {kTypeString, kTypeVariant, 1}, {kTypeString, kTypeInteger, 1000}, {kTypeInteger, kTypeString, 1000},
      {kTypeInteger, kTypeSingle, 2}, {kTypeSingle, kTypeInteger, 1},    {kTypeSingle, kTypeDouble, 2},
      {kTypeDouble, kTypeLong, 1},    {kTypeDouble, kTypeSingle, 2},     {kTypeVariant, kTypeString, 1},
      {kTypeAny, kTypeString, 1000},  {kTypeString, kTypeAny, 0},        {kTypeLong, kTypeLong, 0},
  };
  for (const Cost& cost : costs) EXPECT_EQ(ConversionCost(cost.from, cost.to), cost.cost) << cost.from << cost.to;

  EXPECT_EQ(BuiltinOverloads("DDEError").front().resultType, kTypeInteger);
  const std::span<const BuiltinEntry> advise = BuiltinOverloads("DDEAdvise");
  ASSERT_EQ(advise.size(), 2u);
  EXPECT_EQ(advise[0].id, 2072);
  EXPECT_EQ(advise[0].resultType, kTypeInteger);
  const std::span<const BuiltinEntry> execute = BuiltinOverloads("DDEExecute");
  ASSERT_EQ(execute.size(), 2u);
  EXPECT_EQ(execute[1].id, 2211);
  EXPECT_FALSE(execute[1].params[2].byReference);
  EXPECT_EQ(BuiltinOverloads("GetDisplayData").front().count, 5);
  EXPECT_EQ(BuiltinOverloads("UBound").front().resultType, kTypeNone);
}

TEST(CompilerCatalogue, ReadsEachSignatureOfTheListAsItsTypes) {
  const std::span<const BuiltinEntry> entries = BuiltinCatalogue();
  const auto entryOf = [&](int32_t id) -> const BuiltinEntry* {
    for (const BuiltinEntry& entry : entries)
      if (entry.id == id) return &entry;
    return nullptr;
  };
  // Every named row once, under its name; the statements' numbers not.
  size_t named = 0;
  for (const builtin::Row& row : builtin::kRows) {
    const BuiltinEntry* entry = entryOf(row.number);
    if (row.name.empty()) {
      EXPECT_EQ(entry, nullptr) << row.number;
      continue;
    }
    ++named;
    ASSERT_NE(entry, nullptr) << row.name;
    EXPECT_EQ(entry->name, row.name) << row.number;
  }
  EXPECT_EQ(named, entries.size());

  struct Signature {
    int32_t id;
    int32_t result;
    int32_t count;
    std::vector<BuiltinParam> params;
  };
  const BuiltinParam integer{kTypeInteger, false}, text{kTypeString, false}, variant{kTypeVariant, false};
  const Signature signatures[] = {
      {builtin::kDDEAdviseNotify, kTypeNone, 4, {integer, text, {kTypeString, true}, {kTypeInteger, true}}},
      {builtin::kGetDisplayData, kTypeNone, 5, {{kTypeString, true}, {kTypeLong, true}, integer, integer, integer}},
      {builtin::kDispGetFieldAt, kTypeInteger, 8,
       {integer, integer, integer, {kTypeInteger, true}, {kTypeInteger, true}, {kTypeInteger, true},
        {kTypeInteger, true}, {kTypeInteger, true}}},
      {builtin::kLBound, kTypeInteger, 1, {{kTypeAny, true}}},
      {builtin::kUBound, kTypeNone, 1, {{kTypeAny, true}}},
      {builtin::kCDbl, kTypeDouble, 1, {{kTypeAny, false}}},
      {builtin::kStrComp, kTypeVariant, 3, {variant, variant, integer}},
      {builtin::kAbsSingle, kTypeSingle, 1, {{kTypeSingle, false}}},
      {builtin::kRandomizeSeed, kTypeNone, 1, {{kTypeLong, false}}},
      {builtin::kMsgBoxStyleTitle, kTypeInteger, 3, {text, integer, text}},
      {builtin::kInputBox, kTypeInteger, 4, {{kTypeString, true}, text, text, integer}},
      {builtin::kTimer, kTypeLong, 0, {}},
      {builtin::kErrorText, kTypeString, 0, {}},
      {builtin::kWaitForString, kTypeInteger, kVariableCount, {}},
  };
  for (const Signature& signature : signatures) {
    const BuiltinEntry* entry = entryOf(signature.id);
    ASSERT_NE(entry, nullptr) << signature.id;
    EXPECT_EQ(entry->resultType, signature.result) << entry->name;
    EXPECT_EQ(entry->count, signature.count) << entry->name;
    for (size_t i = 0; i < entry->params.size(); ++i) {
      const BuiltinParam expected = i < signature.params.size() ? signature.params[i] : BuiltinParam{};
      EXPECT_EQ(entry->params[i].type, expected.type) << entry->name << " parameter " << i;
      EXPECT_EQ(entry->params[i].byReference, expected.byReference) << entry->name << " parameter " << i;
    }
  }
}

TEST(CompilerEventTable, NumbersTheEventsOfEitherTable) {
  const EventTable first(false);
  const EventTable second(true);
  EXPECT_EQ(first.Find("hostinput"), 0);
  EXPECT_EQ(first.Find("MouseLeftDown"), 3);
  EXPECT_EQ(first.Find("MouseMove"), 9);
  EXPECT_EQ(second.Find("MouseLeftDown"), 10);
  EXPECT_EQ(second.Find("MouseMove"), 16);
  EXPECT_EQ(second.Find("KeyPress"), 2);
  EXPECT_EQ(first.Find("Sunrise"), -1);

  const EventHandler six{"M", false, 0, {2, 2, 2, 2, 2, 2}};
  EXPECT_TRUE(second.CheckHandler(10, six).empty());
  EXPECT_EQ(first.CheckHandler(3, six),
            (std::vector<std::string>{"M must have 5 parameters to receive MouseLeftDown events"}));
  const EventHandler one{"H", true, kTypeString, {kTypeString}};
  EXPECT_TRUE(first.CheckHandler(0, one).empty());
  EXPECT_TRUE(first.CheckHandler(42, one).empty());
}

}  // namespace
}  // namespace ql::script::compiler::test
