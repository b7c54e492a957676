// Hostile input: length fields that break the framing end the connection
// with a protocol error; requests too short for their fields are refused
// and the session goes on.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "nsvttesting.h"
#include "testing/scriptedhost.h"

namespace ql::nsvt::test {
namespace {

using nsvttest::VtMessage;
using nsvttest::Words;
using testing::EscapeBytes;

class MalformedTest : public nsvttest::NsVtTest {};

// Builds the 8 bytes that open a message. The length is passed in, not counted, because the
// expected answers go on after it: a length of 8 is a complete message, while 12 needs two more
// words.
std::string Header(uint16_t length, uint8_t type, uint8_t code, uint16_t reference) {
  return Words({length}) + std::string{2, static_cast<char>(type), 0, static_cast<char>(code)} + Words({reference});
}

TEST_F(MalformedTest, LengthFieldsThatBreakTheStreamTable) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Several cases send fewer bytes than the length announces, such as 3000 for 65535, so the error
  // has to come from the length field alone. The last puts a valid 8-byte logon request ahead of
  // the broken length.
  const Case cases[] = {
      {"length 0", Words({0}) + std::string(12, 'z')},
      {"length 2", Words({2}) + std::string(12, 'z')},
      {"length 7", Words({7}) + std::string(12, 'z')},
      {"length 2500", Words({2500}) + std::string(12, 'z')},
      {"length 65535", Words({65535}) + std::string(3000, 'z')},
      {"behind a whole message", VtMessage(0, 3, 0x99) + Words({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kernel_.shownMessages.clear();
    // Each case needs a fresh connection, because the broken length ends the one before.
    Negotiate();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(host_->Send(c.bytes));
    ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
    EXPECT_EQ(ShownErrors(), "NSVT Protocol Error: VT Packet Too Large.\n");
    ASSERT_TRUE(PumpUntil([&] { return host_->ClientClosed(); }));
    EXPECT_EQ(EscapeBytes(host_->Pending()),
              EscapeBytes(std::string(c.name) == "behind a whole message" ? Header(8, 1, 3, 0x99) : ""))
        << "what came before the broken length is answered";
  }
}

TEST_F(MalformedTest, RequestsTooShortForTheirFieldsTable) {
  struct Case {
    const char* name;
    std::string request;
    // Empty: dropped.
    std::string answer;
  };
  // The message is 45 bytes long. A text of 3 at offset 44 starts inside and runs past the end,
  // while one at 400 starts beyond it, so the two cover both halves of the handler's check.
  std::string outside = nsvttest::ApplicationMonitorRequest(0x12);
  outside.replace(38, 4, Words({44, 3}));
  std::string beyond = nsvttest::ApplicationMonitorRequest(0x13);
  beyond.replace(38, 4, Words({400, 3}));
  const uint16_t failed[] = {0x4000, 0x0800};
  const std::string refused = Words({failed[0], failed[1]});
  // Each answer repeats the request's code and reference and has its type plus one, which shows
  // which request was refused. The last entry is itself a reply, so nothing may come back.
  const Case cases[] = {
      {"a read request of 11 bytes", VtMessage(2, 0, 0x10, Words({0}) + "r"), Header(12, 3, 0, 0x10) + refused},
      {"an application-monitor request of 30 bytes", VtMessage(0, 1, 0x11, std::string(22, '\0')),
       Header(12, 1, 1, 0x11) + refused},
      {"a line-delete text reaching past the message", outside, Header(12, 1, 1, 0x12) + refused},
      {"a line-delete text far outside the message", beyond, Header(12, 1, 1, 0x13) + refused},
      {"a termination without its reason", VtMessage(0, 2, 0x14), Header(12, 1, 2, 0x14) + refused},
      {"a write without its count", VtMessage(2, 1, 0x15, std::string(9, '\0')), Header(12, 3, 1, 0x15) + refused},
      {"a set break without its state", VtMessage(4, 0, 0x16, std::string{1}), Header(12, 5, 0, 0x16) + refused},
      {"a driver request without the byte of its option", VtMessage(4, 1, 0x17, Words({0x0080, 0})),
       Header(12, 5, 1, 0x17) + refused},
      {"an MPE control request of 11 bytes", VtMessage(8, 0, 0x18, Words({0x1000}) + "t"),
       Header(12, 9, 0, 0x18) + refused},
      {"a terminal-monitor reply of 10 bytes", VtMessage(1, 0, 0x19, Words({0x4000})), ""},
  };
  // One connection serves all the cases, so each also shows that the refusal before it left the
  // session usable.
  Negotiate();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(host_->Send(c.request));
    if (c.answer.empty()) {
      ExpectNothingSent();
    } else {
      EXPECT_EQ(EscapeBytes(NextMessage()), EscapeBytes(c.answer));
    }
  }
  EXPECT_EQ(ShownErrors(), "");
  EXPECT_EQ(ConnectState(), 1);
  // The session still works.
  AwaitRead(0x20, 80);
  // All three typed bytes are taken, but the carriage return only completes the read: the reply
  // carries the two letters.
  EXPECT_EQ(Type("ok\r"), 3u);
  EXPECT_EQ(NextMessage(), nsvttest::ReadReply(0x20, "ok"));
}

}  // namespace
}  // namespace ql::nsvt::test
