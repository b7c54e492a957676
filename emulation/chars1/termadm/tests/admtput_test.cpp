// Screens drawn as programs on a host draw them with the system's terminfo
// entry "adm11". That entry describes another command set for most
// capabilities (cursor keys, home, clear and the attributes differ); its
// cup, el and ed agree with the terminal and are driven from it.
#include <gtest/gtest.h>

#include <string>

#include "admharness.h"
#include "testing/tput.h"

namespace ql::termadm::test {
namespace {

using ql::testing::Tput;

template <typename... Arguments>
std::string Entry(const char* capability, Arguments... arguments) {
  return Tput("adm11", capability, arguments...);
}

std::string FullRows(int count) {
  std::string rows;
  for (int row = 0; row < count; ++row) rows += Entry("cup", row, 0) + std::string(80, static_cast<char>('a' + row));
  return rows;
}

TEST(AdmTput, CupPlacesTextAnywhereOnThePage) {
  AdmHarness adm;
  adm.Feed(Entry("cup", 10, 20) + "PLACED" + Entry("cup", 0, 0) + "home" + Entry("cup", 23, 75) + "end");
  EXPECT_EQ(adm.Line(10), std::string(20, ' ') + "PLACED");
  EXPECT_EQ(adm.Line(0), "home");
  EXPECT_EQ(adm.Line(23), std::string(75, ' ') + "end");
  EXPECT_EQ(adm.Cursor(), std::make_pair(23, 78));
}

TEST(AdmTput, ElErasesToTheEndOfTheRowOnly) {
  AdmHarness adm;
  adm.Feed(FullRows(3) + Entry("cup", 1, 30) + Entry("el"));
  EXPECT_EQ(adm.Line(0), std::string(80, 'a'));
  EXPECT_EQ(adm.Line(1), std::string(30, 'b'));
  EXPECT_EQ(adm.Line(2), std::string(80, 'c'));
  EXPECT_EQ(adm.Cursor(), std::make_pair(1, 30));
}

TEST(AdmTput, EdErasesToTheEndOfThePage) {
  AdmHarness adm;
  adm.Feed(FullRows(4) + Entry("cup", 2, 10) + Entry("ed"));
  EXPECT_EQ(adm.Line(1), std::string(80, 'b'));
  EXPECT_EQ(adm.Line(2), std::string(10, 'c'));
  EXPECT_EQ(adm.Line(3), "");
  EXPECT_EQ(adm.Cursor(), std::make_pair(2, 10));
  // The status line below the page stays.
  EXPECT_EQ(adm.StatusLine(), std::string(66, ' ') + "TERMADM R-mode");
}

TEST(AdmTput, EraseUnderProtectModeKeepsTheFields) {
  AdmHarness adm;
  adm.Feed(Entry("cup", 0, 0) + "ab\x1b)CD\x1b(ef" + Entry("cup", 1, 0) + "row1" + "\x1b&" + Entry("cup", 0, 0) +
           Entry("ed"));
  EXPECT_EQ(adm.Line(0), "  CD");
  EXPECT_EQ(adm.Line(1), "");
}

}  // namespace
}  // namespace ql::termadm::test
