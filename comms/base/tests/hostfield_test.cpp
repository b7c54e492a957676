// A host field's text read as a person types it: a host, a host and a port,
// a bracketed IPv6 address with or without a port, and the texts that are
// neither, each with a reason.
#include <gtest/gtest.h>

#include "commsbase/hostfield.h"
#include "text/utf16.h"

namespace ql::comms::test {
namespace {

struct HostFieldCase {
  const char* name;
  const char16_t* text;
  const char16_t* host;
  int32_t port;
  const char16_t* error;  // a part of the reason; empty when there is none
};

const HostFieldCase kCases[] = {
    {"BareName", u"mainframe", u"mainframe", 0, u""},
    {"BareAddress", u"127.0.0.1", u"127.0.0.1", 0, u""},
    {"NameAndPort", u"127.0.0.1:31023", u"127.0.0.1", 31023, u""},
    {"NameBlankPort", u"127.0.0.1 31023", u"127.0.0.1", 31023, u""},
    {"BlanksAround", u"  host.example   2323 ", u"host.example", 2323, u""},
    {"BareV6", u"::1", u"::1", 0, u""},
    {"BareV6Long", u"fe80::1:2:3", u"fe80::1:2:3", 0, u""},
    {"BracketedV6", u"[::1]", u"::1", 0, u""},
    {"BracketedV6AndPort", u"[::1]:2323", u"::1", 2323, u""},
    {"HighestPort", u"h:65535", u"h", 65535, u""},
    {"Empty", u"", u"", 0, u""},
    {"PortTooHigh", u"h:65536", u"h", 0, u"is not a number from 1 to 65535"},
    {"PortZero", u"h:0", u"h", 0, u"is not a number from 1 to 65535"},
    {"PortNotANumber", u"h:telnet", u"h", 0, u"\"telnet\" of \"h:telnet\""},
    {"PortMissing", u"h:", u"h", 0, u"is not a number"},
    {"TwoWords", u"h x", u"h", 0, u"\"x\" of \"h x\""},
    {"NoHost", u":23", u"", 23, u"names no host"},
    {"NoClosingBracket", u"[::1:23", u"", 0, u"has no closing \"]\""},
    {"MoreAfterBracket", u"[::1]x", u"", 0, u"more after its \"]\""},
    {"EmptyBrackets", u"[]", u"", 0, u"names no host"},
};

class HostFieldTest : public ::testing::TestWithParam<HostFieldCase> {};

TEST_P(HostFieldTest, ReadsTheHostAndThePort) {
  const HostFieldCase& c = GetParam();
  const HostField field = ParseHostField(c.text);
  EXPECT_EQ(Utf16ToUtf8(field.host), Utf16ToUtf8(c.host));
  EXPECT_EQ(field.port, c.port);
  const std::u16string error(c.error);
  if (error.empty()) {
    EXPECT_TRUE(field.error.empty()) << Utf16ToUtf8(field.error);
  } else {
    EXPECT_NE(field.error.find(error), std::u16string::npos) << Utf16ToUtf8(field.error);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostFieldTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::comms::test
