#include "script/languagelibrary.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "script/regex.h"
#include "script/scriptdates.h"
#include "script/scriptnumbers.h"
#include "script/scripttext.h"
#include "text/format.h"

namespace ql::script {
namespace {

constexpr int32_t kErrorIllegalCall = 5;

enum TextId : int32_t {
  kLCase = 1013, kLCaseText = 1014, kLeft = 1015, kLeftText = 1016, kLen = 1017, kMid = 1018, kMidCount = 1019,
  kMidText = 1020, kMidCountText = 1021, kRight = 1022, kRightText = 1023, kInStr = 1009, kInStrFrom = 1010,
  kInStrCompare = 1011, kInStrFromCompare = 1012, kUCase = 1033, kUCaseText = 1034, kTrim = 1036, kTrimText = 1037,
  kRTrim = 1038, kRTrimText = 1039, kLTrim = 1040, kLTrimText = 1041, kAsc = 1006, kChr = 1007, kChrText = 1008,
  kStringOfText = 1029, kStringOfCode = 1030, kStringOfTextText = 1031, kStringOfCodeText = 1032, kSpace = 1115,
  kSpaceText = 1116, kReplace = 2095, kReplaceText = 2096, kEnviron = 2078, kEnvironText = 2079, kGetArgs = 2122,
  kStripVTSeq = 2214, kMatchRegex = 2215, kStrComp = 1119, kStrCompCase = 1120,
};

enum NumberId : int32_t {
  kAbsInteger = 1001, kAbsLong = 1002, kAbsSingle = 1003, kAbsDouble = 1004, kAbsVariant = 1005, kSgn = 1024,
  kStrSingle = 1025, kStrDouble = 1026, kStrSingleText = 1027, kStrDoubleText = 1028, kVal = 1035,
  kAtnSingle = 1070, kAtnDouble = 1071, kCDbl = 1073, kCInt = 1074, kCLng = 1075, kCosSingle = 1076,
  kCosDouble = 1077, kCSng = 1078, kCStr = 1079, kCVar = 1080, kExpSingle = 1081, kExpDouble = 1082,
  kFixInteger = 1083, kFixLong = 1084, kFixSingle = 1085, kFixDouble = 1086, kFixVariant = 1087, kHex = 1092,
  kHexText = 1093, kIntInteger = 1094, kIntLong = 1095, kIntSingle = 1096, kIntDouble = 1097, kIntVariant = 1098,
  kIsEmpty = 1099, kIsNull = 1100, kIsNumeric = 1101, kLBound = 1102, kLogSingle = 1103, kLogDouble = 1104,
  kNull = 1105, kOct = 1106, kOctText = 1107, kRandomizeSeed = 1108, kRandomize = 1109, kRnd = 1110,
  kSinSingle = 1113, kSinDouble = 1114, kSqrSingle = 1117, kSqrDouble = 1118, kTanSingle = 1121,
  kTanDouble = 1122, kUBound = 1124,
};

enum DateId : int32_t {
  kTimer = 1123, kTimeString = 1127, kDateString = 1128, kTimeStringFmt = 1129, kDateStringFmt = 1130,
  kDateFormat = 1132, kTodaysDate = 2180, kConvDaysToDate = 2181, kConvDateToDays = 2182, kSetBaseDate = 2183,
  kMilliTimer = 2203,
};

std::string PopText(TScriptTask& task) {
  ScriptString* string = task.Stack().PopString();
  std::string text(TextOf(string));
  ScriptString::Release(string);
  return text;
}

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

double Apply(int32_t id, double x) {
  switch (id) {
    case kAtnSingle: case kAtnDouble: return std::atan(x);
    case kCosSingle: case kCosDouble: return std::cos(x);
    case kExpSingle: case kExpDouble: return std::exp(x);
    case kLogSingle: case kLogDouble: return std::log(x);
    case kSinSingle: case kSinDouble: return std::sin(x);
    case kSqrSingle: case kSqrDouble: return std::sqrt(x);
    default: return std::tan(x);
  }
}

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
  return CallText(task, id) || CallNumber(task, id) || CallDate(task, id) || channels_.Call(task, id);
}

bool LanguageLibrary::CallText(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  switch (id) {
    case kLen: stack.PushInteger(static_cast<int32_t>(PopText(task).size())); return true;
    case kLeft: case kLeftText: case kRight: case kRightText: {
      const std::string text = PopText(task);
      const int32_t count = stack.PopInteger();
      const bool left = id == kLeft || id == kLeftText;
      PushText(task, left ? LeftOf(text, count) : RightOf(text, count), id == kLeftText || id == kRightText);
      return true;
    }
    case kMid: case kMidText: case kMidCount: case kMidCountText: {
      const std::string text = PopText(task);
      const int32_t start = stack.PopInteger();
      const int32_t count = id == kMidCount || id == kMidCountText ? stack.PopInteger() : -1;
      PushText(task, MidOf(text, start, count), id == kMidText || id == kMidCountText);
      return true;
    }
    case kInStr: case kInStrFrom: case kInStrCompare: case kInStrFromCompare: {
      const int32_t start = id == kInStrFrom || id == kInStrFromCompare ? stack.PopInteger() : 1;
      const std::string text = PopText(task);
      const std::string pattern = PopText(task);
      const bool fold = (id == kInStrCompare || id == kInStrFromCompare) && stack.PopInteger() != 0;
      stack.PushInteger(FindText(text, pattern, start, fold));
      return true;
    }
    case kUCase: case kUCaseText: case kLCase: case kLCaseText: {
      const bool upper = id == kUCase || id == kUCaseText;
      PushText(task, upper ? UpperCase(PopText(task)) : LowerCase(PopText(task)), id == kUCaseText || id == kLCaseText);
      return true;
    }
    case kTrim: case kTrimText: case kLTrim: case kLTrimText: case kRTrim: case kRTrimText: {
      const std::string text = PopText(task);
      const bool front = id != kRTrim && id != kRTrimText;
      const bool back = id != kLTrim && id != kLTrimText;
      PushText(task, TrimmedOf(text, front, back), id == kTrimText || id == kLTrimText || id == kRTrimText);
      return true;
    }
    case kReplace: case kReplaceText: {
      std::string text = PopText(task);
      const char from = static_cast<char>(stack.PopInteger());
      const char to = static_cast<char>(stack.PopInteger());
      for (char& c : text)
        if (c == from) c = to;
      PushText(task, text, id == kReplaceText);
      return true;
    }
    case kAsc: {
      const std::string text = PopText(task);
      stack.PushInteger(text.empty() ? 0 : static_cast<int8_t>(text[0]));
      return true;
    }
    case kChr: case kChrText:
      PushText(task, std::string(1, static_cast<char>(stack.PopInteger())), id == kChrText);
      return true;
    case kStringOfText: case kStringOfTextText: case kStringOfCode: case kStringOfCodeText: case kSpace:
    case kSpaceText: {
      const int32_t count = stack.PopInteger();
      char fill = ' ';
      if (id == kStringOfText || id == kStringOfTextText) {
        const std::string text = PopText(task);
        fill = text.empty() ? '\0' : text[0];
      } else if (id == kStringOfCode || id == kStringOfCodeText) {
        fill = static_cast<char>(stack.PopInteger());
      }
      if (count < 0) task.RaiseError(kErrorIllegalCall);
      const size_t length = count < 0 || !ScriptString::Fits(task, static_cast<size_t>(count)) ? 0 : static_cast<size_t>(count);
      PushText(task, std::string(length, fill), id == kStringOfTextText || id == kStringOfCodeText || id == kSpaceText);
      return true;
    }
    case kEnviron: case kEnvironText: {
      const std::string name = PopText(task);
      if (hostRules_) {
        task.RaiseError(kErrorIllegalCall);
        PushText(task, "", id == kEnvironText);
        return true;
      }
      const char* value = std::getenv(name.c_str());
      PushText(task, value ? value : "", id == kEnvironText);
      return true;
    }
    case kGetArgs: PushText(task, arguments_, true); return true;
    case kStripVTSeq: PushText(task, StripVTSequences(PopText(task)), true); return true;
    case kMatchRegex: {
      const std::string pattern = PopText(task);
      const std::string text = PopText(task);
      stack.PushInteger(static_cast<int32_t>(RegexMatch(pattern, text)));
      return true;
    }
    case kStrComp: case kStrCompCase: {
      ScriptVariant* left = stack.PopVariant();
      ScriptVariant* right = stack.PopVariant();
      const bool fold = id == kStrComp && stack.PopInteger() != 0;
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
      return true;
    }
    default: return false;
  }
}

bool LanguageLibrary::CallNumber(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  switch (id) {
    case kAbsInteger: case kAbsLong: {
      const int32_t value = stack.PopWhole(id == kAbsInteger ? kTypeInteger : kTypeLong);
      const int32_t magnitude = value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
      stack.PushWhole(id == kAbsInteger ? kTypeInteger : kTypeLong, magnitude);
      return true;
    }
    case kAbsSingle: stack.PushSingle(std::fabs(stack.PopSingle())); return true;
    case kAbsDouble: stack.PushDouble(std::fabs(stack.PopDouble())); return true;
    case kAbsVariant: case kFixVariant: case kIntVariant: {
      ScriptVariant* value = stack.PopVariant();
      if (value) (id == kAbsVariant ? VariantAbs : VariantFix)(*value);
      stack.PushVariant(value);
      return true;
    }
    case kSgn: {
      const int32_t value = stack.PopInteger();
      stack.PushInteger(value < 0 ? -1 : value > 0 ? 1 : 0);
      return true;
    }
    case kFixInteger: case kIntInteger: case kFixLong: case kIntLong: return true;
    case kFixSingle: case kIntSingle:
      stack.PushSingle(NarrowResult(task, std::trunc(static_cast<double>(stack.PopSingle()))));
      return true;
    case kFixDouble: case kIntDouble: stack.PushDouble(std::trunc(stack.PopDouble())); return true;
    case kAtnSingle: case kCosSingle: case kExpSingle: case kLogSingle: case kSinSingle: case kSqrSingle:
    case kTanSingle:
      stack.PushSingle(NarrowResult(task, Apply(id, static_cast<double>(stack.PopSingle()))));
      return true;
    case kAtnDouble: case kCosDouble: case kExpDouble: case kLogDouble: case kSinDouble: case kSqrDouble:
    case kTanDouble: stack.PushDouble(Apply(id, stack.PopDouble())); return true;
    case kStrSingle: case kStrSingleText:
      PushText(task, RealText(static_cast<double>(stack.PopSingle())), id == kStrSingleText);
      return true;
    case kStrDouble: case kStrDoubleText: PushText(task, RealText(stack.PopDouble()), id == kStrDoubleText); return true;
    case kHex: case kHexText: case kOct: case kOctText: {
      const auto value = static_cast<uint32_t>(task.PopAsInteger());
      const bool hex = id == kHex || id == kHexText;
      PushText(task, FormatA(hex ? "%x" : "%o", value), id == kHexText || id == kOctText);
      return true;
    }
    case kVal: stack.PushInteger(LeadingInteger(PopText(task))); return true;
    case kCDbl: task.ConvertTop(3); return true;
    case kCInt: task.ConvertTop(0); return true;
    case kCLng: task.ConvertTop(1); return true;
    case kCSng: task.ConvertTop(2); return true;
    case kCStr: task.ConvertTop(4); return true;
    case kCVar: task.ConvertTop(5); return true;
    case kIsEmpty: case kIsNull: case kIsNumeric: {
      ScriptVariant* value = stack.PopVariant();
      bool answer = false;
      if (value) answer = id == kIsEmpty ? value->IsEmpty() : id == kIsNull ? value->IsNull() : value->IsNumeric();
      ScriptVariant::Release(value);
      stack.PushInteger(answer ? 1 : 0);
      return true;
    }
    case kNull: {
      ScriptVariant* value = ScriptVariant::Create(task);
      if (value) value->Clear();
      stack.PushVariant(value);
      return true;
    }
    case kRnd: stack.PushSingle(static_cast<float>(random_.Next()) / 32767.0f); return true;
    case kRandomizeSeed: random_.Seed(static_cast<uint32_t>(stack.PopLong())); return true;
    case kRandomize: {
      const LocalDateTime now = clock_->Now();
      random_.Seed(static_cast<uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
      return true;
    }
    case kLBound: case kUBound: {
      const auto cell = static_cast<uint32_t>(stack.PopInteger());
      const int32_t dimension = stack.PopInteger();
      stack.PushInteger(task.Variables().Bound(cell, dimension, id == kUBound));
      return true;
    }
    default: return false;
  }
}

bool LanguageLibrary::CallDate(TScriptTask& task, int32_t id) {
  OperandStack& stack = task.Stack();
  switch (id) {
    case kConvDateToDays: {
      const int32_t day = stack.PopInteger();
      const int32_t month = stack.PopInteger();
      const int32_t year = stack.PopInteger();
      const std::optional<int32_t> number = DayNumberOf(day, month, year);
      if (!number) task.RaiseError(kErrorInvalidDate);
      stack.PushInteger(number ? *number - BaseDateOffset() : 0);
      return true;
    }
    case kConvDaysToDate: {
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
      return true;
    }
    case kSetBaseDate: {
      const int32_t day = stack.PopInteger();
      const int32_t month = stack.PopInteger();
      const int32_t year = stack.PopInteger();
      if (const std::optional<int32_t> number = DayNumberOf(day, month, year))
        SetBaseDateOffset(*number - 1);
      else
        task.RaiseError(kErrorInvalidDate);
      return true;
    }
    case kTodaysDate: {
      const LocalDateTime now = clock_->Now();
      const std::optional<int32_t> number = DayNumberOf(now.day, now.month, now.year);
      stack.PushInteger(number ? *number - BaseDateOffset() : 0);
      return true;
    }
    case kTimer: {
      const LocalDateTime now = clock_->Now();
      stack.PushLong(now.hour * 3600 + now.minute * 60 + now.second);
      return true;
    }
    case kMilliTimer:
      stack.PushLong(static_cast<int32_t>(clock_->MillisecondsSinceStart() % (uint64_t{1} << 31)));
      return true;
    case kTimeString: PushText(task, FormatPicture(kTimePicture, clock_->Now()), true); return true;
    case kTimeStringFmt: case kDateStringFmt: PushText(task, FormatPicture(PopText(task), clock_->Now()), true); return true;
    case kDateString: {
      const bool longForm = stack.PopInteger() != 0;
      PushText(task, FormatPicture(longForm ? kLongDatePicture : kShortDatePicture, clock_->Now()), true);
      return true;
    }
    case kDateFormat: {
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
      return true;
    }
    default: return false;
  }
}

}  // namespace ql::script
