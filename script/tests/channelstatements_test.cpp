// Statements on several channels, and the print zones of lines after the
// first: what the scripts wrote is compared whole.
#include <gtest/gtest.h>

#include <string>

#include "printedrun.h"

namespace ql::script::test {
namespace {

class ChannelStatements : public PrintedScriptTest {};

// Two "#" on one line of a channel statement are channel marks, not the
// ends of a date literal.
TEST_F(ChannelStatements, SeveralChannelsOnOneLine) {
  EXPECT_EQ(Printed("Open \"a\" For Output As #1\n"
                    "Open \"b\" For Output As #2\n"
                    "Print #1, \"one\"\n"
                    "Print #2, \"two\"\n"
                    "Close #1, #2\n"
                    "Open \"out\" For Output As #1\n"
                    "Print #1, \"free \"; FreeFile\n"
                    "Open \"a\" For Input As #2\n"
                    "Open \"b\" For Input As #3\n"
                    "Line Input #2, a$\n"
                    "Line Input #3, b$\n"
                    "If Eof(#2) And Eof(#3) Then Print #1, a$; \" \"; b$; \" at the end\"\n"
                    "f% = 2\n"
                    "Close #f%, #3\n"
                    "Print #1, \"free \"; FreeFile\n"
                    "Close #1\n"),
            "free 2\r\none two at the end\r\nfree 2\r\n");
  EXPECT_EQ(Read("a"), "one\r\n");
  EXPECT_EQ(Read("b"), "two\r\n");
}

TEST_F(ChannelStatements, EveryLinesZonesStartAtItsFirstColumn) {
  const std::string zone(13, ' ');
  EXPECT_EQ(Printed("Open \"out\" For Output As #1\n"
                    "Print #1, \"a\", \"b\"\n"
                    "Print #1, \"a\", \"b\"\n"
                    "Print #1, \"a\";\n"
                    "Print #1, \"c\", \"d\"\n"
                    "Print #1, \"abcdefghijklmn\", \"e\",\n"
                    "Print #1, \"f\"\n"
                    "Close #1\n"),
            "a" + zone + "b\r\n" + "a" + zone + "b\r\n" + "ac" + std::string(12, ' ') + "d\r\n" +
                "abcdefghijklmn" + std::string(14, ' ') + "e" + zone + "f\r\n");
}

}  // namespace
}  // namespace ql::script::test
