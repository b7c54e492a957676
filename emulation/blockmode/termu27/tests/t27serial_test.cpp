// termu27 on a poll/select line: qln4core.so with serial.so on a pty and
// termu27.so, the test's host on the pty's master. The comms module's name
// ("Serial") puts the module in Poll-Select mode by itself; the host
// selects the terminal, sends a block that draws a form, polls it, gets
// its transmission framed, again after NAK, and ends it with ACK; once the
// polls stop the poll indicator goes back to "_" with no call of the test
// (the kernel's periodic notification reaches the module).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "t27kernelsession.h"
#include "testing/ptypair.h"
#include "text/utf16.h"

namespace ql::t27::test {
namespace {

std::string Block(const std::string& text) {
  const std::string body = "00\x02" + text + "\x03";
  uint8_t check = 0;
  for (char c : body) check ^= static_cast<uint8_t>(c);
  return "\x01" + body + std::string(1, static_cast<char>(check));
}

class T27Serial : public T27KernelSession {
 protected:
  bool Connect(const std::string& line) {
    return T27KernelSession::Connect("serial.dll", "serial=Serial",
                                     "[Serial]\r\nComPort=" + line + "\r\nBaudrate=9\r\n");
  }
  // Sends the bytes and waits until the terminal's answer holds `answer`;
  // the kernel's loop runs meanwhile.
  bool Exchange(const std::string& bytes, const std::string& answer) {
    received.clear();
    if (!pty.Send(bytes)) return false;
    return kernel::test::PumpUntil([&] {
      pty.ReceiveNow(received);
      return received.find(answer) != std::string::npos;
    });
  }

  ql::testing::PtyPair pty;
  std::string received;
};

TEST_F(T27Serial, AFormOverAPollSelectLine) {
  ASSERT_TRUE(pty.Opened());
  ASSERT_TRUE(Connect(pty.SlavePath()));
  ASSERT_TRUE(kernel::test::PumpUntil([&] {
    int32_t state = -1;
    api.CustomMessage(session, kKernelMsgCommsState, 0, reinterpret_cast<uint64_t>(&state));
    return state == 1;
  }));

  EXPECT_TRUE(Exchange("\x04" "00p\x05", "\x04")) << "a poll with nothing to send";
  EXPECT_TRUE(Exchange("\x04" "00q\x05", "\x06")) << "the selection acknowledged";
  EXPECT_TRUE(Exchange(Block("\x1b\"%\"NAME:\x1f          \x1e"), "\x06")) << "the block acknowledged";
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(2) == "     NAME:\u25BA          \u25C4"; })) << Line(2);

  const std::string framed = Block("R1.2.0100*T1RP1000");
  EXPECT_TRUE(Exchange("\x04" "00q\x05", "\x06"));
  EXPECT_TRUE(Exchange(Block("\x1b V"), "\x06"));
  EXPECT_TRUE(Exchange("\x04" "00p\x05", framed)) << "the transmission at the poll";
  EXPECT_TRUE(Exchange("\x15\x04" "00p\x05", framed)) << "again after NAK";
  EXPECT_TRUE(Exchange("\x06", "\x04")) << "ACK ends it";
  EXPECT_TRUE(Exchange("\x04" "00p\x05", "\x04")) << "nothing more to send";

  // The poll was shown; the kernel's periodic notification ends it.
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return Line(26).size() > 55 && Line(26)[55] == '_'; })) << Line(26);
}

}  // namespace
}  // namespace ql::t27::test
