/*
 * Runs a VT module inside the real kernel library, with a loopback socket or a given port as its
 * host. SetUp loads the kernel and opens the listener; Start or StartWithHost must then connect
 * before the other calls, which all work on the session made there. Feed puts host bytes straight
 * into the kernel's input, and the screen is read back through its exports. Bytes going to the
 * host are collected in sent by an output filter.
 */
#include "vtkernelsession.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "api/cellattr.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::vt::testing {

void VtKernelSession::SetUp() {
  ::ql::testing::TempHomeTest::SetUp();
  std::string error;
  ASSERT_TRUE(api.LoadFrom(QL_VT_KERNEL_DIR, &error)) << error;
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0, so the system picks a free one and tests running side by side do not
  // collide.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener_, 1), 0);
}

void VtKernelSession::TearDown() {
  if (peer_ >= 0) close(peer_);
  if (listener_ >= 0) close(listener_);
  KernelHostTest::TearDown();
}

// Null when the library does not export the name, so callers test the result before they call it.
template <typename Export>
Export VtKernelSession::Bind(const char* name) const {
  return reinterpret_cast<Export>(dlsym(api.Library(), name));
}

bool VtKernelSession::Start(const std::string& module, const std::string& extraSettings) {
  // Asks which port the system picked. The listen queue completes the connection before accept is
  // called, so Connect can wait for it first, and accept is not reached if it failed.
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  if (!Connect(module, ntohs(address.sin_port), extraSettings)) return false;
  peer_ = accept(listener_, nullptr, nullptr);
  return peer_ >= 0;
}

bool VtKernelSession::StartWithHost(const std::string& module, uint16_t port, const std::string& extraSettings) {
  return Connect(module, port, extraSettings);
}

bool VtKernelSession::Connect(const std::string& module, int32_t port, const std::string& extraSettings) {
  const std::filesystem::path directory = Home().Path(".config/Corvane/Quillon4");
  std::filesystem::create_directories(directory);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the kernel starts the session by its name, vt.
  std::ofstream(directory / "vt.qlc", std::ios::binary)
      << "[Session]\r\nCommunications=fakecomms.dll\r\nEmulation=" << module << "\r\nFileTransfer=\r\nAutoConnect=0\r\n"
      << extraSettings;
  EXPECT_EQ(Initialise(), TE_OK);
  session = CreateSession();
  EXPECT_EQ(api.SessionStartW(session, u"vt"), TE_OK);
  EXPECT_EQ(api.PropSetValueW(session, u"comms.Port", 0, &port), TE_OK);
  EXPECT_EQ(api.CustomMessage(session, kFakeCommsConnect, 0, 0), TE_OK);
  const bool connected = ::kerneltest::PumpUntil([&] {
    // Reset on each poll, so a query that fills in nothing is not taken for the connected state,
    // 1.
    int32_t state = -1;
    api.CustomMessage(session, kKernelMsgCommsState, 0, reinterpret_cast<uint64_t>(&state));
    return state == 1;
  });
  EXPECT_TRUE(connected);
  const auto registerFilter = Bind<decltype(&RegisterFilter)>("RegisterFilter");
  int32_t id = 0;
  EXPECT_TRUE(registerFilter);
  if (registerFilter) {
    // The filter gets this object as its user data, which is how the static callback finds the
    // sent string to append to.
    EXPECT_EQ(registerFilter(session, kStreamHostOutput, reinterpret_cast<uint64_t>(this), &CaptureOutput,
                             u"capture", &id),
              TE_OK);
  }
  // The checks above do not stop the function, so any failure among them also counts as a failed
  // start.
  return connected && !::testing::Test::HasFailure();
}

int32_t VtKernelSession::CaptureOutput(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t*) {
  auto* test = reinterpret_cast<VtKernelSession*>(userData);
  if (*data) test->sent.append(static_cast<const char*>(*data), *length);
  return 0;
}

void VtKernelSession::Feed(const std::string& bytes) {
  const auto insert = Bind<decltype(&InsertCommsInput)>("InsertCommsInput");
  ASSERT_TRUE(insert);
  const int32_t result = insert(session, reinterpret_cast<const uint8_t*>(bytes.data()),
                                static_cast<int32_t>(bytes.size()), 0, 0);
  // Queued input is accepted too; the pumping that follows gives the kernel time to work through
  // it before a test reads the screen.
  ASSERT_TRUE(result == TE_OK || result == TE_QUEUED) << result;
  ::kerneltest::PumpFor(std::chrono::milliseconds(200));
}

std::string VtKernelSession::Line(int32_t row) {
  const auto read = Bind<decltype(&DispReadDataW)>("DispReadDataW");
  EXPECT_TRUE(read) << "the kernel has no DispReadDataW";
  if (!read) return {};
  // Reads at most 80 columns, and fewer if the kernel reports a smaller count.
  std::u16string text(80, u' ');
  uint64_t count = 0;
  EXPECT_EQ(read(session, row, 0, text.data(), nullptr, text.size(), &count), TE_OK);
  text.resize(std::min<uint64_t>(count, text.size()));
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(text);
}

uint32_t VtKernelSession::Flags(int32_t row, int32_t column) {
  // Reads the attribute of a single cell and passes no text buffer. Without the export the flags
  // are 0.
  const auto read = Bind<decltype(&DispReadDataW)>("DispReadDataW");
  CellAttr attribute{};
  uint64_t count = 0;
  if (read) {
    EXPECT_EQ(read(session, row, column, nullptr, &attribute, 1, &count), TE_OK);
  }
  return attribute.flags;
}

std::pair<uint32_t, uint32_t> VtKernelSession::Cursor() {
  const auto position = Bind<decltype(&DispGetCursorPos)>("DispGetCursorPos");
  EXPECT_TRUE(position) << "the kernel has no DispGetCursorPos";
  uint32_t row = 0;
  uint32_t column = 0;
  if (position) {
    EXPECT_EQ(position(session, &row, &column), TE_OK);
  }
  return {row, column};
}

void VtKernelSession::Type(const std::u16string& text) {
  const auto type = Bind<decltype(&KbdTextW)>("KbdTextW");
  ASSERT_TRUE(type) << "the kernel has no KbdTextW";
  EXPECT_EQ(type(session, text.data(), text.size()), TE_OK);
}

std::string VtKernelSession::Key(uint32_t key) {
  // Drops earlier output, so the result holds only what was sent from this key on. The wait ends
  // with the first bytes to arrive.
  sent.clear();
  const auto emKey = Bind<decltype(&KbdEmKey)>("KbdEmKey");
  EXPECT_TRUE(emKey);
  if (emKey) {
    EXPECT_EQ(emKey(session, key), TE_OK);
  }
  ::kerneltest::PumpUntil([&] { return !sent.empty(); });
  return sent;
}

int32_t VtKernelSession::KeyCount() {
  const auto keyList = Bind<decltype(&EmGetKeyList)>("EmGetKeyList");
  const EmKeyListEntry* list = nullptr;
  // Stays -1 if the export is absent, which no real count can be.
  int32_t count = -1;
  EXPECT_TRUE(keyList);
  if (keyList) {
    EXPECT_EQ(keyList(session, &list, &count), TE_OK);
  }
  return count;
}

}  // namespace ql::vt::testing
