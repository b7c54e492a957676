#include "script/languagelibrary.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "script/regex.h"
#include "script/scriptdates.h"
#include "script/scripterrors.h"
#include "script/scriptnumbers.h"
#include "script/scripttext.h"
#include "text/format.h"

namespace ql::script {
namespace {

// A result as a String, or as a Variant holding the text.
void PushText(TScriptTask& task, std::string_view text, bool asString) {
  if (asString)
    task.Stack().PushString(ScriptString::Create(task, text));
  else
    task.Stack().PushVariant(ScriptVariant::CreateText(task, text));
}

// A Single result of a function computed in double precision: zero, tiny
// and infinite results are the overflow error.
float NarrowResult(TScriptTask& task, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1.1754943508222875e-38 && magnitude <= 3.4028234663852886e38)) {
    task.RaiseError(kErrorOverflow);
    return 0;
  }
  return static_cast<float>(value);
}

// A function of a real number, in the precision of its argument: the
// Single form computes in double precision and narrows the result.
template <class Function>
void ApplyReal(TScriptTask& task, bool single, Function function) {
  OperandStack& stack = task.Stack();
  if (single)
    stack.PushSingle(NarrowResult(task, function(static_cast<double>(stack.PopSingle()))));
  else
    stack.PushDouble(function(stack.PopDouble()));
}

// CDbl, CInt, CLng, CSng, CStr and CVar: the top entry as the type.
void ConvertTop(TScriptTask& task, OperandType type) { task.ConvertTop(static_cast<uint8_t>(type)); }

}  // namespace

LanguageLibrary::LanguageLibrary(std::string arguments, std::string directory,
                                 std::shared_ptr<const ScriptClock> clock)
    : arguments_(std::move(arguments)),
      clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      channels_(std::move(directory)) {}

void LanguageLibrary::KeepHostRules(const std::string& folder) {
  hostRules_ = true;
  channels_.ConfineTo(folder);
}

bool LanguageLibrary::Call(TScriptTask& task, int32_t id) {
  using Owner = LanguageLibrary;
  static constexpr BuiltinTable<LanguageLibrary> kTable = [] {
    BuiltinTable<LanguageLibrary> table({QL_LIBRARY_BUILTINS(QL_BUILTIN_ROW)});
    table.Route({QL_CHANNEL_BUILTINS(QL_BUILTIN_NUMBER)}, &LanguageLibrary::ToChannels);
    return table;
  }();
  return kTable.Call(*this, task, id);
}

void LanguageLibrary::ToChannels(TScriptTask& task, int32_t id) { channels_.Call(task, id); }

void LanguageLibrary::Length(TScriptTask& task, int32_t) {
  task.Stack().PushInteger(static_cast<int32_t>(task.Stack().PopText().size()));
}

void LanguageLibrary::LeftOrRight(TScriptTask& task, int32_t id) {
  const std::string text = task.Stack().PopText();
  const int32_t count = task.Stack().PopInteger();
  const bool left = id == builtin::kLeft || id == builtin::kLeftText;
  PushText(task, left ? LeftOf(text, count) : RightOf(text, count),
           id == builtin::kLeftText || id == builtin::kRightText);
}

void LanguageLibrary::Mid(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  const std::string text = stack.PopText();
  const int32_t start = stack.PopInteger();
  const bool counted = id == builtin::kMidCount || id == builtin::kMidCountText;
  const int32_t count = counted ? stack.PopInteger() : -1;
  PushText(task, MidOf(text, start, count), id == builtin::kMidText || id == builtin::kMidCountText);
}

void LanguageLibrary::InStr(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  const int32_t start = id == builtin::kInStrFrom || id == builtin::kInStrFromCompare ? stack.PopInteger() : 1;
  const std::string text = stack.PopText();
  const std::string pattern = stack.PopText();
  const bool fold = (id == builtin::kInStrCompare || id == builtin::kInStrFromCompare) && stack.PopInteger() != 0;
  stack.PushInteger(FindText(text, pattern, start, fold));
}

void LanguageLibrary::ChangeCase(TScriptTask& task, int32_t id) {
  const bool upper = id == builtin::kUCase || id == builtin::kUCaseText;
  const std::string text = task.Stack().PopText();
  PushText(task, upper ? UpperCase(text) : LowerCase(text), id == builtin::kUCaseText || id == builtin::kLCaseText);
}

void LanguageLibrary::Trim(TScriptTask& task, int32_t id) {
  const std::string text = task.Stack().PopText();
  const bool front = id != builtin::kRTrim && id != builtin::kRTrimText;
  const bool back = id != builtin::kLTrim && id != builtin::kLTrimText;
  PushText(task, TrimmedOf(text, front, back),
           id == builtin::kTrimText || id == builtin::kLTrimText || id == builtin::kRTrimText);
}

void LanguageLibrary::Replace(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  std::string text = stack.PopText();
  const char from = static_cast<char>(stack.PopInteger());
  const char to = static_cast<char>(stack.PopInteger());
  for (char& c : text)
    if (c == from) c = to;
  PushText(task, text, id == builtin::kReplaceText);
}

void LanguageLibrary::Asc(TScriptTask& task, int32_t) {
  const std::string text = task.Stack().PopText();
  task.Stack().PushInteger(text.empty() ? 0 : static_cast<int8_t>(text[0]));
}

void LanguageLibrary::Chr(TScriptTask& task, int32_t id) {
  PushText(task, std::string(1, static_cast<char>(task.Stack().PopInteger())), id == builtin::kChrText);
}

// String of a text's first character or of a code, and Space.
void LanguageLibrary::Repeat(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  const int32_t count = stack.PopInteger();
  char fill = ' ';
  if (id == builtin::kStringOfText || id == builtin::kStringOfTextText) {
    const std::string text = stack.PopText();
    fill = text.empty() ? '\0' : text[0];
  } else if (id == builtin::kStringOfCode || id == builtin::kStringOfCodeText) {
    fill = static_cast<char>(stack.PopInteger());
  }
  if (count < 0) task.RaiseError(kErrorIllegalCall);
  const size_t length =
      count < 0 || !ScriptString::Fits(task, static_cast<size_t>(count)) ? 0 : static_cast<size_t>(count);
  PushText(task, std::string(length, fill),
           id == builtin::kStringOfTextText || id == builtin::kStringOfCodeText || id == builtin::kSpaceText);
}

void LanguageLibrary::Environ(TScriptTask& task, int32_t id) {
  const std::string name = task.Stack().PopText();
  if (hostRules_) {
    task.RaiseError(kErrorIllegalCall);
    return PushText(task, "", id == builtin::kEnvironText);
  }
  const char* value = std::getenv(name.c_str());
  PushText(task, value ? value : "", id == builtin::kEnvironText);
}

void LanguageLibrary::GetArgs(TScriptTask& task, int32_t) { PushText(task, arguments_, true); }

void LanguageLibrary::StripVTSeq(TScriptTask& task, int32_t) {
  PushText(task, StripVTSequences(task.Stack().PopText()), true);
}

void LanguageLibrary::MatchRegex(TScriptTask& task, int32_t) {
  const std::string pattern = task.Stack().PopText();
  const std::string text = task.Stack().PopText();
  task.Stack().PushInteger(static_cast<int32_t>(RegexMatch(pattern, text)));
}

void LanguageLibrary::StrComp(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  ScriptVariant* left = stack.PopVariant();
  ScriptVariant* right = stack.PopVariant();
  const bool fold = id == builtin::kStrComp && stack.PopInteger() != 0;
  ScriptVariant* result = ScriptVariant::Create(task);
  if (result && left && right) {
    if (left->IsNull() || right->IsNull())
      result->Clear();
    else
      result->SetInteger(CompareText(left->ToText(), right->ToText(), fold));
  }
  ScriptVariant::Release(left);
  ScriptVariant::Release(right);
  stack.PushVariant(result);
}

void LanguageLibrary::AbsWhole(TScriptTask& task, int32_t id) {
  const ValueType type = id == builtin::kAbsInteger ? kTypeInteger : kTypeLong;
  const int32_t value = task.Stack().PopWhole(type);
  const int32_t magnitude = value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
  task.Stack().PushWhole(type, magnitude);
}

void LanguageLibrary::AbsSingle(TScriptTask& task, int32_t) {
  task.Stack().PushSingle(std::fabs(task.Stack().PopSingle()));
}

void LanguageLibrary::AbsDouble(TScriptTask& task, int32_t) {
  task.Stack().PushDouble(std::fabs(task.Stack().PopDouble()));
}

void LanguageLibrary::VariantAbsOrFix(TScriptTask& task, int32_t id) {
  ScriptVariant* value = task.Stack().PopVariant();
  if (value) (id == builtin::kAbsVariant ? VariantAbs : VariantFix)(*value);
  task.Stack().PushVariant(value);
}

void LanguageLibrary::Sgn(TScriptTask& task, int32_t) {
  const int32_t value = task.Stack().PopInteger();
  task.Stack().PushInteger(value < 0 ? -1 : value > 0 ? 1 : 0);
}

// Fix and Int of an Integer or a Long: the value stays on the stack.
void LanguageLibrary::WholeUnchanged(TScriptTask&, int32_t) {}

void LanguageLibrary::TruncateSingle(TScriptTask& task, int32_t) {
  task.Stack().PushSingle(NarrowResult(task, std::trunc(static_cast<double>(task.Stack().PopSingle()))));
}

void LanguageLibrary::TruncateDouble(TScriptTask& task, int32_t) {
  task.Stack().PushDouble(std::trunc(task.Stack().PopDouble()));
}

void LanguageLibrary::Atn(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kAtnSingle, [](double x) { return std::atan(x); });
}

void LanguageLibrary::Cos(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kCosSingle, [](double x) { return std::cos(x); });
}

void LanguageLibrary::Exp(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kExpSingle, [](double x) { return std::exp(x); });
}

void LanguageLibrary::Log(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kLogSingle, [](double x) { return std::log(x); });
}

void LanguageLibrary::Sin(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kSinSingle, [](double x) { return std::sin(x); });
}

void LanguageLibrary::Sqr(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kSqrSingle, [](double x) { return std::sqrt(x); });
}

void LanguageLibrary::Tan(TScriptTask& task, int32_t id) {
  ApplyReal(task, id == builtin::kTanSingle, [](double x) { return std::tan(x); });
}

void LanguageLibrary::StrSingle(TScriptTask& task, int32_t id) {
  PushText(task, RealText(static_cast<double>(task.Stack().PopSingle())), id == builtin::kStrSingleText);
}

void LanguageLibrary::StrDouble(TScriptTask& task, int32_t id) {
  PushText(task, RealText(task.Stack().PopDouble()), id == builtin::kStrDoubleText);
}

void LanguageLibrary::HexOrOct(TScriptTask& task, int32_t id) {
  const auto value = static_cast<uint32_t>(task.PopAsInteger());
  const bool hex = id == builtin::kHex || id == builtin::kHexText;
  PushText(task, FormatA(hex ? "%x" : "%o", value), id == builtin::kHexText || id == builtin::kOctText);
}

void LanguageLibrary::Val(TScriptTask& task, int32_t) {
  task.Stack().PushInteger(LeadingInteger(task.Stack().PopText()));
}

void LanguageLibrary::ToDouble(TScriptTask& task, int32_t) { ConvertTop(task, OperandType::kDouble); }
void LanguageLibrary::ToInteger(TScriptTask& task, int32_t) { ConvertTop(task, OperandType::kInteger); }
void LanguageLibrary::ToLong(TScriptTask& task, int32_t) { ConvertTop(task, OperandType::kLong); }
void LanguageLibrary::ToSingle(TScriptTask& task, int32_t) { ConvertTop(task, OperandType::kSingle); }
void LanguageLibrary::ToString(TScriptTask& task, int32_t) { ConvertTop(task, OperandType::kString); }
void LanguageLibrary::ToVariant(TScriptTask& task, int32_t) { ConvertTop(task, OperandType::kVariant); }

void LanguageLibrary::VariantTest(TScriptTask& task, int32_t id) {
  ScriptVariant* value = task.Stack().PopVariant();
  bool answer = false;
  if (value)
    answer = id == builtin::kIsEmpty ? value->IsEmpty() : id == builtin::kIsNull ? value->IsNull() : value->IsNumeric();
  ScriptVariant::Release(value);
  task.Stack().PushInteger(answer ? 1 : 0);
}

void LanguageLibrary::Null(TScriptTask& task, int32_t) {
  ScriptVariant* value = ScriptVariant::Create(task);
  if (value) value->Clear();
  task.Stack().PushVariant(value);
}

void LanguageLibrary::Rnd(TScriptTask& task, int32_t) {
  task.Stack().PushSingle(static_cast<float>(random_.Next()) / 32767.0f);
}

void LanguageLibrary::RandomizeSeed(TScriptTask& task, int32_t) {
  random_.Seed(static_cast<uint32_t>(task.Stack().PopLong()));
}

void LanguageLibrary::Randomize(TScriptTask&, int32_t) {
  const LocalDateTime now = clock_->Now();
  random_.Seed(static_cast<uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
}

void LanguageLibrary::Bound(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  const auto cell = static_cast<uint32_t>(stack.PopInteger());
  const int32_t dimension = stack.PopInteger();
  stack.PushInteger(task.Variables().Bound(cell, dimension, id == builtin::kUBound));
}

void LanguageLibrary::ConvDateToDays(TScriptTask& task, int32_t) {
  OperandStack& stack = task.Stack();
  const int32_t day = stack.PopInteger();
  const int32_t month = stack.PopInteger();
  const int32_t year = stack.PopInteger();
  const std::optional<int32_t> number = DayNumberOf(day, month, year);
  if (!number) task.RaiseError(kErrorInvalidDate);
  stack.PushInteger(number ? *number - BaseDateOffset() : 0);
}

void LanguageLibrary::ConvDaysToDate(TScriptTask& task, int32_t) {
  OperandStack& stack = task.Stack();
  const int32_t number = stack.PopInteger();
  const auto dayCell = static_cast<uint32_t>(stack.PopInteger());
  const auto monthCell = static_cast<uint32_t>(stack.PopInteger());
  const auto yearCell = static_cast<uint32_t>(stack.PopInteger());
  std::optional<CalendarDate> date;
  if (number >= 0) date = DateOfDayNumber(int64_t{number} + BaseDateOffset());
  if (!date) {
    task.RaiseError(kErrorInvalidDate);
    date = CalendarDate{};
  }
  const auto store = [&](uint32_t cell, int32_t value) {
    ScriptValue whole;
    whole.type = kTypeInteger;
    whole.whole = value;
    task.Variables().Store(cell, whole);
  };
  store(dayCell, date->day);
  store(monthCell, date->month);
  store(yearCell, date->year);
}

void LanguageLibrary::SetBaseDate(TScriptTask& task, int32_t) {
  OperandStack& stack = task.Stack();
  const int32_t day = stack.PopInteger();
  const int32_t month = stack.PopInteger();
  const int32_t year = stack.PopInteger();
  if (const std::optional<int32_t> number = DayNumberOf(day, month, year))
    SetBaseDateOffset(*number - 1);
  else
    task.RaiseError(kErrorInvalidDate);
}

void LanguageLibrary::TodaysDate(TScriptTask& task, int32_t) {
  const LocalDateTime now = clock_->Now();
  const std::optional<int32_t> number = DayNumberOf(now.day, now.month, now.year);
  task.Stack().PushInteger(number ? *number - BaseDateOffset() : 0);
}

void LanguageLibrary::Timer(TScriptTask& task, int32_t) {
  const LocalDateTime now = clock_->Now();
  task.Stack().PushLong(now.hour * 3600 + now.minute * 60 + now.second);
}

void LanguageLibrary::MilliTimer(TScriptTask& task, int32_t) {
  task.Stack().PushLong(static_cast<int32_t>(clock_->MillisecondsSinceStart() % (uint64_t{1} << 31)));
}

void LanguageLibrary::TimeString(TScriptTask& task, int32_t) {
  PushText(task, FormatPicture(kTimePicture, clock_->Now()), true);
}

// TimeStringFmt and DateStringFmt: the picture given, of now.
void LanguageLibrary::FormatNow(TScriptTask& task, int32_t) {
  PushText(task, FormatPicture(task.Stack().PopText(), clock_->Now()), true);
}

void LanguageLibrary::DateString(TScriptTask& task, int32_t) {
  const bool longForm = task.Stack().PopInteger() != 0;
  PushText(task, FormatPicture(longForm ? kLongDatePicture : kShortDatePicture, clock_->Now()), true);
}

void LanguageLibrary::DateFormat(TScriptTask& task, int32_t) {
  OperandStack& stack = task.Stack();
  LocalDateTime when;
  when.day = stack.PopInteger();
  when.month = stack.PopInteger();
  when.year = stack.PopInteger();
  const bool longForm = stack.PopInteger() != 0;
  // A date the calendar of any year refuses formats as an empty text.
  const bool valid = when.year >= 1 && when.year <= 9999 && when.month >= 1 && when.month <= 12 &&
                     when.day >= 1 && when.day <= DaysInMonth(when.month, when.year);
  when.weekday = valid ? WeekdayOf(when.day, when.month, when.year) : 0;
  PushText(task, valid ? FormatPicture(longForm ? kLongDatePicture : kShortDatePicture, when) : "", true);
}

}  // namespace ql::script
