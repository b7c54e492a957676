/*
 * Checks how the table of kernel callbacks is bound from a loaded kernel module, and what a
 * session does when none of them is bound. Bound turns a binding into a list of names with their
 * state, and Unbound reduces it to the missing names, which the tests compare with what they
 * expect. The bindings are made on a complete fake kernel, on variants of it that lack an export,
 * and on no module at all. The last test opens a whole session without callbacks and goes through
 * its calls to pin down the value each one falls back to.
 */
#include "kernelbinding/kernelinterface.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "api/eventflags.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "testing/fakekernel.h"
#include "text/utf16.h"
#include "tinysession.h"

namespace ql::emulation::test {

namespace {

using ql::testing::FakeKernel;

// The callbacks in binding order, each with whether it is bound.
std::vector<std::pair<std::string, bool>> Bound(const TKernelInterface& k) {
// The name is written once and used both as text and as the member, so a reported name cannot
// drift from the callback it stands for.
#define QL_CALLBACK(name) \
  { #name, k.name != nullptr }
  return {
      QL_CALLBACK(ExpQuillonMsg),
      QL_CALLBACK(ExpCommsMsg),
      QL_CALLBACK(ExpEmulMsg),
      QL_CALLBACK(ExpFtMsg),
      QL_CALLBACK(ExpGetIniFile),
      QL_CALLBACK(ExpWriteLogInfo),
      QL_CALLBACK(ExpGetConfigFile),
      QL_CALLBACK(ExpGetEmulDefs),
      QL_CALLBACK(ExpGetCommsDefs),
      QL_CALLBACK(ExpGetFtDefs),
      QL_CALLBACK(ExpCommConnect),
      QL_CALLBACK(ExpCommDisconnect),
      QL_CALLBACK(ExpCommGetInfo),
      QL_CALLBACK(ExpCommSetInfo),
      QL_CALLBACK(ExpCommReadBlock),
      QL_CALLBACK(ExpCommWriteBlock),
      QL_CALLBACK(ExpCommReadPacket),
      QL_CALLBACK(ExpCommWritePacket),
      QL_CALLBACK(ExpCommSendBreak),
      QL_CALLBACK(ExpCommUnlockFlow),
      QL_CALLBACK(ExpCommPacketCapable),
      QL_CALLBACK(ExpCommSetPacketMode),
      QL_CALLBACK(ExpCommSetTerminalType),
      QL_CALLBACK(ExpPrnGetInfo),
      QL_CALLBACK(ExpPrnSetInfo),
      QL_CALLBACK(ExpPrnWriteBlock),
      QL_CALLBACK(ExpPrnOpen),
      QL_CALLBACK(ExpPrnClose),
      QL_CALLBACK(ExpScrCopyScreenText),
      QL_CALLBACK(ExpScrSetTextMode),
      QL_CALLBACK(ExpScrSetLineAttr),
      QL_CALLBACK(ExpScrGetLineAttr),
      QL_CALLBACK(ExpScrMoveCursor),
      QL_CALLBACK(ExpScrGetCursorDtls),
      QL_CALLBACK(ExpScrSetCursorDtls),
      QL_CALLBACK(ExpScrClearScreen),
      QL_CALLBACK(ExpScrCopyToHistory),
      QL_CALLBACK(ExpScrMvWriteChar),
      QL_CALLBACK(ExpScrMvWriteString),
      QL_CALLBACK(ExpScrScrollUp),
      QL_CALLBACK(ExpScrScrollDown),
      QL_CALLBACK(ExpScrFillTRect),
      QL_CALLBACK(ExpScrHScrollTRect),
      QL_CALLBACK(ExpScrVScrollTRect),
      QL_CALLBACK(ExpScrFillTRegion),
      QL_CALLBACK(ExpScrShiftTRegion),
      QL_CALLBACK(ExpScrReadTRect),
      QL_CALLBACK(ExpScrReadTRegion),
      QL_CALLBACK(ExpScrWriteTRect),
      QL_CALLBACK(ExpScrWriteTRegion),
      QL_CALLBACK(ExpScrSetModifyMask),
      QL_CALLBACK(ExpScrEnableHistory),
      QL_CALLBACK(ExpScrSoundTone),
      QL_CALLBACK(ExpScrSetProperties),
      QL_CALLBACK(ExpEventEnable),
      QL_CALLBACK(ExpPauseSession),
      QL_CALLBACK(ExpFontControl),
      QL_CALLBACK(ExpSendData),
      QL_CALLBACK(ExpPropGetValueW),
      QL_CALLBACK(ExpPropSetValueW),
  };
#undef QL_CALLBACK
}

// Names come out in the order of the list above, so an expected list with several names would have
// to follow that order.
std::vector<std::string> Unbound(const TKernelInterface& k) {
  std::vector<std::string> names;
  for (const auto& [name, bound] : Bound(k))
    if (!bound) names.push_back(name);
  return names;
}

TEST(KernelInterface, BindsEveryCallbackOfACompleteKernel) {
  int session = 0;
  TKernelInterface kernel(nullptr, FakeKernel::Module(), &session);
  // Guards the list in Bound itself: a callback added to it or dropped from it changes this count,
  // which the test without a kernel repeats.
  EXPECT_EQ(Bound(kernel).size(), 60u);
  EXPECT_TRUE(Unbound(kernel).empty());
  EXPECT_EQ(kernel.ErrorCode(), 0);
  // The session pointer is only compared here, so the address of a local integer is enough.
  EXPECT_EQ(kernel.KernelSession(), &session);
  EXPECT_FALSE(kernel.IsOwned());
}

TEST(KernelInterface, AMissingExportLeavesOnlyItUnbound) {
  struct Case {
    const char* variant;
    std::vector<std::string> unbound;
  };
  const Case cases[] = {
      {"nopropset", {"ExpPropSetValueW"}}, {"nosound", {"ExpScrSoundTone"}}, {"nofont", {"ExpFontControl"}},
      {"nomessage", {"ExpQuillonMsg"}},    {"underscore", {}},
  };
  for (const Case& c : cases) {
    const HMODULE module = FakeKernel::Variant(c.variant);
    ASSERT_NE(module, nullptr) << c.variant;
    TKernelInterface kernel(nullptr, module, nullptr);
    EXPECT_EQ(Unbound(kernel), c.unbound) << c.variant;
    // The variant with nothing unbound has no error to look at, and its empty list has no first
    // name for the text check below.
    if (c.unbound.empty()) continue;
    EXPECT_EQ(kernel.ErrorCode(), TE_MODULE_INVALID);
    EXPECT_EQ(kernel.ErrorText(), u"exported function " + ql::Latin1ToUtf16(c.unbound[0]) + u" not found in module");
  }
}

TEST(KernelInterface, DestroyingTheBindingLeavesTheKernelLoaded) {
  { TKernelInterface kernel(nullptr, FakeKernel::Module(), nullptr); }
  // RTLD_NOLOAD opens nothing new: it gives a handle only if the library is still in the process.
  // That handle adds a reference, which is why it is closed again below.
  void* handle = dlopen(QL_TEST_MODULE_DIR "/standinkernel.so", RTLD_NOLOAD | RTLD_LAZY);
  EXPECT_NE(handle, nullptr);
  if (handle) dlclose(handle);
}

TEST(KernelInterface, WithoutTheKernelsCallbacksTheSessionAnswersItsFallbacks) {
  ql::testing::TempHome home;
  {
    TinySession tiny(ql::tiny::Descriptor(), nullptr);
    ASSERT_EQ(tiny.opened, 0);
    EmulSession& session = *tiny.session;
    EXPECT_EQ(Unbound(session.Kernel()).size(), 60u);
    // The buffer starts with a character and the defaults passed below are not empty, yet the
    // profile calls return 0: the integer read gives 0 and not its default of 5.
    char16_t buffer[8] = {u'x', 0};
    EXPECT_EQ(session.ReadProfileString(u"S", u"K", u"d", buffer, 8, u"f"), 0);
    EXPECT_EQ(session.ReadProfileInt(u"S", u"K", 5, u"f"), 0);
    EXPECT_EQ(session.WriteProfileString(u"S", u"K", u"v", u"f"), 0);
    EXPECT_EQ(session.QueryUser(u"text", u"caption", 0), 0);
    // These fallbacks are 1 and not 0, so a caller sees the event switch, the kernel message and
    // the sent string as answered even without a kernel.
    EXPECT_EQ(session.EventEnable(kEventFlagKeyPresses, 0), 1);
    EXPECT_EQ(session.KernelMessage(kKernelMsgDefaultAttribute, 0, 0), 1);
    EXPECT_EQ(session.SendString(u"abc", EmulSession::kSourceTyped), 1);
    EXPECT_EQ(session.ReadChar(0, 0), 0);
    CellAttr cell{1, 2, 3};
    // The caller's cell is overwritten with the fallback, so its earlier 1, 2, 3 must not show
    // through.
    EXPECT_EQ(*session.ReadCell(&cell, 0, 0), (CellAttr{0, 0, 15}));
    session.Beep();
    session.SendBreak(1, 2);
    // All six characters count as taken, although the cursor report that the last four ask for has
    // no callback to go out through.
    EXPECT_EQ(tiny.Feed("AB\x1b[6n"), 6);
    EXPECT_EQ(session.CharMapFilePath(), u"");
    EXPECT_TRUE(session.OkToConnect());
  }
}

}  // namespace

}  // namespace ql::emulation::test
