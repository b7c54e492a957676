/*
 * Brings one comms session up before each test and takes it down afterwards. The temporary home
 * comes first because the ini path is taken from it; then the module is initialised and a session
 * opened on the fake kernel. Tear-down finalises the module while that home still exists.
 */
#include "commstesting.h"

#include <gtest/gtest.h>

#include "commsbase/cmexports.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"

namespace ql::comms::test {

void CommsTest::SetUp() {
  TempHomeTest::SetUp();
  ql::SetMessageBoxes(true);
  ql::LastConnectErrorText().clear();
  kernel_.iniFile = Home().WidePath("quillon.ini");
  ASSERT_EQ(CmInitialise(), TE_OK);
  handle_ = OpenSession();
  ASSERT_NE(handle_, nullptr);
}

void CommsTest::TearDown() {
  CmFinalise();
  ql::SetMessageBoxes(true);
  TempHomeTest::TearDown();
}

void* CommsTest::OpenSession() {
  void* handle = nullptr;
  EXPECT_EQ(CmOpen(kernel_.Session(), ql::testing::FakeCommsKernel::Module(), &handle), TE_OK);
  return handle;
}

void CommsTest::Connect() {
  ASSERT_EQ(CmConnect(handle_, 0, 0, 0), TE_OK);
}

StateChange CommsTest::LastStateChange() const {
  if (kernel_.stateChanges.empty()) {
    ADD_FAILURE() << "the kernel was told no state change";
    return {255, false};
  }
  return kernel_.stateChanges.back();
}

// The pattern repeats after 26 bytes: index 25 is 'z', index 26 is 'a' again.
std::string PatternBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

}  // namespace ql::comms::test
