// A comms module as the kernel sees it: a library built with
// ql_comms_module offers the 24 exports by name, hides everything else, and
// keeps module-wide settings of its own.
#include <gtest/gtest.h>

#include <string>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "testing/fakecommskernel.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::comms::test {

namespace {

// Kept as text because the kernel finds the exports by name at run time. A renamed export would
// still compile and would show up only in this lookup.
constexpr const char* kExportNames[] = {
    "CmInitialise", "CmFinalise",    "CmValidate",       "CmOpen",          "CmClose",       "CmConnect",
    "CmDisconnect", "CmGetConnectState", "CmGetInfo",    "CmSetInfo",       "CmWriteBlock",  "CmReadBlock",
    "CmSendBreak",  "CmUnlockFlow",  "CmPacketCapable",  "CmWritePacket",   "CmReadPacket",  "CmSetDefaults",
    "CmLoad",       "CmSave",        "CmChanged",        "CmSetTerminalType", "CmPoll",      "CmMessage",
};

class CommsModuleLibraryTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // The directory comes from the build as a narrow string, and the loader takes UTF-16, hence
    // the conversion.
    module_ = LoadLibraryW(ql::Utf8ToUtf16(std::string(QL_COMMS_TEST_MODULE_DIR) + "/tinycomms.so").c_str());
    ASSERT_NE(module_, nullptr);
  }
  // Functions bound from the library are invalid once it is freed, so a test must finish with its
  // session and finalise before it ends.
  void TearDown() override {
    FreeLibrary(module_);
    TempHomeTest::TearDown();
  }

  // The cast is unchecked: the caller must pair the name with its own function type. A name that
  // is not found gives null.
  template <typename Function>
  Function Bind(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(module_, name));
  }

  HMODULE module_ = nullptr;
};

TEST_F(CommsModuleLibraryTest, OffersTheExportsAndHidesTheBase) {
  for (const char* name : kExportNames) EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
  // These are mangled C++ names. If one of the functions is renamed or moved, its text must
  // follow, or the lookup finds nothing and the check passes without testing anything.
  EXPECT_EQ(GetProcAddress(module_, "_ZN2ql15ThisCommsModuleEv"), nullptr);
  EXPECT_EQ(GetProcAddress(module_, "_ZN2ql14MessageBoxesOnEv"), nullptr);
}

TEST_F(CommsModuleLibraryTest, RunsASessionOnTheKernelItIsGiven) {
  const auto initialise = Bind<CmInitialiseFn>("CmInitialise");
  const auto finalise = Bind<CmFinaliseFn>("CmFinalise");
  const auto validate = Bind<CmValidateFn>("CmValidate");
  const auto open = Bind<CmOpenFn>("CmOpen");
  const auto connect = Bind<CmConnectFn>("CmConnect");
  const auto write = Bind<CmWriteBlockFn>("CmWriteBlock");
  const auto close = Bind<CmCloseFn>("CmClose");
  const auto message = Bind<CmMessageFn>("CmMessage");

  ASSERT_EQ(initialise(), TE_OK);
  EXPECT_EQ(validate(nullptr, 0, kCommsInterfaceVersion), TE_OK);
  ql::testing::FakeCommsKernel kernel;
  void* handle = nullptr;
  ASSERT_EQ(open(kernel.Session(), ql::testing::FakeCommsKernel::Module(), &handle), TE_OK);
  EXPECT_EQ(connect(handle, 0, 0, 0), TE_OK);
  uint64_t written = 0;
  EXPECT_EQ(write(handle, "hello", 5, &written), TE_OK);
  EXPECT_EQ(written, 5u);

  // The test program has a copy of the base of its own. The message turns boxes off in the
  // library's copy, while the program's switch, read below, stays on.
  EXPECT_EQ(message(nullptr, kCmMsgMessageBoxes, 0, 0), TE_UNKNOWN_MSG);
  EXPECT_TRUE(ql::MessageBoxesOn()) << "the library's switch is its own";

  EXPECT_EQ(close(handle), TE_OK);
  EXPECT_EQ(finalise(), TE_OK);
  // One change from the connect and one from the close, which disconnects first.
  EXPECT_EQ(kernel.stateChanges.size(), 2u);
}

}  // namespace

}  // namespace ql::comms::test
