#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "basicengine/kernelfunctions.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

// Any session but 0 will do; 0 means that there is none.
constexpr uint64_t kSession = 7;

// A build of the stand-in kernel, loaded once for the process.
HMODULE ApiKernel(const std::string& name) {
  HMODULE module = LoadLibraryW(Utf8ToUtf16(std::string(QL_API_KERNEL_DIR) + "/" + name + ".so").c_str());
  if (!module) throw std::runtime_error(name + " does not load");
  return module;
}

// The names the stand-in was called by since the last look.
std::string Calls(HMODULE kernel) {
  // Reading the record also empties it, which is why some tests call this and drop the result.
  return reinterpret_cast<const char* (*)()>(GetProcAddress(kernel, "ApiKernelCalls"))();
}

TEST(BasicKernelClient, ForwardsWithTheSessionFirstAndAnswersWithoutOne) {
  HMODULE kernel = ApiKernel("apikernel");
  Calls(kernel);
  TKernelFunctions client(true, kernel, kSession);
  EXPECT_EQ(client.KbdMacroM("abc", uint64_t{3}), 0);
  EXPECT_EQ(client.ClipboardCopy(), 0);
  EXPECT_EQ(Calls(kernel), "KbdMacroM\nClipboardCopy\n");

  // With session 0 the client answers by itself, and LastResult keeps that answer as it would a
  // kernel's.
  TKernelFunctions alone(true, kernel, 0);
  EXPECT_EQ(alone.CommConnect(), TE_SESSION_NOT_CREATED);
  EXPECT_EQ(alone.LastResult(), TE_SESSION_NOT_CREATED);
  EXPECT_EQ(alone.CustomMessage(uint32_t{2090}, uint64_t{0}, uint64_t{0}), TE_SESSION_NOT_CREATED);
  EXPECT_EQ(Calls(kernel), "") << "the kernel is not reached without a session";
}

TEST(BasicKernelClient, WithoutTheGuiFlagTheWindowHostingGroupIsUnbound) {
  HMODULE kernel = ApiKernel("apikernel");
  TKernelFunctions client(false, kernel, kSession);
  Calls(kernel);
  EXPECT_EQ(client.ClipboardCopy(), TE_FAIL);
  EXPECT_EQ(client.ClipboardPaste(), TE_FAIL);
  EXPECT_EQ(Calls(kernel), "");
}

TEST(BasicKernelClient, BindsAnExportOfferedOnlyWithALeadingUnderscore) {
  HMODULE kernel = ApiKernel("apikernel_underscore");
  // If this build also had the plain name, the test would pass without trying the underscore.
  ASSERT_EQ(GetProcAddress(kernel, "KbdMacroM"), nullptr);
  TKernelFunctions client(true, kernel, kSession);
  Calls(kernel);
  EXPECT_EQ(client.KbdMacroM("x", uint64_t{1}), 0);
  EXPECT_EQ(Calls(kernel), "KbdMacroM\n");
}

// Binding happens in the constructor, so a kernel lacking an export is refused there and not at
// the first call.
TEST(BasicKernelClient, AMissingExportFailsTheBindingNamingIt) {
  HMODULE kernel = ApiKernel("apikernel_nobreak");
  try {
    TKernelFunctions client(true, kernel, kSession);
    ADD_FAILURE() << "bound without CommBreak";
  } catch (const std::logic_error& missing) {
    EXPECT_STREQ(missing.what(), "CommBreak: not in DLL");
  }
}

TEST(BasicKernelClient, ALongPropertyTextIsReadInTwoCallsAndArrivesWhole) {
  HMODULE kernel = ApiKernel("apikernel");
  TKernelFunctions client(true, kernel, kSession);
  Calls(kernel);
  std::string text;
  EXPECT_EQ(client.GetTextProperty("LongText", text), 0);
  EXPECT_EQ(text, std::string(5000, 'L'));
  // One property read costs two kernel calls here, and the 5000 characters must arrive uncut.
  EXPECT_EQ(Calls(kernel), "PropGetValueM\nPropGetValueM\n");
  EXPECT_THROW(client.GetTextPropertyOrThrow("InterfaceLanguage"), TQuillonBase::invalid_key);
  // The first check covers the exception's type; this second call is needed to look at its text.
  try {
    client.GetTextPropertyOrThrow("InterfaceLanguage");
  } catch (const TQuillonBase::invalid_key& unknown) {
    EXPECT_STREQ(unknown.what(), "Invalid key");
  }
}

}  // namespace
}  // namespace ql::basic::test
