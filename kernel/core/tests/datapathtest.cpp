/*
 * Brings up sessions on fake modules and lets the tests drive and watch them. StartSession writes
 * the configuration, initialises the kernel, starts the session and binds the exports; Connect
 * relies on the session handle and the commConnect pointer this leaves behind. Screen rows are
 * read with the emulation's kernel pointer, the connection state with the session handle. Waiting
 * means pumping until a condition holds.
 */
#include "datapathtest.h"

#include <fstream>

#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"

namespace kerneltest {

void DataPathTest::StartSession(const std::string& settings, const std::string& emulation,
                                const std::string& fileTransfer, const std::string& comms) {
  emulation_ = emulation;
  // A test may start several sessions in turn on the one kernel, each on a
  // configuration of its own: the kernel's INI cache may not see a file
  // rewritten within its check interval.
  const std::string config = sessionsStarted_++ == 0 ? "datapath" : "datapath" + std::to_string(sessionsStarted_);
  // The counter has already moved on when the suffix is built, so the names run datapath,
  // datapath2, datapath3.
  WriteConfig(config, comms + ".dll", emulation + ".dll", fileTransfer);
  // Opened for appending: WriteConfig has to come first, and the settings follow what it wrote.
  std::ofstream(Home().Path(".config/Corvane/Quillon4/" + config + ".qlc"), std::ios::binary | std::ios::app)
      << settings;
  // A further session in the same test finds the kernel already initialised, which is accepted
  // too.
  const int32_t initialised = Initialise();
  ASSERT_TRUE(initialised == TE_OK || initialised == TE_ALREADYINITIALISED) << initialised;
  session = StartWith(config);
  context = FakeModule(emulation + ".so").KernelSession();
  ASSERT_NE(context, nullptr);
  ASSERT_NO_FATAL_FAILURE(BindExports());
}

void DataPathTest::BindExports() {
  commConnect = Bind<decltype(commConnect)>("CommConnect");
  commDisconnect = Bind<decltype(commDisconnect)>("CommDisconnect");
  commGetConnectState = Bind<decltype(commGetConnectState)>("CommGetConnectState");
  commBreak = Bind<decltype(commBreak)>("CommBreak");
  commSelectHostW = Bind<decltype(commSelectHostW)>("CommSelectHostW");
  commSendData = Bind<decltype(commSendData)>("CommSendData");
  insertCommsOutput = Bind<decltype(insertCommsOutput)>("InsertCommsOutput");
  insertCommsInput = Bind<decltype(insertCommsInput)>("InsertCommsInput");
  kbdTextW = Bind<decltype(kbdTextW)>("KbdTextW");
  kbdTextM = Bind<decltype(kbdTextM)>("KbdTextM");
  kbdMacroW = Bind<decltype(kbdMacroW)>("KbdMacroW");
  kbdKeyPress = Bind<decltype(kbdKeyPress)>("KbdKeyPress");
  kbdEmKey = Bind<decltype(kbdEmKey)>("KbdEmKey");
  emGetKeyList = Bind<decltype(emGetKeyList)>("EmGetKeyList");
  registerFilter = Bind<decltype(registerFilter)>("RegisterFilter");
  unregisterFilter = Bind<decltype(unregisterFilter)>("UnregisterFilter");
  getFilterChain = Bind<decltype(getFilterChain)>("GetFilterChain");
  moveFilter = Bind<decltype(moveFilter)>("MoveFilter");
  for (void* bound : {reinterpret_cast<void*>(commConnect), reinterpret_cast<void*>(emGetKeyList),
                      reinterpret_cast<void*>(moveFilter), reinterpret_cast<void*>(kbdTextM)})
    ASSERT_NE(bound, nullptr);
}

void DataPathTest::Connect() {
  ASSERT_NE(host.Port(), 0);
  const int32_t port = host.Port();
  ASSERT_EQ(api.PropSetValueW(session, u"comms.Port", 0, &port), TE_OK);
  ASSERT_EQ(commConnect(session), TE_OK);
  // Accept is tried on each pass, and the state is asked only once it succeeds.
  ASSERT_TRUE(PumpUntil([&] { return host.Accept() && ConnectState() == 1; }));
}

std::u16string DataPathTest::Row(int32_t row) {
  char16_t cells[80] = {};
  CellAttr attributes[80] = {};
  if (Bind<ExpScrReadTRectFn>("ExpScrReadTRect")(context, row, 0, row, 79, cells, 80, attributes, 80) != TE_OK)
    return u"?";
  std::u16string text(cells, 80);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased. An empty result thus means a blank row, and ? a failed read.
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

bool DataPathTest::HostReceives(size_t count) {
  // Draining inside the condition lets the count grow while pumping; more bytes than asked for
  // also satisfy it.
  return PumpUntil([&] {
    host.Drain();
    return host.Received().size() >= count;
  });
}

// A failed query gives -1, which matches neither state.
int32_t DataPathTest::ConnectState() {
  int32_t state = -1;
  return commGetConnectState(session, &state) == TE_OK ? state : -1;
}

}  // namespace kerneltest
