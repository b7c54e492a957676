/*
 * Drives a kernel through exports looked up by name, so a test can run telnet sessions and read
 * their screens. SetUp resolves the exports before anything else may call them. A test then writes
 * a configuration, starts a session under the same name, and types and polls. Row does all the
 * screen reading, and the searches and dumps build on it.
 */
#include "terminalsession.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "text/utf16.h"

namespace telnettest {

void TerminalSessionTest::SetUp() {
  KernelHostTest::SetUp();
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n");
  kbdTextW = reinterpret_cast<decltype(kbdTextW)>(Export("KbdTextW"));
  dispReadDataW = reinterpret_cast<decltype(dispReadDataW)>(Export("DispReadDataW"));
  commConnect = reinterpret_cast<decltype(commConnect)>(Export("CommConnect"));
  commGetConnectState = reinterpret_cast<decltype(commGetConnectState)>(Export("CommGetConnectState"));
  ASSERT_NE(kbdTextW, nullptr);
  ASSERT_NE(dispReadDataW, nullptr);
  ASSERT_NE(commConnect, nullptr);
  ASSERT_NE(commGetConnectState, nullptr);
}

void* TerminalSessionTest::Export(const char* name) const { return dlsym(api.Library(), name); }

void TerminalSessionTest::WriteConfig(const std::string& name, uint16_t port, const std::string& telnetSettings) {
  const std::filesystem::path directory = Home().Path(configHome + "/Corvane/Quillon4");
  std::filesystem::create_directories(directory);
  // Binary mode keeps each \r\n as written. The caller's settings come last, so they fall under
  // [Telnet].
  std::ofstream(directory / (name + ".qlc"), std::ios::binary)
      << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\n"
      << "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" << port << "\r\n"
      << telnetSettings;
}

uint64_t TerminalSessionTest::StartSession(const std::string& name) {
  // Later sessions of the same test share the kernel initialised here.
  if (!initialised_) {
    EXPECT_EQ(Initialise(), TE_OK);
    initialised_ = true;
  }
  const uint64_t session = CreateSession();
  // Listening starts before the session does, so a connection made during the start is recorded
  // too.
  EXPECT_EQ(connectEvents.Listen(api, session, NEV_CONNECT), TE_OK);
  EXPECT_EQ(api.SessionStartW(session, ql::Utf8ToUtf16(name).c_str()), TE_OK);
  return session;
}

// A failed call gives -1, so a caller polling for 1 just keeps waiting.
int32_t TerminalSessionTest::ConnectState(uint64_t session) {
  int32_t state = -1;
  return commGetConnectState(session, &state) == TE_OK ? state : -1;
}

std::u16string TerminalSessionTest::Row(uint64_t session, int32_t row, CellAttr* attributes) {
  char16_t cells[kColumns] = {};
  CellAttr attrs[kColumns] = {};
  uint64_t count = 0;
  if (dispReadDataW(session, row, 0, cells, attrs, kColumns, &count) != TE_OK) return u"?";
  // Copies all kColumns attributes, whatever the count, so the caller's array needs room for 80.
  if (attributes) std::copy(attrs, attrs + kColumns, attributes);
  std::u16string text(cells, std::min<uint64_t>(count, kColumns));
  // Zero cells become blanks before trimming: A, 0, B, 0 reads "A B". On a blank row
  // find_last_not_of gives npos, and npos + 1 is 0, so everything is erased.
  for (char16_t& cell : text) {
    if (cell == 0) cell = u' ';
  }
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

// Text that wraps onto a second row is not found, nor is text ending in a blank.
bool TerminalSessionTest::Shows(uint64_t session, const std::u16string& text) {
  for (int32_t row = 0; row < kRows; ++row) {
    if (Row(session, row).find(text) != std::u16string::npos) return true;
  }
  return false;
}

bool TerminalSessionTest::ScreenShows(uint64_t session, const std::u16string& text) {
  return kerneltest::PumpUntil([&] { return Shows(session, text); });
}

void TerminalSessionTest::Type(uint64_t session, const std::u16string& text) {
  ASSERT_EQ(kbdTextW(session, text.c_str(), text.size()), TE_OK);
}

std::string TerminalSessionTest::Screen(uint64_t session) {
  std::string all;
  for (int32_t row = 0; row < kRows; ++row) all += ql::Utf16ToUtf8(Row(session, row)) + "\n";
  return all;
}

}  // namespace telnettest
