// HLLAPI keys, screen copy and search on a real host: a termvt session of
// qln4gui.so under the test's X server, over telnet.dll to telnetd on
// 127.0.0.1 running an interactive shell, driven by the test client in
// another process.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/kernelmessages.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "platform/messages.h"
#include "telnetsessiontesting.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::HllapiClientProcess;
using ql::testing::RunUntil;

constexpr char kShellLogin[] = "#!/bin/sh\nPS1='$ ' exec /bin/sh -i\n";

int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t value = 0;
  if (offset + sizeof value <= bytes.size()) memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

struct Reply {
  bool answered = false;
  int32_t code = -1;
  int32_t number = 0;
  std::string data;
};

class HllapiTelnetLiveTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kShellLogin, "HLLAPI on a shell"));
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                 "autoAllocateHLLAPIShortName=1\n[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) + "\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("live.qlc").c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return PromptRow() >= 0; })) << "the shell's prompt";
    ql::SetRemoteMessageTimeout(30000);
    client_ = std::make_unique<HllapiClientProcess>(QL_HLLAPI_CLIENT, [] { ql::testing::RunPending(); });
    ASSERT_TRUE(client_->Ready());
    ASSERT_EQ(client_->Command("walk"), std::string("servers 1"));
  }
  void TearDown() override {
    client_.reset();
    ql::SetRemoteMessageTimeout(500);
    TelnetSessionTest::TearDown();
  }

  // The last row that shows the bare prompt, or -1.
  int32_t PromptRow() const {
    for (int32_t row = 23; row >= 0; --row)
      if (Row(row) == u"$") return row;
    return -1;
  }
  // A request whose data are the bytes given (with their zero byte).
  Reply Call(int function, int32_t value, int32_t options, int32_t length, const std::string& data) {
    HllapiRequest header{};
    header.value = value;
    header.options = options;
    header.length = length;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block += data;
    block += '\0';
    const auto answer = client_->Ask("raw 0 " + std::to_string(function) + " self " + Hex(block));
    Reply reply;
    if (answer.blocks.empty()) return reply;
    const std::string& bytes = answer.blocks[0].bytes;
    reply.answered = true;
    reply.code = Int32At(bytes, 0);
    reply.number = Int32At(bytes, 24);
    if (bytes.size() > 32) reply.data = bytes.substr(28, static_cast<size_t>(reply.number));
    return reply;
  }
  Reply Text(int function, int32_t value, int32_t options, const std::string& text) {
    return Call(function, value, options, static_cast<int32_t>(text.size()), text);
  }

  std::unique_ptr<HllapiClientProcess> client_;
};

TEST_F(HllapiTelnetLiveTest, TypesReadsAndFindsOnAShell) {
  const int32_t prompt = PromptRow();
  // termvt hands the kernel no key-mnemonic table: Enter goes as its
  // character.
  const Reply sent = Text(3, 0, 0, "echo hi\r");
  ASSERT_TRUE(sent.answered);
  EXPECT_EQ(sent.code, 0);
  ASSERT_TRUE(RunUntil([&] { return Row(prompt + 1) == u"hi"; })) << "the host's echo";
  EXPECT_EQ(Text(4, 0, 0, "").code, 0) << "the keyboard is ready";

  const Reply screen = Call(5, 0, 0, 0, "");
  EXPECT_EQ(screen.code, 0);
  ASSERT_GE(screen.data.size(), static_cast<size_t>(80 * (prompt + 2)));
  EXPECT_EQ(screen.data.substr(static_cast<size_t>(80 * prompt), 9), "$ echo hi");
  EXPECT_EQ(screen.data.substr(static_cast<size_t>(80 * (prompt + 1)), 3), "hi ");

  // From the top the command's own "hi" comes first; backwards, the
  // output's; from the next row on, the output's.
  const int32_t inCommand = 80 * prompt + 8;
  const int32_t inOutput = 80 * (prompt + 1) + 1;
  Reply found = Text(6, 0, 0, "hi");
  EXPECT_EQ(found.code, 0);
  EXPECT_EQ(found.number, inCommand);
  found = Text(6, 0, 1, "hi");
  EXPECT_EQ(found.code, 0);
  EXPECT_EQ(found.number, inOutput);
  found = Text(6, inCommand + 1, 2, "hi");
  EXPECT_EQ(found.code, 0);
  EXPECT_EQ(found.number, inOutput);
  found = Text(6, 0, 0, "absent");
  EXPECT_EQ(found.code, 24);
  EXPECT_EQ(found.number, 0);

  // The cursor: set, then asked.
  EXPECT_EQ(Text(40, inOutput, 0, "").code, 0);
  const Reply cursor = Text(7, 0, 0, "");
  EXPECT_EQ(cursor.code, 0);
  EXPECT_EQ(cursor.number, inOutput);
}

}  // namespace
}  // namespace ql::gui::test
