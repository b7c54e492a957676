// telnet.dll finds its host in the kernel's hosts table: qln4core.so starts
// a session whose configuration names a host by the name the table gives
// it, and telnet.dll connects to the table's address, a scripted host on
// 127.0.0.1.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "kernelhosttest.h"
#include "testing/scriptedhost.h"

namespace telnettest {
namespace {

using ql::testing::HostStep;

class TableHost : public kerneltest::KernelHostTest {
 protected:
  template <typename Export>
  Export Bind(const char* name) const {
    // dlsym gives null for a name the library does not export, so the test asserts its three
    // pointers before it calls through them.
    return reinterpret_cast<Export>(dlsym(api.Library(), name));
  }
  // Whether the screen's first rows hold the text.
  bool ScreenShows(uint64_t session, const std::u16string& text) {
    const auto readData = Bind<decltype(&::DispReadDataW)>("DispReadDataW");
    // Output arrives while the kernel is pumped, so the rows are read afresh on each try until the
    // text shows or PumpUntil gives up.
    return kerneltest::PumpUntil([&] {
      for (int32_t row = 0; row < 4; ++row) {
        char16_t cells[80] = {};
        uint64_t count = 0;
        if (readData(session, row, 0, cells, nullptr, 80, &count) != TE_OK) continue;
        // The count is capped at 80, the size of cells, so the string cannot be built past the
        // array. Each row is searched alone, so text wrapped across two rows is not found.
        if (std::u16string(cells, std::min<uint64_t>(count, 80)).find(text) != std::u16string::npos) return true;
      }
      return false;
    });
  }
};

TEST_F(TableHost, ASessionConnectsToTheAddressOfATableName) {
  // The script runs in order: the greeting goes out on connection, then the host waits for "typed"
  // and closes. Done and Succeeded at the end of the test therefore cover both directions.
  ql::testing::ScriptedHost host({
      HostStep::Send("reached through the table\r\n"),
      HostStep::Expect("typed"),
      HostStep::Close(),
  });
  ASSERT_TRUE(host.Started());
  // HostsTable names the section [Lab], and an entry there has the address as its key and the
  // host's name as its value.
  Home().WriteFile("quillon.ini",
                   "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n"
                   "[telnet]\nHostsTable=[Lab]\n[Lab]\n127.0.0.1=Lab machine\n");
  // Host holds the table's name and no address, so the scripted host is reached only if the name
  // is looked up. The port is the one the scripted host got, since the table entry carries none.
  Home().WriteFile(".config/Corvane/Quillon4/lab.qlc",
                   "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\nAutoConnect=0\r\n"
                   "[Telnet]\r\nHost=Lab machine\r\nPortNo=" +
                       std::to_string(host.Port()) + "\r\n");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  ASSERT_EQ(api.SessionStartW(session, u"lab"), TE_OK);

  const auto connect = Bind<decltype(&::CommConnect)>("CommConnect");
  const auto connectState = Bind<decltype(&::CommGetConnectState)>("CommGetConnectState");
  const auto typeText = Bind<decltype(&::KbdTextW)>("KbdTextW");
  ASSERT_TRUE(connect && connectState && typeText);
  // AutoConnect=0 in the session file leaves connecting to this call.
  ASSERT_EQ(connect(session), TE_OK);
  EXPECT_TRUE(ScreenShows(session, u"reached through the table"));
  int32_t state = 0;
  EXPECT_EQ(connectState(session, &state), TE_OK);
  EXPECT_EQ(state, 1);
  // The length counts UTF-16 units: five letters and the carriage return make 6.
  ASSERT_EQ(typeText(session, u"typed\r", 6), TE_OK);
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return host.Done(); }));
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
}

}  // namespace
}  // namespace telnettest
