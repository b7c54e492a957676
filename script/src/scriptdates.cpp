/*
 * Converts between calendar dates and day numbers, works out weekdays and formats a local time by
 * a picture. Day 1 is 1 January 1950, and DayNumberOf and DateOfDayNumber must agree on that start
 * and on the leap days. FormatPicture splits its picture into quoted text, runs of one field
 * letter and other characters, and Field renders each run.
 */
#include "script/scriptdates.h"

#include <atomic>
#include <ctime>

#include "text/format.h"

namespace ql::script {
namespace {

constexpr int32_t kFirstYear = 1950;
constexpr int32_t kLastYear = 2050;
constexpr int32_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr size_t kMostTextBytes = 199;

constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

std::atomic<int32_t> baseOffset{0};

int32_t DaysBefore(int32_t month, int32_t year) {
  return kDaysBefore[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// One field of a picture: the letter repeated count times.
std::string Field(char letter, size_t count, const LocalDateTime& when) {
  const auto number = [count](int value) { return count >= 2 ? FormatA("%02d", value) : FormatA("%d", value); };
  switch (letter) {
    case 'd':
      if (count <= 2) return number(when.day);
      return count == 3 ? std::string(kDayNames[when.weekday % 7], 3) : kDayNames[when.weekday % 7];
    case 'M':
      if (count <= 2) return number(when.month);
      return count == 3 ? std::string(kMonthNames[(when.month - 1) % 12], 3) : kMonthNames[(when.month - 1) % 12];
    case 'y':
      if (count <= 2) return number(when.year % 100);
      return FormatA("%d", when.year);
    case 'h': return number(when.hour % 12 == 0 ? 12 : when.hour % 12);
    case 'H': return number(when.hour);
    case 'm': return number(when.minute);
    case 's': return number(when.second);
    // Only 't' gets here from FormatPicture: one letter gives A or P, more give AM or PM.
    default: {
      const char* marker = when.hour < 12 ? "AM" : "PM";
      return count == 1 ? std::string(marker, 1) : marker;
    }
  }
}

bool IsFieldLetter(char c) {
  return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
}

}  // namespace

bool IsLeapYear(int32_t year) { return year % 400 == 0 || (year % 100 != 0 && year % 4 == 0); }

int32_t DaysInMonth(int32_t month, int32_t year) {
  return month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
}

std::optional<int32_t> DayNumberOf(int32_t day, int32_t month, int32_t year) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
    return std::nullopt;
  // The second term counts the leap days of earlier years: 1 January 1953 is 3 * 365 + 4 / 4 + 0 +
  // 1 = 1097. Dividing by four is enough because 2000 is a leap year and no other century year
  // lies in the range.
  return (year - kFirstYear) * 365 + (year - (kFirstYear - 1)) / 4 + DaysBefore(month, year) + day;
}

std::optional<CalendarDate> DateOfDayNumber(int64_t number) {
  if (number < 0 || number > kLastDayNumber) return std::nullopt;
  int32_t years = static_cast<int32_t>(number / 365);
  int32_t rest = static_cast<int32_t>(number % 365);
  const int32_t leapDays = (years + 1) / 4;
  // Dividing by 365 ignores leap days, so the year can come out one too high. For 1096, years is
  // 3, rest 1 and leapDays 1, so it steps back to 1952 and rest becomes 366, which is 31 December.
  // Day 0 likewise steps back to 31 December 1949.
  const bool steppedBack = leapDays >= rest;
  if (steppedBack)
    --years;
  else
    rest -= leapDays;
  CalendarDate date;
  date.year = years + kFirstYear;
  if (steppedBack) rest += (IsLeapYear(date.year) ? 366 : 365) - leapDays;
  // rest counts from 1, so a month whose preceding days equal it is still too late: 60 in a leap
  // year is 29 February, not March.
  int32_t index = 11;
  while (index > 0 && DaysBefore(index + 1, date.year) >= rest) --index;
  date.month = index + 1;
  date.day = rest - DaysBefore(date.month, date.year);
  return date;
}

int32_t BaseDateOffset() { return baseOffset.load(); }
void SetBaseDateOffset(int32_t offset) { baseOffset.store(offset); }

int WeekdayOf(int32_t day, int32_t month, int32_t year) {
  static constexpr int kShift[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. The result is 0 for Sunday, in step with kDayNames.
  if (month < 3) --year;
  const int weekday = (year + year / 4 - year / 100 + year / 400 + kShift[(month - 1) % 12] + day) % 7;
  return weekday < 0 ? weekday + 7 : weekday;
}

std::string FormatPicture(std::string_view picture, const LocalDateTime& when) {
  std::string text;
  for (size_t i = 0; i < picture.size() && text.size() < kMostTextBytes;) {
    const char c = picture[i];
    if (c == '\'') {
      // Quoted text as it is; two quotes stand for one.
      size_t j = i + 1;
      for (; j < picture.size(); ++j) {
        if (picture[j] != '\'') {
          text.push_back(picture[j]);
        } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
          text.push_back('\'');
          ++j;
        } else {
          break;
        }
      }
      // With no closing quote j is the picture's size, so this ends the loop.
      i = j + 1;
    } else if (IsFieldLetter(c)) {
      size_t j = i;
      while (j < picture.size() && picture[j] == c) ++j;
      text += Field(c, j - i, when);
      i = j;
    } else {
      text.push_back(c);
      ++i;
    }
  }
  // The loop tests the length only between pieces, and one field or quoted run can go past the
  // limit.
  if (text.size() > kMostTextBytes) text.resize(kMostTextBytes);
  return text;
}

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalDateTime when;
  when.year = local.tm_year + 1900;
  when.month = local.tm_mon + 1;
  when.day = local.tm_mday;
  when.weekday = local.tm_wday;
  when.hour = local.tm_hour;
  when.minute = local.tm_min;
  when.second = local.tm_sec;
  return when;
}

uint64_t SystemClock::MillisecondsSinceStart() const {
  timespec since{};
  // This clock also counts the time the system spends suspended.
  clock_gettime(CLOCK_BOOTTIME, &since);
  return static_cast<uint64_t>(since.tv_sec) * 1000u + static_cast<uint64_t>(since.tv_nsec) / 1000000u;
}

}  // namespace ql::script
