// The script language's calendar and date pictures on any numbers and any
// picture: the input's first 28 bytes are a day, a month, a year, a day
// number, a base date (as SetBaseDate makes its offset), an hour and a
// minute (32 bits each), the rest the picture. A calendar date's day number
// gives the date back, and a day number's date is a date of the calendar
// that gives the number back (up to the last day number the leap rule
// gives right); DateFormat, ConvDaysToDate and ConvDateToDays take any
// arguments with any base date; a picture fills at most 199 bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "script/builtinlist.h"
#include "script/compiledimage.h"
#include "script/languagelibrary.h"
#include "script/scriptdates.h"
#include "script/scripttask.h"
#include "scriptcompiler/tccompile.h"

namespace {

using namespace ql::script;

constexpr size_t kNumbers = 7;

class Quiet final : public ScriptReporter {
 public:
  void ShowRunTimeError(const std::u16string&, const std::u16string&) override {}
};

// The image of a script with the three Integer globals d%, m% and y%
// (cells 0, 1 and 2), for the built-ins that store into cells.
const std::vector<uint8_t>& ThreeCells() {
  static const std::vector<uint8_t> image = [] {
    compiler::CompileResult result;
    const compiler::DiskIncludeFiles files;
    compiler::CompileScript("d% = 0\nm% = 0\ny% = 0\n", result, "", "", files);
    if (result.errorCount != 0) ql::fuzz::Fail("the cells' script does not compile");
    return result.image;
  }();
  return image;
}

void CheckCalendar(int32_t day, int32_t month, int32_t year, int32_t number) {
  if (const std::optional<int32_t> known = DayNumberOf(day, month, year)) {
    const std::optional<CalendarDate> back = DateOfDayNumber(*known);
    if (!back || back->day != day || back->month != month || back->year != year)
      ql::fuzz::Fail("a date's day number gives another date");
  }
  if (const std::optional<CalendarDate> date = DateOfDayNumber(number)) {
    if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > DaysInMonth(date->month, date->year))
      ql::fuzz::Fail("a day number gives no date of the calendar");
    const std::optional<int32_t> back = DayNumberOf(date->day, date->month, date->year);
    if (back && *back != number) ql::fuzz::Fail("a day number's date gives another number");
  } else if (number >= 0 && number <= kLastDayNumber) {
    ql::fuzz::Fail("a day number of the calendar has no date");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kNumbers * 4 || size > 4096) return 0;
  int32_t numbers[kNumbers];
  std::memcpy(numbers, data, sizeof numbers);
  const auto [day, month, year, number, base, hour, minute] = numbers;
  const std::string picture(reinterpret_cast<const char*>(data) + sizeof numbers, size - sizeof numbers);
  CheckCalendar(day, month, year, number);

  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(ThreeCells());
  Quiet reporter;
  TScriptTask task(std::move(*image), reporter);
  LanguageLibrary library;
  const int32_t savedBase = BaseDateOffset();
  // The offsets SetBaseDate makes: a date of the calendar's day number - 1.
  SetBaseDateOffset(static_cast<int32_t>(static_cast<uint32_t>(base) % 36890u));
  OperandStack& stack = task.Stack();
  // DateFormat (long form, year, month, day), the day popped first.
  stack.PushInteger(number & 1);
  stack.PushInteger(year);
  stack.PushInteger(month);
  stack.PushInteger(day);
  library.Call(task, builtin::kDateFormat);
  ScriptString* formatted = stack.PopString();
  if (TextOf(formatted).size() > 199) ql::fuzz::Fail("a date's text is longer than 199 bytes");
  ScriptString::Release(formatted);
  // ConvDateToDays (year, month, day) and ConvDaysToDate (cells, number).
  stack.PushInteger(year);
  stack.PushInteger(month);
  stack.PushInteger(day);
  library.Call(task, builtin::kConvDateToDays);
  stack.PopInteger();
  stack.PushInteger(2);
  stack.PushInteger(1);
  stack.PushInteger(0);
  stack.PushInteger(number);
  library.Call(task, builtin::kConvDaysToDate);
  if (task.State() != TScriptTask::kRunning) ql::fuzz::Fail("a date built-in ended the task");
  if (stack.Count() != 0) ql::fuzz::Fail("a date built-in left the stack unbalanced");
  SetBaseDateOffset(savedBase);

  LocalDateTime when;
  if (const std::optional<CalendarDate> date = DateOfDayNumber(number)) {
    when.day = date->day;
    when.month = date->month;
    when.year = date->year;
    when.weekday = WeekdayOf(date->day, date->month, date->year);
  }
  when.hour = hour;
  when.minute = minute;
  when.second = hour ^ minute;
  if (FormatPicture(picture, when).size() > 199) ql::fuzz::Fail("a picture fills more than 199 bytes");
  return 0;
}
