// What a live session shares with its modules, as a host program sees it:
// the hosts table of the comms module, read again at every change of comms
// module, and the graphics items an emulation module builds in its own
// library and hands to the kernel.
#include <string>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "modulekerneltest.h"
#include "testing/fakemodule.h"

namespace kerneltest {
namespace {

using ModuleStores = ModuleKernelTest;

// The address the session's hosts table gives the name; "-" when the name
// is not in it.
std::u16string Address(KernelApi& api, uint64_t session, const char16_t* name) {
  HostLookupRecord record;
  record.host = name;
  if (api.CustomMessage(session, kKernelMsgHostLookup, 0, reinterpret_cast<uint64_t>(&record)) != TE_OK) return u"?";
  return record.found ? std::u16string(record.answer) : u"-";
}

std::u16string Names(KernelApi& api, uint64_t session) {
  char16_t names[100] = {};
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgHostNames, 100, reinterpret_cast<uint64_t>(names)), TE_OK);
  return names;
}

TEST_F(ModuleStores, TheHostsTableFollowsTheCommsModule) {
  const std::string catalogues = ql::testing::TempHome::ReadFile(Home().Path("quillon.ini"));
  Home().WriteFile("quillon.ini", catalogues +
                                      "[fakecomms]\nHostsTable=[FakeHosts]\n"
                                      "[FakeHosts]\n127.0.0.1=loopback\n127.0.0.2=Second\n"
                                      "[Hosts]\n10.0.0.9=fallback\n");
  WriteConfig("fake", "fakecomms.dll", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("fake");
  EXPECT_EQ(Address(api, session, u"loopback"), u"127.0.0.1");
  EXPECT_EQ(Address(api, session, u"fallback"), u"-");
  EXPECT_EQ(Names(api, session), u"Second,loopback");

  ASSERT_EQ(api.LoadCommsModuleW(session, u""), TE_OK);
  EXPECT_EQ(Address(api, session, u"loopback"), u"-") << "no module: [Hosts]";
  EXPECT_EQ(Address(api, session, u"fallback"), u"10.0.0.9");

  ASSERT_EQ(api.LoadCommsModuleW(session, u"fakecomms.dll"), TE_OK);
  EXPECT_EQ(Address(api, session, u"loopback"), u"127.0.0.1");
  EXPECT_EQ(Names(api, session), u"Second,loopback");

  HostLookupRecord wrong;
  wrong.size = 223;
  wrong.host = u"loopback";
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgHostLookup, 0, reinterpret_cast<uint64_t>(&wrong)),
            TE_PARAM_SIZE_ERROR);
  EXPECT_EQ(wrong.found, 0);
}

TEST_F(ModuleStores, AnEmulationModuleHandsOverGraphicsItems) {
  WriteConfig("emulation", "", "fakeemul.dll", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("emulation");
  FakeGraphicsRequest request{2, 10, 2, 20, 1, -1, 0, -1, 0};
  ASSERT_EQ(api.CustomMessage(session, kFakeEmulAddGraphicsItems, 0, reinterpret_cast<uint64_t>(&request)), TE_OK);
  EXPECT_EQ(request.rectangleResult, TE_OK);
  EXPECT_EQ(request.rectangleId, 1);
  EXPECT_EQ(request.itemResult, TE_OK);
  EXPECT_EQ(request.itemId, 2);
  // The module has freed its items; the kernel's copy lives on until it is
  // removed.
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgRemoveGraphicsItem, 1, 0), TE_OK);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgRemoveGraphicsItem, 1, 0), TE_OK) << "no longer there";
  ASSERT_EQ(api.CustomMessage(session, kFakeEmulAddGraphicsItems, 0, reinterpret_cast<uint64_t>(&request)), TE_OK);
  EXPECT_EQ(request.rectangleId, 3);
  EXPECT_EQ(request.itemId, 4);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgRemoveGraphicsItem, 0, 0), TE_OK);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgAddGraphicsItem, 0, 0), TE_INVALID_PARAM);
}

}  // namespace
}  // namespace kerneltest
