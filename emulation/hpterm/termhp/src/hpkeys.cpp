#include "termhp/hpkeys.h"

#include <algorithm>

namespace ql::termhp {
namespace {

constexpr KeyStringEntry kHpMode[] = {
    {kKeyReturn, u"\r"},          {kKeyEsc, u"\x1b"},           {kKeyTab, u"\t"},
    {kKeyShiftTab, u"\x1bi"},     {kKeyClearLine, u"\x1bK"},    {kKeyClearDisplay, u"\x1bJ"},
    {kKeyInsertLine, u"\x1bL"},   {kKeyDeleteLine, u"\x1bM"},   {kKeyDeleteChar, u"\x1bP"},
    {kKeyHome, u"\x1bh"},         {kKeyHomeEnd, u"\x1b" u"F"},  {kKeyPrev, u"\x1bV"},
    {kKeyNext, u"\x1bU"},         {kKeyUp, u"\x1b" u"A"},       {kKeyDown, u"\x1b" u"B"},
    {kKeyLeft, u"\x1b" u"D"},     {kKeyRight, u"\x1b" u"C"},    {kKeyDel, u"\x7f"},
    {kKeyBackspace, u"\b"},       {kKeyScrollUp, u"\x1bS"},     {kKeyScrollDown, u"\x1bT"},
};
constexpr KeyStringEntry kInsertOn[] = {{kKeyInsertChar, u"\x1bR"}};
constexpr KeyStringEntry kInsertOff[] = {{kKeyInsertChar, u"\x1bQ"}};
constexpr KeyStringEntry kVtMode[] = {
    {kKeyReturn, u"\r"},           {kKeyEsc, u"\x1b"},           {kKeyDel, u"\x7f"},
    {kKeyBackspace, u"\b"},        {kKeyTab, u"\t"},             {kKeyShiftTab, u"\x1b[Z"},
    {kKeyInsertChar, u"\x1b[2~"},  {kKeyDeleteChar, u"\x1b[3~"}, {kKeyPrev, u"\x1b[5~"},
    {kKeyNext, u"\x1b[6~"},        {kKeyHome, u"\x1b[1~"},       {kKeyHomeEnd, u"\x1b[4~"},
};
constexpr KeyStringEntry kVtFunction[] = {
    {kKeyPf1, u"\x1bOP"}, {kKeyPf2, u"\x1bOQ"}, {kKeyPf3, u"\x1bOR"},      {kKeyPf4, u"\x1bOS"},
    {kKeyDel, u"\x7f"},   {kKeyBackspace, u"\b"}, {kKeyLinefeed, u"\n"},
};
constexpr KeyStringEntry kVtCursorNormalKeys[] = {
    {kKeyUp, u"\x1b[A"}, {kKeyDown, u"\x1b[B"}, {kKeyRight, u"\x1b[C"}, {kKeyLeft, u"\x1b[D"}};
constexpr KeyStringEntry kVtCursorApplicationKeys[] = {
    {kKeyUp, u"\x1bOA"}, {kKeyDown, u"\x1bOB"}, {kKeyRight, u"\x1bOC"}, {kKeyLeft, u"\x1bOD"}};
constexpr KeyStringEntry kVtKeypadApplicationKeys[] = {
    {kKeyNumpad0, u"\x1bOp"},     {kKeyNumpad0 + 1, u"\x1bOq"}, {kKeyNumpad0 + 2, u"\x1bOr"},
    {kKeyNumpad0 + 3, u"\x1bOs"}, {kKeyNumpad0 + 4, u"\x1bOt"}, {kKeyNumpad0 + 5, u"\x1bOu"},
    {kKeyNumpad0 + 6, u"\x1bOv"}, {kKeyNumpad0 + 7, u"\x1bOw"}, {kKeyNumpad0 + 8, u"\x1bOx"},
    {kKeyNumpad9, u"\x1bOy"},     {kKeyNumpadMinus, u"\x1bOm"}, {kKeyNumpadComma, u"\x1bOl"},
    {kKeyNumpadDot, u"\x1bOn"},   {kKeyNumpadEnter, u"\x1bOM"},
};
constexpr KeyStringEntry kVtKeypadNumericKeys[] = {
    {kKeyNumpad0, u"0"},     {kKeyNumpad0 + 1, u"1"}, {kKeyNumpad0 + 2, u"2"}, {kKeyNumpad0 + 3, u"3"},
    {kKeyNumpad0 + 4, u"4"}, {kKeyNumpad0 + 5, u"5"}, {kKeyNumpad0 + 6, u"6"}, {kKeyNumpad0 + 7, u"7"},
    {kKeyNumpad0 + 8, u"8"}, {kKeyNumpad9, u"9"},     {kKeyNumpadMinus, u"-"}, {kKeyNumpadComma, u","},
    {kKeyNumpadDot, u"."},   {kKeyNumpadEnter, u"\r"},
};
static_assert(std::size(kHpMode) == kHpModeKeyCount);

constexpr std::span<const KeyStringEntry> kTables[] = {
    kHpMode,     kInsertOn,           kInsertOff,
    kVtMode,     kVtFunction,         kVtCursorNormalKeys,
    kVtCursorApplicationKeys, kVtKeypadApplicationKeys, kVtKeypadNumericKeys,
};
static_assert(std::size(kTables) == kKeySetCount);

}  // namespace

std::array<DefaultKeyStringTable, kKeySetCount> InitialKeyStringTables() {
  std::array<DefaultKeyStringTable, kKeySetCount> tables{};
  for (size_t table = 0; table < kKeySetCount; ++table)
    tables[table] = {static_cast<uint16_t>(table == kHpModeKeys || table == kInsertOffKey), kTables[table]};
  return tables;
}

std::array<KeyStringEntry, kHpModeKeyCount> HpModeKeyStrings() {
  std::array<KeyStringEntry, kHpModeKeyCount> table{};
  std::copy(std::begin(kHpMode), std::end(kHpMode), table.begin());
  return table;
}

}  // namespace ql::termhp
