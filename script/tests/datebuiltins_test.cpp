/*
 * Runs short scripts that call the date and clock built-ins, then compares the global variables
 * they leave behind; one case calls the C++ date functions directly. Each case goes through the
 * fixture's Run, which checks that the script reached its end. Time comes from a fixed clock that
 * a case sets before it runs its script. Where a script expects refusals, it resumes after errors,
 * copies Err after the call, and sets it back to 0 so that the next reading belongs to the next
 * call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libraryrun.h"
#include "script/scriptdates.h"

namespace ql::script::test {
namespace {

class DateBuiltins : public ::testing::Test {
 protected:
  // The base offset belongs to the whole engine: every case starts and
  // ends with it at 0.
  void SetUp() override { SetBaseDateOffset(0); }
  void TearDown() override { SetBaseDateOffset(0); }

  // Uses EXPECT because a function that returns a value cannot contain a fatal ASSERT. A script
  // that failed to compile therefore comes back without a task, and most cases test for that
  // before they read globals.
  std::unique_ptr<LibraryRun> Run(const std::string& source) {
    std::unique_ptr<LibraryRun> run = RunWithLibrary(source, {}, clock_);
    EXPECT_NE(run->Task(), nullptr) << source << run->Errors();
    if (run->Task() != nullptr) {
      EXPECT_EQ(run->Task()->State(), TScriptTask::kEnded) << source << compiler::test::Narrow(run->Task()->FatalText());
    }
    return run;
  }

  // Shared with the runs, so a case can change the time between two scripts.
  std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>();
};

TEST_F(DateBuiltins, DaysOfDatesAndBack) {
  const auto run = Run(
      "On Error Resume Next\n"
      "a% = ConvDateToDays(1, 1, 1950)\nb% = ConvDateToDays(29, 2, 1952)\nc% = ConvDateToDays(1, 1, 1953)\n"
      "d% = ConvDateToDays(31, 12, 1952)\nz% = ConvDateToDays(31, 12, 2050)\ne% = Err\n"
      "ConvDaysToDate 365, d1%, m1%, y1%\nConvDaysToDate 1096, d2%, m2%, y2%\nConvDaysToDate 0, d3%, m3%, y3%\n"
      "ConvDaysToDate 790, d4%, m4%, y4%\nf% = Err\n"
      "d5% = 9\nm5% = 9\ny5% = 9\nConvDaysToDate -1, d5%, m5%, y5%\ng% = Err\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a%"), "1");
  // Day 1 is 1 January 1950. Two years of 365 days, then 31 and 29 days, make 790 for 29 February
  // 1952.
  EXPECT_EQ(run->Global("b%"), "790");
  EXPECT_EQ(run->Global("c%"), "1097");
  EXPECT_EQ(run->Global("d%"), "1096");
  // The 101 years to the end of 2050 have 36865 ordinary days and 25 leap days, 36890 together.
  EXPECT_EQ(run->Global("z%"), "36890");
  EXPECT_EQ(run->Global("e%"), "0");
  const auto date = [&](const char* d, const char* m, const char* y) {
    return run->Global(d) + "/" + run->Global(m) + "/" + run->Global(y);
  };
  EXPECT_EQ(date("d1%", "m1%", "y1%"), "31/12/1950");
  EXPECT_EQ(date("d2%", "m2%", "y2%"), "31/12/1952");
  // Day 0 is still accepted and gives the day before the base date; refusal starts at -1.
  EXPECT_EQ(date("d3%", "m3%", "y3%"), "31/12/1949");
  EXPECT_EQ(date("d4%", "m4%", "y4%"), "29/2/1952");
  EXPECT_EQ(run->Global("f%"), "0");
  // The script set these three to 9 first, so the zeros show that the refused call itself wrote
  // them.
  EXPECT_EQ(date("d5%", "m5%", "y5%"), "0/0/0");
  EXPECT_EQ(run->Global("g%"), "3019");
}

// Past 2099 the rule of a leap year every fourth year no longer holds (and
// far past it the date came out as no date at all): such a day number is
// refused as a negative one is, also when the base offset takes it there.
TEST_F(DateBuiltins, DayNumbersPastTheLastRightDateAreRefused) {
  const auto run = Run(
      "On Error Resume Next\n"
      "ConvDaysToDate 54787, d1%, m1%, y1%\na% = Err\n"
      "ConvDaysToDate 54788, d2%, m2%, y2%\nb% = Err\nErr = 0\n"
      "ConvDaysToDate 2147483000, d3%, m3%, y3%\nc% = Err\nErr = 0\n"
      "SetBaseDate 1, 1, 2000\nConvDaysToDate 2147483000, d4%, m4%, y4%\nd% = Err\nErr = 0\n"
      "ConvDaysToDate 1, d5%, m5%, y5%\ne% = Err\nSetBaseDate 1, 1, 1950\n");
  ASSERT_NE(run->Task(), nullptr);
  // Day 54787 is the last one accepted: 150 years of 365 days plus 37 leap days end on 31 December
  // 2099.
  EXPECT_EQ(run->Global("d1%") + "/" + run->Global("m1%") + "/" + run->Global("y1%"), "31/12/2099");
  EXPECT_EQ(run->Global("a%"), "0");
  // For "d%" the base date adds 18262 days to 2147483000. The sum, 2147501262, no longer fits a
  // signed 32-bit integer, so this also covers overflow.
  for (const char* error : {"b%", "c%", "d%"}) EXPECT_EQ(run->Global(error), "3019") << error;
  EXPECT_EQ(run->Global("d3%") + "/" + run->Global("m3%") + "/" + run->Global("y3%"), "0/0/0");
  EXPECT_EQ(run->Global("d5%") + "/" + run->Global("m5%") + "/" + run->Global("y5%"), "1/1/2000");
  EXPECT_EQ(run->Global("e%"), "0");
}

// Walks every date from 1950 to 2050 to its number and back. The ASSERTs stop at the first wrong
// day, which keeps one mistake from printing thousands of failures.
TEST_F(DateBuiltins, EveryDayNumberComesBackAsItsDate) {
  for (int32_t year = 1950; year <= 2050; ++year) {
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day = 1; day <= DaysInMonth(month, year); ++day) {
        const std::optional<int32_t> number = DayNumberOf(day, month, year);
        ASSERT_TRUE(number);
        const std::optional<CalendarDate> back = DateOfDayNumber(*number);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->day * 10000 + back->month * 100 + back->year - 1900,
                  day * 10000 + month * 100 + year - 1900) << *number;
      }
    }
  }
}

// Covers days the month does not have, month 13, and the years just outside 1950 to 2050. A
// refused conversion returns 0 as well as setting the error.
TEST_F(DateBuiltins, InvalidDates) {
  const auto run = Run(
      "On Error Resume Next\n"
      "a% = ConvDateToDays(30, 2, 1951)\ne1% = Err\nErr = 0\nb% = ConvDateToDays(29, 2, 1951)\ne2% = Err\nErr = 0\n"
      "c% = ConvDateToDays(29, 2, 2000)\ne3% = Err\nd% = ConvDateToDays(1, 1, 1949)\ne4% = Err\nErr = 0\n"
      "f% = ConvDateToDays(1, 1, 2051)\ne5% = Err\nErr = 0\ng% = ConvDateToDays(1, 13, 2000)\ne6% = Err\nErr = 0\n"
      "SetBaseDate 31, 4, 2000\ne7% = Err\nh% = ConvDateToDays(1, 1, 1950)\n");
  ASSERT_NE(run->Task(), nullptr);
  for (const char* name : {"a%", "b%", "d%", "f%", "g%"}) EXPECT_EQ(run->Global(name), "0") << name;
  for (const char* name : {"e1%", "e2%", "e4%", "e5%", "e6%", "e7%"}) EXPECT_EQ(run->Global(name), "3019") << name;
  // 29 February 2000 is valid, as 2000 is a leap year: 18262 days before that year, then 31 and
  // 29, give 18322.
  EXPECT_EQ(run->Global("c%"), "18322");
  EXPECT_EQ(run->Global("e3%"), "0");
  // A refused base date leaves the offset as it was.
  EXPECT_EQ(run->Global("h%"), "1");
}

// Once 1 January 2000 is day 1, the day before it is 0, which is a valid result: the script has no
// error handling and must still end normally.
TEST_F(DateBuiltins, BaseDateMovesDayOne) {
  const auto run = Run(
      "SetBaseDate 1, 1, 2000\na% = ConvDateToDays(1, 1, 2000)\nb% = ConvDateToDays(31, 12, 1999)\n"
      "ConvDaysToDate 1, d%, m%, y%\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a%"), "1");
  EXPECT_EQ(run->Global("b%"), "0");
  EXPECT_EQ(run->Global("d%") + "/" + run->Global("m%") + "/" + run->Global("y%"), "1/1/2000");
  // The offset is the engine's: a later task sees it.
  const auto later = Run("a% = ConvDateToDays(2, 1, 2000)\n");
  EXPECT_EQ(later->Global("a%"), "2");
}

TEST_F(DateBuiltins, ClockAndPictures) {
  // The fields are year, month, day, weekday counted from Sunday as 0, hour, minute and second; 4
  // is the Thursday expected below.
  clock_->now = {2026, 3, 5, 4, 14, 7, 9};
  // Bit 31 is set on purpose. MilliTimer is expected to drop it and return 5, so its result does
  // not turn negative in a Long.
  clock_->milliseconds = (uint64_t{1} << 31) + 5;
  const auto run = Run(
      "a$ = DateString(0)\nb$ = DateString(1)\nc$ = TimeString\nd$ = TimeStringFmt(\"h:mm:ss tt t\")\n"
      "e$ = DateStringFmt(\"ddd d MMM yy 'day''s' M/y dd.MM.yyyy\")\nf$ = DateFormat(29, 2, 2000, 1)\n"
      "g$ = DateFormat(1, 2, 2001, 0)\nh$ = \"[\" & DateFormat(30, 2, 2001, 0) & \"]\"\nt% = TodaysDate\n"
      "s& = Timer\nm& = MilliTimer\nl% = Len(DateStringFmt(String$(300, \"x\")))\n"
      "k$ = TimeStringFmt(\"hh HH m s\")\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a$"), "05/03/2026");
  EXPECT_EQ(run->Global("b$"), "Thursday, 5 March 2026");
  EXPECT_EQ(run->Global("c$"), "14:07:09");
  EXPECT_EQ(run->Global("d$"), "2:07:09 PM P");
  // Quoted text in a picture is copied as it stands, and a doubled quote inside it gives one
  // quote.
  EXPECT_EQ(run->Global("e$"), "Thu 5 Mar 26 day's 3/26 05.03.2026");
  EXPECT_EQ(run->Global("f$"), "Tuesday, 29 February 2000");
  EXPECT_EQ(run->Global("g$"), "01/02/2001");
  // An impossible date gives empty text and no error; the brackets make the emptiness visible.
  EXPECT_EQ(run->Global("h$"), "[]");
  EXPECT_EQ(run->Global("t%"), std::to_string(*DayNumberOf(5, 3, 2026)));
  EXPECT_EQ(run->Global("s&"), std::to_string(14 * 3600 + 7 * 60 + 9));
  EXPECT_EQ(run->Global("m&"), "5");
  // A picture of 300 literal characters comes out cut to 199.
  EXPECT_EQ(run->Global("l%"), "199");
  EXPECT_EQ(run->Global("k$"), "02 14 7 9");
}

// Hour 0 is the edge for both built-ins: Timer starts again from 0 seconds, while the 12-hour
// picture has to show 12 and not 0.
TEST_F(DateBuiltins, TimerJustAfterMidnight) {
  clock_->now = {2026, 1, 1, 4, 0, 0, 0};
  EXPECT_EQ(Run("s& = Timer\n")->Global("s&"), "0");
  clock_->now.second = 1;
  EXPECT_EQ(Run("s& = Timer\n")->Global("s&"), "1");
  clock_->now = {2026, 1, 1, 4, 0, 0, 0};
  EXPECT_EQ(Run("t$ = TimeStringFmt(\"h:mm tt\")\n")->Global("t$"), "12:00 AM");
}

// The first day after 2050 has no day number. TodaysDate then returns 0 without an error, as Run
// would report a script that stopped early.
TEST_F(DateBuiltins, TodayBeyondTheCalendarIsZero) {
  clock_->now = {2051, 1, 1, 0, 12, 0, 0};
  EXPECT_EQ(Run("t% = TodaysDate\n")->Global("t%"), "0");
}

}  // namespace
}  // namespace ql::script::test
