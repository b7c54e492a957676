#include "serialtesting.h"

#include <gtest/gtest.h>

#include "commsbase/cmexports.h"
#include "commsbase/commslog.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::serial::test {

void SerialTest::SetUp() {
  TempHomeTest::SetUp();
  ql::SetMessageBoxes(true);
  ql::LastConnectErrorText().clear();
  ResetFakeLine();
  SetModuleClock(&clock_);
  kernel_.configFile = Home().WidePath("session.qlc");
  kernel_.iniFile = Home().WidePath("quillon.ini");
  ASSERT_EQ(CmInitialise(), TE_OK);
  ASSERT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle_), TE_OK);
  ASSERT_NE(handle_, nullptr);
}

void SerialTest::TearDown() {
  for (void* other : others_) CmClose(other);
  if (handle_) CmClose(handle_);
  CmFinalise();
  SetLineOpener(nullptr);
  SetModuleClock(nullptr);
  ql::SetMessageBoxes(true);
  TempHomeTest::TearDown();
}

void SerialTest::TraceAt(int32_t level) {
  ql::SetMessageBoxes(false);
  Properties().DoDebug = true;
  Properties().VerboseLvl = level;
  Apply();
}

std::string SerialTest::DebugLog() const {
  return ql::testing::TempHome::ReadFile(ql::Utf16ToUtf8(ql::CommsLogPath(Properties().LogFileName)));
}

void* SerialTest::OpenSession() {
  void* handle = nullptr;
  EXPECT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle), TE_OK);
  if (handle) others_.push_back(handle);
  return handle;
}

int32_t SerialTest::ConnectState(void* handle) {
  int32_t state = 0;
  CmGetConnectState(handle, &state);
  return state;
}

int32_t SerialTest::Read(std::string& received, void* handle) {
  char buffer[4096];
  uint64_t count = 0;
  const int32_t result = CmReadBlock(handle ? handle : handle_, buffer, sizeof buffer, &count);
  received.append(buffer, count);
  return result;
}

uint64_t SerialTest::Write(const std::string& bytes, void* handle) {
  uint64_t written = 0;
  EXPECT_EQ(CmWriteBlock(handle ? handle : handle_, bytes.data(), bytes.size(), &written), TE_OK);
  return written;
}

std::string SerialTest::ShownErrors() const {
  std::string text;
  for (const auto& shown : kernel_.shownMessages) text += ql::Utf16ToUtf8(shown.text) + "\n";
  return text;
}

}  // namespace ql::serial::test
