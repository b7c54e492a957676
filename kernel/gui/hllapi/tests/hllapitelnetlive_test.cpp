// HLLAPI keys, screen copy and search on a real host: a termvt session of
// qln4gui.so under the test's X server, over telnet.dll to telnetd on
// 127.0.0.1 running an interactive shell, driven by the test client in
// another process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "hllapilivetesting.h"
#include "platform/messages.h"
#include "telnetsessiontesting.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

constexpr char kShellLogin[] = "#!/bin/sh\nPS1='$ ' exec /bin/sh -i\n";

using Reply = HllapiReply;

// A termvt session of the shell in a window with the title, connecting at
// once or when asked, and the test client beside it.
class HllapiShellTest : public HllapiLive<TelnetSessionTest> {
 protected:
  void StartShellSession(const char* title, bool autoConnect) {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kShellLogin, title));
    const std::string connect = autoConnect ? "1" : "0";
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=" + connect +
                                     "\nautoAllocateHLLAPIShortName=1\n[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) + "\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("live.qlc").c_str()), 0);
  }

  // The last row that shows the bare prompt, or -1.
  int32_t PromptRow() const {
    for (int32_t row = 23; row >= 0; --row)
      if (Row(row) == u"$") return row;
    return -1;
  }
};

class HllapiTelnetLiveTest : public HllapiShellTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartShellSession("HLLAPI on a shell", true));
    ASSERT_TRUE(RunUntil([&] { return PromptRow() >= 0; })) << "the shell's prompt";
    StartClient();
  }

  // A request whose data are the bytes given (with their zero byte).
  Reply Call(int function, int32_t value, int32_t options, int32_t length, const std::string& data) {
    return SendBlock(function, RequestHeader(value, options, length) + data + '\0');
  }
  Reply Text(int function, int32_t value, int32_t options, const std::string& text) {
    return Call(function, value, options, static_cast<int32_t>(text.size()), text);
  }
};

TEST_F(HllapiTelnetLiveTest, TypesReadsAndFindsOnAShell) {
  const int32_t prompt = PromptRow();
  // termvt hands the kernel no key-mnemonic table: Enter goes as its
  // character.
  const Reply sent = Text(3, 0, 0, "echo hi\r");
  ASSERT_TRUE(sent.answered);
  EXPECT_EQ(sent.code, 0);
  // The output and the next prompt, which moves the cursor: the cursor
  // set below must not race it.
  ASSERT_TRUE(RunUntil([&] { return Row(prompt + 1) == u"hi" && Row(prompt + 2) == u"$"; }))
      << "the host's echo and the next prompt";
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

// The same shell, the session not connected at first: the client drives
// the connection through JSON requests and hears of it through events.
class HllapiRpcTelnetLiveTest : public HllapiShellTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartShellSession("JSON requests on a shell", false));
    ASSERT_NO_FATAL_FAILURE(StartClient());
    ASSERT_EQ(client_->Ask("message 0 " + std::to_string(kHllapiConnect) + " " + std::to_string(static_cast<int>('A')) +
                           " self")
                  .result,
              kHllapiConnected);
  }

  // The reply's JSON text; its code in `code`.
  std::string Rpc(const std::string& json, int32_t* code = nullptr) {
    const Reply reply = SendRequest(1000, 0, 0, 0, static_cast<int32_t>(json.size()), json);
    if (!reply.answered) return "no reply";
    if (code) *code = reply.code;
    return reply.data;
  }
  static std::string Request(int function, const std::string& members = "") {
    return "{\"class\":\"c\",\"function\":" + std::to_string(function) + ",\"cbhandle\":1" +
           (members.empty() ? "" : "," + members) + "}";
  }
  static std::string Result(int function, const std::string& result) {
    return "{\"class\":\"c\",\"function\":" + std::to_string(function) + ",\"cbhandle\":1,\"result\":{" + result + "}}";
  }
  // Collects the event messages that reached the client's window until
  // `done` holds for them.
  bool WaitForEvents(std::vector<std::string>& events, const std::function<bool()>& done) {
    return RunUntil([&] {
      const auto arrived = client_->Ask("arrived");
      for (const auto& block : arrived.blocks) {
        const std::string& bytes = block.bytes;
        EXPECT_EQ(Int32At(bytes, 0), kHllapiEventMarker);
        EXPECT_EQ(Int32At(bytes, 8), kHllapiEventMarker);
        events.push_back(bytes.substr(28, static_cast<size_t>(Int32At(bytes, 24))));
      }
      return done();
    });
  }
};

TEST_F(HllapiRpcTelnetLiveTest, ConnectTypeReadAndDisconnectWithEvents) {
  const std::string window = client_->Command("window").value_or("");
  ASSERT_EQ(window.rfind("window ", 0), 0u);
  char hex[32];
  snprintf(hex, sizeof hex, "0x%llx", std::stoull(window.substr(7)));
  const std::string registration = "\"reply_window\":\"" + std::string(hex) +
                                   "\",\"event_cb\":\"0x1F\",\"event_notifier\":\"2\",\"object\":\"Ab\"";
  const std::string first = Rpc(Request(23, registration));
  const std::string head = "{\"class\":\"c\",\"function\":23,\"cbhandle\":1,\"result\":{\"event_handle\":";
  EXPECT_EQ(first.rfind(head, 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 14), ",\"retcode\":0}}") << first;
  EXPECT_EQ(Rpc(Request(23, registration)), Result(23, "\"retcode\":0")) << "one registration";
  // A window of another process (the server's own) is refused.
  int32_t code = 0;
  char own[32];
  snprintf(own, sizeof own, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle_)));
  EXPECT_EQ(Rpc(Request(25, "\"reply_window\":\"" + std::string(own) +
                                "\",\"event_cb\":\"1\",\"event_notifier\":\"1\",\"object\":\"1\""),
                &code),
            "");
  EXPECT_EQ(code, 2);
  EXPECT_EQ(Rpc(Request(26)), Result(26, "\"retcode\":0")) << "nothing registered";

  EXPECT_EQ(Rpc(Request(5)), Result(5, "\"CommState\":0,\"retcode\":0"));
  EXPECT_EQ(Rpc(Request(1)), Result(1, "\"retcode\":0"));
  std::vector<std::string> events;
  const std::string connected =
      "{\"type\":\"event\",\"event_id\":4,\"event_notifier\":\"2\",\"event_cb\":\"1f\",\"object\":\"ab\","
      "\"e\":{\"connected\":true}}";
  ASSERT_TRUE(WaitForEvents(events, [&] { return PromptRow() >= 0 && !events.empty(); }))
      << events.size() << " events; prompt row " << PromptRow() << "; " << Rpc(Request(5));
  EXPECT_EQ(std::count(events.begin(), events.end(), connected), 1) << events.size();
  const std::string state = Rpc(Request(5));
  EXPECT_NE(state, Result(5, "\"CommState\":0,\"retcode\":0")) << state;
  EXPECT_NE(state.find("\"retcode\":0}"), std::string::npos) << state;

  const int32_t prompt = PromptRow();
  // termvt names its Enter key "Return".
  const std::string typed = Rpc(Request(8, "\"text\":\"echo\\u0020rpc{Return}\""));
  EXPECT_EQ(typed.rfind("{\"class\":\"c\",\"function\":8,\"cbhandle\":1,\"result\":{\"macroActive\":", 0), 0u) << typed;
  ASSERT_TRUE(RunUntil([&] { return Row(prompt + 1) == u"rpc"; })) << "the host's echo";
  EXPECT_EQ(Rpc(Request(10, "\"pos\":" + std::to_string((prompt + 1) * 80 + 1) + ",\"length\":3,\"plane\":1")),
            Result(10, "\"Rows\":24,\"Cols\":80,\"Screen\":[114,112,99],\"retcode\":0"));

  events.clear();
  EXPECT_EQ(Rpc(Request(2)), Result(2, "\"retcode\":0"));
  const std::string disconnected =
      "{\"type\":\"event\",\"event_id\":4,\"event_notifier\":\"2\",\"event_cb\":\"1f\",\"object\":\"ab\","
      "\"e\":{\"connected\":false}}";
  ASSERT_TRUE(WaitForEvents(events, [&] { return std::count(events.begin(), events.end(), disconnected) > 0; }));
  EXPECT_EQ(Rpc(Request(24)), Result(24, "\"retcode\":0"));
}

TEST_F(HllapiRpcTelnetLiveTest, SecretsAreNeverRead) {
  const std::string secret = "Sesame-4711";
  const std::u16string wide(secret.begin(), secret.end());
  for (const char16_t* name : {u"Password", u"comms.Password", u"comms.SSHPassword", u"Description"})
    ASSERT_EQ(Kernel().PropSetValueW(session_, name, 2, wide.c_str()), 0) << Utf16ToUtf8(name);
  for (const char* name : {"Password", "kernel.Password", "comms.Password", "comms.SSHPassword", "SSHPassword"}) {
    const std::string reply = Rpc(Request(3, "\"property\":\"" + std::string(name) + "\""));
    EXPECT_EQ(reply, Result(3, "\"retcode\":540")) << name;
    EXPECT_EQ(reply.find(secret), std::string::npos);
  }
  EXPECT_EQ(Rpc(Request(3, "\"property\":\"Description\"")),
            Result(3, "\"property\":\"Description\",\"value\":\"" + secret + "\",\"retcode\":0"));
  // A name nobody knows: the kernel's own answer (here no file-transfer
  // module is bound to ask).
  uint64_t size = 0;
  const int64_t unknown = Kernel().PropGetValueW(session_, u"NoSuchSetting", 1, nullptr, &size);
  EXPECT_NE(unknown, 0);
  EXPECT_EQ(Rpc(Request(3, "\"property\":\"NoSuchSetting\"")),
            Result(3, "\"retcode\":" + std::to_string(unknown)));
  int32_t code = 0;
  EXPECT_EQ(Rpc(Request(3), &code), "");
  EXPECT_EQ(code, 9) << "no property named";
}

}  // namespace
}  // namespace ql::gui::test
