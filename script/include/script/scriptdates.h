// The language's calendar: day numbers from 1 January 1950 (day 1) to the
// end of 2050, moved by a base offset shared by every task of the engine,
// and the pictures that format a date and a time as text with English
// names ("d" to "dddd", "M" to "MMMM", "y", "yy", "yyyy", "h", "hh", "H",
// "HH", "m", "mm", "s", "ss", "t", "tt", text in single quotes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/scriptclock.h"
#include "script/scripterrors.h"

namespace ql::script {

struct CalendarDate {
  int32_t day = 0;
  int32_t month = 0;
  int32_t year = 0;
};

bool IsLeapYear(int32_t year);
int32_t DaysInMonth(int32_t month, int32_t year);
// The day number with base offset 0, or nothing for a date outside the
// calendar.
std::optional<int32_t> DayNumberOf(int32_t day, int32_t month, int32_t year);
// The last day number whose date the rule of a leap year every fourth year
// gives right: 31 December 2099.
inline constexpr int32_t kLastDayNumber = 54787;
// The date of a day number with base offset 0; nothing for a negative one
// or one past kLastDayNumber, whose date would come out wrong.
std::optional<CalendarDate> DateOfDayNumber(int64_t number);

// The engine's base offset.
int32_t BaseDateOffset();
void SetBaseDateOffset(int32_t offset);

// The user's formats.
inline constexpr char kShortDatePicture[] = "dd/MM/yyyy";
inline constexpr char kLongDatePicture[] = "dddd, d MMMM yyyy";
inline constexpr char kTimePicture[] = "HH:mm:ss";

// A picture filled from the date and time, cut to 199 bytes.
std::string FormatPicture(std::string_view picture, const LocalDateTime& when);
// The weekday of a calendar date (0 Sunday).
int WeekdayOf(int32_t day, int32_t month, int32_t year);

}  // namespace ql::script
