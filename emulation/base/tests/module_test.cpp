// The tiny emulation built as a module library, as the kernel sees it: the
// 20 exports bound by name, a session opened on the fake kernel.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/emexports.h"
#include "platform/loader.h"
#include "testing/fakekernel.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::emulation::test {

namespace {

constexpr const char* kExports[] = {
    "EmInitialise", "EmFinalise",    "EmOpenSession", "EmCloseSession",  "EmKeybString",
    "EmVirtualKey", "EmKeybPress",   "EmDisplayStr",  "EmReceivePacket", "EmKeyMapMngr",
    "EmulReset",    "EmClearScreen", "EmLoad",        "EmSave",          "EmSetDefaults",
    "EmHasChanged", "EmValidate",    "EmNotify",      "EmOkToConnect",   "EmMessage",
};

template <typename Function>
Function Bind(HMODULE module, const char* name) {
  // The cast is not checked against the library, so the name and the type must belong together.
  // Taking the type from the header's declaration lets the compiler check the calls.
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

TEST(ModuleLibrary, ExportsTheTwentyEntryPointsAndRunsASession) {
  ql::testing::TempHome home;
  const HMODULE module = LoadLibraryW(ql::Utf8ToUtf16(QL_TEST_MODULE_DIR "/tinyemul.so").c_str());
  ASSERT_NE(module, nullptr);
  for (const char* name : kExports) EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  // The factory function is internal to the module and must not be among its visible symbols.
  EXPECT_EQ(GetProcAddress(module, "CreateEmulation"), nullptr);

  const auto initialise = Bind<decltype(&EmInitialise)>(module, "EmInitialise");
  const auto validate = Bind<decltype(&EmValidate)>(module, "EmValidate");
  const auto open = Bind<decltype(&EmOpenSession)>(module, "EmOpenSession");
  const auto display = Bind<decltype(&EmDisplayStr)>(module, "EmDisplayStr");
  const auto close = Bind<decltype(&EmCloseSession)>(module, "EmCloseSession");
  const auto finalise = Bind<decltype(&EmFinalise)>(module, "EmFinalise");

  ASSERT_EQ(initialise(), 0);
  EXPECT_EQ(validate(nullptr, 0, kEmInterfaceVersion), 0);
  ql::testing::FakeKernel kernel;
  void* handle = nullptr;
  ASSERT_EQ(open(kernel.Session(), ql::testing::FakeKernel::Module(), &handle), 0);
  // Positions in the sequences count from 1 and the fake kernel's from 0, so the X at row 2,
  // column 3 is read back as Char(1, 2). Writing it moves the cursor on to column 4, which is what
  // the report answers.
  const std::string input = "Hello\x1b[2;3HX\x1b[6n";
  EXPECT_EQ(display(handle, reinterpret_cast<const uint8_t*>(input.data()), static_cast<uint32_t>(input.size()), 0),
            static_cast<int32_t>(input.size()));
  EXPECT_EQ(kernel.Line(0), u"Hello");
  EXPECT_EQ(kernel.Char(1, 2), u'X');
  EXPECT_EQ(kernel.sent, "\x1b[2;4R");
  // The module's sessions are its own: the test program's module knows none.
  EXPECT_EQ(EmCloseSession(handle), 40);
  EXPECT_EQ(close(handle), 0);
  EXPECT_EQ(finalise(), 0);
  // Last, since the function pointers above point into the library.
  FreeLibrary(module);
}

}  // namespace

}  // namespace ql::emulation::test
