// Session handles the library did not hand out, or has closed.
#include <gtest/gtest.h>

#include <functional>

#include "sectcptesting.h"

namespace ql::sectcp::test {
namespace {

struct HandleCase {
  const char* name;
  std::function<int32_t(const Library&, void*)> call;
  int32_t expected;
};

const HandleCase kCases[] = {
    {"CloseSession", [](const Library& l, void* h) { return l.CloseSession(h); }, 0},
    {"Connect", [](const Library& l, void* h) { return l.Connect(h, "127.0.0.1", 23, 0, 0, 0, 0, 0, nullptr, 0); }, -1},
    {"ConnectEx",
     [](const Library& l, void* h) {
       TlsConnectParams params{};
       return l.ConnectEx(h, &params);
     },
     -1},
    {"Disconnect", [](const Library& l, void* h) { return l.Disconnect(h); }, -1},
    {"Send", [](const Library& l, void* h) { return l.Send(h, "x", 1); }, -1},
    {"Recv",
     [](const Library& l, void* h) {
       char buffer[4];
       return l.Recv(h, buffer, sizeof buffer);
     },
     -1},
    {"Status", [](const Library& l, void* h) { return l.Status(h); }, -1},
    {"GetLastError", [](const Library& l, void* h) { return l.GetLastError(h); }, -1},
    {"GetLastErrorMessage",
     [](const Library& l, void* h) {
       const char* text = nullptr;
       return l.GetLastErrorMessage(h, &text);
     },
     -1},
    {"SetEventHandler", [](const Library& l, void* h) { return l.SetEventHandler(h, nullptr, nullptr); }, -1},
    {"GetLocalHost",
     [](const Library& l, void* h) {
       const char* text = nullptr;
       return l.GetLocalHost(h, &text);
     },
     -1},
    {"GetLocalPort",
     [](const Library& l, void* h) {
       int32_t port = 0;
       return l.GetLocalPort(h, &port);
     },
     -1},
    {"DoEvents", [](const Library& l, void* h) { return l.DoEvents(h); }, -1},
};

using SectcpHandlesTest = SectcpTest;

TEST_F(SectcpHandlesTest, EveryExportIsBound) {
  const void* const* entries = reinterpret_cast<const void* const*>(&L());
  for (size_t i = 0; i < sizeof(Library) / sizeof(void*); ++i) EXPECT_NE(entries[i], nullptr) << "export " << i;
}

TEST_F(SectcpHandlesTest, HandlesThatAreNotSessionsAreRefused) {
  int stranger = 0;
  void* closed = L().OpenSession(nullptr, nullptr, 0);
  ASSERT_NE(closed, nullptr);
  ASSERT_EQ(L().CloseSession(closed), 0);
  for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(&stranger), closed})
    for (const HandleCase& entry : kCases) EXPECT_EQ(entry.call(L(), handle), entry.expected) << entry.name;
}

TEST_F(SectcpHandlesTest, MissingOutPointersAreRefused) {
  EXPECT_EQ(L().GetLastErrorMessage(handle_, nullptr), -1);
  EXPECT_EQ(L().GetLocalHost(handle_, nullptr), -1);
  EXPECT_EQ(L().GetLocalPort(handle_, nullptr), -1);
  EXPECT_EQ(L().ConnectEx(handle_, nullptr), -1);
}

TEST_F(SectcpHandlesTest, AFreshSessionHasNothingToTell) {
  EXPECT_EQ(L().Status(handle_), 0);
  EXPECT_EQ(L().GetLastError(handle_), 0);
  EXPECT_EQ(LastErrorText(), "");
  const char* host = nullptr;
  ASSERT_EQ(L().GetLocalHost(handle_, &host), 0);
  EXPECT_STREQ(host, "");
  int32_t port = -1;
  ASSERT_EQ(L().GetLocalPort(handle_, &port), 0);
  EXPECT_EQ(port, 0);
  char buffer[4];
  EXPECT_EQ(L().Recv(handle_, buffer, sizeof buffer), 0);
  EXPECT_EQ(L().Send(handle_, "x", 1), 0);
}

}  // namespace
}  // namespace ql::sectcp::test
