// JSON requests (function 1000) to a qln4gui.so session of the fake
// emulation, sent by the test client in another process that connected
// with its window: request texts and the exact reply texts or codes.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/fieldattr.h"
#include "api/kernelmessages.h"
#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"
#include "hllapifakesessiontesting.h"
#include "platform/messages.h"
#include "testing/fakemodule.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using Reply = HllapiReply;

class HllapiRpcLiveTest : public HllapiFakeSessionTest {
 protected:
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\nautoAllocateHLLAPIShortName=1\n";
  }

  int64_t ConnectWithWindow() {
    return client_->Ask("message 0 " + std::to_string(kHllapiConnect) + " " + std::to_string(static_cast<int>('A')) +
                        " self")
        .result;
  }
  // The request text (no blanks) as function 1000; the reply's data are
  // its JSON text.
  Reply Rpc(const std::string& json) { return RpcSized(json, static_cast<int32_t>(json.size())); }
  Reply RpcSized(const std::string& json, int32_t length) {
    const Reply reply = SendRequest(1000, 0, 0, 0, length, json);
    if (!reply.answered) return reply;
    EXPECT_EQ(reply.blocks, 1u);
    if (reply.block.size() > 32) {
      EXPECT_EQ(reply.block[28 + static_cast<size_t>(reply.number)], '\0') << "the text's zero byte";
    }
    return reply;
  }
  // The integers of the reply's result array `name`.
  static std::vector<int64_t> Integers(const std::string& json, const char* name) {
    std::vector<int64_t> values;
    JsonRef root = JsonParse(json);
    JsonRef array = root.At("result").At(name);
    for (const JsonRef& element : array->Children()) values.push_back(element->AsInt());
    return values;
  }
  static std::string Request(int function, const std::string& members = "") {
    return "{\"class\":\"x\",\"function\":" + std::to_string(function) + ",\"cbhandle\":\"7\"" +
           (members.empty() ? "" : "," + members) + "}";
  }
  static std::string Expected(int function, const std::string& result) {
    return "{\"class\":\"x\",\"function\":" + std::to_string(function) + ",\"cbhandle\":\"7\",\"result\":{" + result +
           "}}";
  }

  // The members of the reply's "FieldList" objects, one text a field.
  static std::vector<std::string> Fields(const std::string& json) {
    std::vector<std::string> fields;
    JsonRef root = JsonParse(json);
    JsonRef list = root.At("result").At("FieldList");
    for (const JsonRef& field : list->Children()) {
      JsonRef copy = field;
      fields.push_back(JsonValue::WriteCompact(copy, 256));
    }
    return fields;
  }

  int32_t Rows() const { return cells_ / 80; }
};

TEST_F(HllapiRpcLiveTest, WithoutTheClientsWindowNothingIsCarriedOut) {
  const Reply reply = Rpc(Request(4));
  ASSERT_TRUE(reply.answered);
  EXPECT_EQ(reply.code, 2);
  EXPECT_TRUE(reply.data.empty());
}

TEST_F(HllapiRpcLiveTest, RequestsAndTheirExactReplies) {
  ASSERT_EQ(ConnectWithWindow(), kHllapiConnected);
  const std::string cells = std::to_string(Rows() * 80);
  const std::string size = "\"Rows\":" + std::to_string(Rows()) + ",\"Cols\":80";
  struct Case {
    std::string request;
    int32_t code;
    std::string reply;  // empty: no JSON
  };
  const std::vector<Case> cases = {
      {Request(4), 0, Expected(4, size + ",\"Size\":" + cells + ",\"retcode\":0")},
      {"{\"class\":[1,2],\"function\":4,\"cbhandle\":{\"a\":1}}", 0,
       "{\"class\":[1,2],\"function\":4,\"cbhandle\":{\"a\":1},\"result\":{" + size + ",\"Size\":" + cells +
           ",\"retcode\":0}}"},
      {Request(13), 11, ""},
      {Request(17), 11, ""},
      {"{\"class\":\"x\",\"cbhandle\":\"7\"}", 2, ""},
      {"{\"class\":\"x\",\"function\":4}", 2, ""},
      {"not-json", 2, ""},
      {"[1,2]", 2, ""},
      // Cursor positions: the last cell of the first row, outside the
      // screen, by row and column.
      {Request(7, "\"pos\":80"), 0, Expected(7, "\"retcode\":0")},
      {Request(6), 0, Expected(6, "\"Pos\":80,\"Row\":1,\"Col\":80,\"retcode\":0")},
      {Request(7, "\"pos\":0"), 7, ""},
      {Request(7, "\"pos\":" + std::to_string(Rows() * 80 + 1)), 7, ""},
      {Request(7, "\"pos\":-3"), 7, ""},
      {Request(7, "\"pos\":0,\"row\":0,\"col\":5"), 7, ""},
      {Request(7, "\"row\":2,\"col\":81"), 7, ""},
      {Request(7, "\"row\":2,\"col\":\"3\""), 0, Expected(7, "\"retcode\":0")},
      {Request(6), 0, Expected(6, "\"Pos\":83,\"Row\":2,\"Col\":3,\"retcode\":0")},
      {Request(7, "\"pos\":1"), 0, Expected(7, "\"retcode\":0")},
      {Request(6), 0, Expected(6, "\"Pos\":1,\"Row\":1,\"Col\":1,\"retcode\":0")},
      // Reads: a missing plane, a position beyond the screen, cells that
      // name none.
      {Request(10, "\"pos\":1,\"length\":0"), 9, ""},
      {Request(10, "\"pos\":" + std::to_string(Rows() * 80 + 1) + ",\"length\":0,\"plane\":1"), 9, ""},
      {Request(10, "\"pos\":2,\"length\":3,\"plane\":1"), 0, Expected(10, size + ",\"Screen\":[-23,66,32],\"retcode\":0")},
      {Request(11, "\"startPos\":5,\"endPos\":83,\"plane\":1"), 2, ""},
      {Request(11, "\"startPos\":0,\"endPos\":83,\"plane\":1"), 7, ""},
      {Request(11, "\"startPos\":81,\"endPos\":" + std::to_string(Rows() * 80 + 1) + ",\"plane\":1"), 7, ""},
      {Request(11, "\"startPos\":81,\"endPos\":163,\"plane\":1"), 0,
       Expected(11, size + ",\"ScreenRect\":[114,111,119,114,111,119],\"retcode\":0")},
      {Request(11, "\"startPos\":163,\"endPos\":82,\"plane\":1"), 0,
       Expected(11, size + ",\"ScreenRect\":[111],\"retcode\":0")},
      // Searches from the top, backwards, from a cell, absent, empty.
      {Request(9, "\"pos\":0,\"direction\":0,\"text\":\"ow\""), 0, Expected(9, "\"pos\":82,\"retcode\":0")},
      {Request(9, "\"pos\":0,\"direction\":1,\"text\":\"ow\""), 0, Expected(9, "\"pos\":162,\"retcode\":0")},
      {Request(9, "\"pos\":83,\"direction\":0,\"text\":\"ow\""), 0, Expected(9, "\"pos\":162,\"retcode\":0")},
      {Request(9, "\"pos\":0,\"direction\":0,\"text\":\"absent\""), 0, Expected(9, "\"pos\":0,\"retcode\":0")},
      {Request(9, "\"pos\":0,\"direction\":0,\"text\":\"\""), 0, Expected(9, "\"pos\":0,\"retcode\":0")},
      {Request(9, "\"pos\":0,\"text\":\"ow\""), 9, ""},
      // Writes: the fake emulation refuses a client's cells; an empty text
      // writes nothing; a cell that is none.
      {Request(12, "\"pos\":241,\"text\":\"put\""), 10, ""},
      {Request(12, "\"pos\":-1,\"text\":\"put\""), 10, ""},
      {Request(12, "\"pos\":-1,\"text\":\"\""), 0, Expected(12, "\"retcode\":0")},
      {Request(12, "\"pos\":" + std::to_string(Rows() * 80 + 1) + ",\"text\":\"put\""), 7, ""},
      {Request(12, "\"pos\":0,\"text\":\"put\""), 7, ""},
      {Request(12, "\"text\":\"put\""), 9, ""},
      {Request(18), 0, Expected(18, "\"value\":true,\"retcode\":0")},
  };
  Write(0, 1, u"\u00e9B");
  Write(1, 0, u"row");
  Write(2, 0, u"row");
  for (const Case& c : cases) {
    const Reply reply = Rpc(c.request);
    ASSERT_TRUE(reply.answered) << c.request;
    EXPECT_EQ(reply.code, c.code) << c.request;
    EXPECT_EQ(reply.data, c.reply) << c.request;
  }
  EXPECT_EQ(RpcSized(Request(4), 0).code, 2) << "length 0";

  // The whole screen from the first cell; one cell from the last.
  Reply all = Rpc(Request(10, "\"pos\":1,\"length\":0,\"plane\":1"));
  ASSERT_EQ(all.code, 0);
  EXPECT_EQ(Integers(all.data, "Screen").size(), static_cast<size_t>(Rows() * 80));
  Reply last = Rpc(Request(10, "\"pos\":" + cells + ",\"length\":0,\"plane\":1"));
  ASSERT_EQ(last.code, 0);
  EXPECT_EQ(Integers(last.data, "Screen").size(), 1u);
}

TEST_F(HllapiRpcLiveTest, FieldListAndHostSession) {
  ASSERT_EQ(ConnectWithWindow(), kHllapiConnected);
  Reply none = Rpc(Request(22));
  ASSERT_EQ(none.code, 0);
  EXPECT_NE(none.data.find(",\"FieldList\":[],\"Count\":0,\"retcode\":0}}"), std::string::npos) << none.data.substr(0, 80);
  EXPECT_EQ(Integers(none.data, "Screen").size(), static_cast<size_t>(Rows() * 80));

  InsertField(0, 10, kFieldAttrProtected | kFieldAttrModified);
  InsertField(1, 0, 0);
  Reply two = Rpc(Request(22));
  ASSERT_EQ(two.code, 0);
  const std::vector<std::string> fields = Fields(two.data);
  ASSERT_EQ(fields.size(), 2u) << two.data.substr(two.data.find("FieldList"));
  // The first runs from its attribute cell to the next field's.
  EXPECT_EQ(fields[0], "{\"Pos\":11,\"Row\":1,\"Col\":11,\"EndPos\":80,\"EndRow\":1,\"EndCol\":80,\"FldAttr\":225,"
                       "\"VisAttr\":48,\"Length\":70}");
  EXPECT_EQ(fields[1].rfind("{\"Pos\":81,\"Row\":2,\"Col\":1,", 0), 0u) << fields[1];
  EXPECT_NE(two.data.find("],\"Count\":2,\"retcode\":0}}"), std::string::npos);

  // The fake emulation does not answer the host-session question.
  EXPECT_EQ(Rpc(Request(19)).data, Expected(19, "\"value\":false,\"retcode\":500"));
  EXPECT_EQ(Rpc(Request(20)).data, Expected(20, "\"value\":false,\"retcode\":500"));
  EXPECT_EQ(Rpc(Request(21)).data, Expected(21, "\"macroActive\":false,\"retcode\":0"));
  // Without a comms module the state query's error is told.
  const Reply state = Rpc(Request(5));
  EXPECT_EQ(state.code, 0);
  EXPECT_EQ(state.data.find(Expected(5, "\"CommState\":0,\"retcode\":0")), std::string::npos) << state.data;
  EXPECT_NE(state.data.find("\"CommState\":0,\"retcode\":"), std::string::npos) << state.data;
  EXPECT_EQ(Rpc(Request(2)).data, Expected(2, "\"retcode\":0"));
}

TEST_F(HllapiRpcLiveTest, ScreenUpdatesComeAsEventMessages) {
  ASSERT_EQ(ConnectWithWindow(), kHllapiConnected);
  const std::string window = client_->Command("window").value_or("");
  ASSERT_EQ(window.rfind("window ", 0), 0u);
  char hex[32];
  snprintf(hex, sizeof hex, "%llx", std::stoull(window.substr(7)));
  const Reply registered = Rpc(Request(25, "\"reply_window\":\"" + std::string(hex) +
                                               "\",\"event_cb\":\"0X00ff\",\"event_notifier\":\"-0\",\"object\":\"zz\""));
  ASSERT_EQ(registered.code, 0);
  EXPECT_EQ(registered.data.rfind(
                "{\"class\":\"x\",\"function\":25,\"cbhandle\":\"7\",\"result\":{\"event_handle\":", 0),
            0u)
      << registered.data;
  // The session's check of the host's screen raises the update event (the
  // poll raises it once host data has been quiet for its delay).
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCheckWatchScreen, 0, 0), 0);
  std::vector<std::string> events;
  ASSERT_TRUE(ql::testing::RunUntil([&] {
    for (const auto& block : client_->Ask("arrived").blocks)
      events.push_back(block.bytes.substr(28, static_cast<size_t>(Int32At(block.bytes, 24))));
    return !events.empty();
  }));
  EXPECT_EQ(events[0],
            "{\"type\":\"event\",\"event_id\":40,\"event_notifier\":\"0\",\"event_cb\":\"ff\",\"object\":\"0\",\"e\":{}}");
  EXPECT_EQ(Rpc(Request(26)).data, Expected(26, "\"retcode\":0"));
  // Unregistered: further updates bring nothing.
  events.clear();
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCheckWatchScreen, 0, 0), 0);
  // A request after the event was raised: anything sent would be there.
  EXPECT_EQ(Rpc(Request(4)).code, 0);
  ql::testing::RunPending();
  EXPECT_TRUE(client_->Ask("arrived").blocks.empty());
}

TEST_F(HllapiRpcLiveTest, AClientThatStopsReadingHoldsNothingUp) {
  ASSERT_EQ(ConnectWithWindow(), kHllapiConnected);
  const std::string window = client_->Command("window").value_or("");
  ASSERT_EQ(window.rfind("window ", 0), 0u);
  char hex[32];
  snprintf(hex, sizeof hex, "%llx", std::stoull(window.substr(7)));
  ASSERT_EQ(Rpc(Request(25, "\"reply_window\":\"" + std::string(hex) +
                                "\",\"event_cb\":\"1\",\"event_notifier\":\"2\",\"object\":\"3\""))
                .code,
            0);
  // The client stops reading: its window's socket fills up long before
  // the updates end. A full window is waited for once (within the message
  // timeout), then passed over.
  ASSERT_EQ(kill(client_->Pid(), SIGSTOP), 0);
  ql::SetRemoteMessageTimeout(2000);
  constexpr int kUpdates = 4000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kUpdates; ++i) {
    ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCheckWatchScreen, 0, 0), 0);
    ql::testing::RunPending();
  }
  const auto flood = std::chrono::steady_clock::now() - start;
  // The session still serves its window: a host line reaches the display.
  HostSends("after the flood\r\n");
  EXPECT_TRUE(ql::testing::RunUntil([&] { return ReadRow(0).rfind(u"after the flood", 0) == 0; }));
  ASSERT_EQ(kill(client_->Pid(), SIGCONT), 0);
  ql::SetRemoteMessageTimeout(30000);
  EXPECT_EQ(Rpc(Request(26)).data, Expected(26, "\"retcode\":0")) << "the client reads again";
  // Far less than a wait for every update that found the window full.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(flood).count(), 120);
}

}  // namespace
}  // namespace ql::gui::test
