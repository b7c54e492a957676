// hllapi.so as a new user's program meets it: a termvt session of
// qln4gui.so under the test's X server, over telnet.dll to telnetd on
// 127.0.0.1 running a shell, and programs of their own that load the
// library: the test's peer, and a small C program linked against it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/hllapilibrary.h"
#include "librarypeer.h"
#include "platform/messages.h"
#include "telnetsessiontesting.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

// POSIX leaves this declaration to the program; the C example is started with this environment.
extern char** environ;

namespace ql::gui::test {
namespace {

using ql::hllapi::test::CallResult;
using ql::hllapi::test::LibraryPeer;
using ql::testing::RunUntil;

constexpr char kBanner[] = "Quillon HLLAPI test host";
// The script prints the banner, then becomes an interactive shell. Its text must stay equal to
// kBanner, and its prompt must stay the '$' that PromptRow looks for.
constexpr char kLogin[] = "#!/bin/sh\necho 'Quillon HLLAPI test host'\nPS1='$ ' exec /bin/sh -i\n";
// Screen positions count from 1 along the rows, so the tests compute them as row * 80 + column +
// 1, with row and column from 0.
constexpr int32_t kColumns = 80;

// Runs a live session in this process while the programs that use the library run in others. A
// test must therefore wait with RunUntil, which lets the session go on working; a plain blocking
// wait would keep it from answering.
class HllapiHostTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kLogin, "HLLAPI programs on a shell"));
    // The short name A is what the tests connect to. The port is read from telnetd_, so the
    // profile is written only after OpenWindow.
    Home().WriteFile("host.qlc",
                     "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                     "HLLAPIShortName=A\n[Telnet]\nHost=127.0.0.1\nPortNo=" +
                         std::to_string(telnetd_->Port()) + "\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("host.qlc").c_str()), 0);
    // The tests take PromptRow as their starting point, so the shell has to be ready before they
    // begin.
    ASSERT_TRUE(RunUntil([&] { return PromptRow() >= 0; })) << "the shell's prompt";
    // A slow machine should not make calls between the processes fail; StartPeer gives the peer
    // the same limit, and TearDown sets 500 again.
    ql::SetRemoteMessageTimeout(30000);
  }
  void TearDown() override {
    // The peer goes first, while the session it may be connected to still exists.
    peer_.reset();
    ql::SetRemoteMessageTimeout(500);
    TelnetSessionTest::TearDown();
  }

  LibraryPeer& StartPeer() {
    // The callback runs this process's pending messages, since the session that has to answer the
    // peer lives here. On a second call the old peer is destroyed, and references to it end.
    peer_ = std::make_unique<LibraryPeer>([] { ql::testing::RunPending(); });
    EXPECT_TRUE(peer_->Ready());
    EXPECT_EQ(peer_->Command("timeout 30000"), "ok");
    return *peer_;
  }
  // The last row that shows the bare prompt, or -1.
  int32_t PromptRow() const {
    // The whole row must equal the prompt, so a row such as "$ echo hi" with a typed command does
    // not count.
    for (int32_t row = 23; row >= 0; --row)
      if (Row(row) == u"$") return row;
    return -1;
  }
  int32_t BannerRow() const {
    for (int32_t row = 0; row < 24; ++row)
      if (Row(row) == Utf8ToUtf16(kBanner)) return row;
    return -1;
  }
  std::string TraceFile() const { return Home().Path(".local/state/quillon/QuillonHLLAPIV4.log"); }

  std::unique_ptr<LibraryPeer> peer_;
};

TEST_F(HllapiHostTest, AProgramReadsTheScreenTypesAndFinds) {
  LibraryPeer& peer = StartPeer();
  ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  // Taken before anything is typed, since the rows below are counted from it.
  const int32_t prompt = PromptRow();

  // The screen as the host drew it: the connection's line, the banner.
  const CallResult screen = peer.Call(HA_COPY_PS, "", 0, 0, 24 * kColumns);
  EXPECT_EQ(screen.code, static_cast<uint32_t>(APIOK));
  const int32_t bannerRow = BannerRow();
  ASSERT_GE(bannerRow, 0);
  // The banner's 24 characters are followed by 56 blanks to fill the row of 80; the copied screen
  // has no line ends.
  EXPECT_EQ(screen.buffer.substr(static_cast<size_t>(bannerRow * kColumns), kColumns),
            kBanner + std::string(kColumns - strlen(kBanner), ' '));

  // termvt gives the session no key mnemonics: Enter is its character.
  const CallResult typed = peer.Text(HA_SENDKEY, "echo hi\r");
  EXPECT_EQ(typed.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(typed.buffer, "echo hi\r") << "the caller's keys stay";
  // Waits for the next prompt as well as the output, so the shell is ready for more input.
  ASSERT_TRUE(RunUntil([&] { return Row(prompt + 1) == u"hi" && Row(prompt + 2) == u"$"; }))
      << Utf16ToUtf8(Row(prompt)) << " / " << Utf16ToUtf8(Row(prompt + 1));
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIOK));

  // The command's "hi" first, then from there on the output's.
  const CallResult found = peer.Text(HA_SEARCH_PS, "hi");
  EXPECT_EQ(found.code, static_cast<uint32_t>(APIOK));
  // In "$ echo hi" the h is the eighth character. With the prompt in row 2 that is position 168.
  EXPECT_EQ(found.length, static_cast<uint32_t>(kColumns * prompt + 8));
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "SRCHFROM").code, static_cast<uint32_t>(APIOK));
  // Starting one place past the first hit leaves the command line's "hi" out. With the prompt in
  // row 2 the search starts at 169 and finds the output at 241.
  const CallResult output = peer.Text(HA_SEARCH_PS, "hi", kColumns * prompt + 9);
  EXPECT_EQ(output.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(output.length, static_cast<uint32_t>(kColumns * (prompt + 1) + 1));

  // A VT screen has no fields: nothing is copied.
  const CallResult field = peer.Call(HA_COPY_FIELD_TO_STR, "", 7, kColumns * bannerRow + 1, 7);
  EXPECT_EQ(field.code, static_cast<uint32_t>(APINOFIELD));
  // The seven dots are what the buffer held before the call.
  EXPECT_EQ(field.buffer, ".......");

  // Key-macro text through SendKey, with the key's name.
  EXPECT_EQ(peer.Text(HA_SENDKEY, "{EmKeys}echo there{Return}").code, static_cast<uint32_t>(APIOK));
  // The second command was typed in row prompt + 2, so its output is one row lower.
  ASSERT_TRUE(RunUntil([&] { return Row(prompt + 3) == u"there"; })) << Utf16ToUtf8(Row(prompt + 2));
  EXPECT_EQ(peer.Text(HA_DISCONNECT_PS, "").code, static_cast<uint32_t>(APIOK));
}

TEST_F(HllapiHostTest, WindowCoordinatesFollowTheFrame) {
  LibraryPeer& peer = StartPeer();
  // Window services keep their own table of sessions, so no HA_CONNECT_PS is needed first.
  ASSERT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "A", 0).code, static_cast<uint32_t>(APIOK));
  const auto rectangle = [&] {
    const CallResult where = peer.Call(HA_QUERY_WINDOW_COORDS, "A", 17, 0, 17);
    EXPECT_EQ(where.code, static_cast<uint32_t>(APIOK));
    wxRect rect;
    int32_t values[4] = {};
    // The 17 bytes are the short name and four 32-bit values, which therefore start at the odd
    // offset 1 and are copied out. wxRect counts both corners as inside, hence the 1 taken off:
    // left 60, bottom 470, right 660, top 50 gives a size of 600 by 420.
    if (where.buffer.size() == 17) memcpy(values, where.buffer.data() + 1, sizeof values);
    // Left, bottom, right, top; right and bottom just outside.
    return wxRect(wxPoint(values[0], values[3]), wxPoint(values[2] - 1, values[1] - 1));
  };
  EXPECT_EQ(rectangle(), frame_->GetRect());
  const wxRect before = frame_->GetRect();
  frame_->SetSize(60, 50, 600, 420);
  // The new size may take effect later and differ from the one asked for, so the test waits for a
  // change and compares with the frame's actual rectangle.
  ASSERT_TRUE(RunUntil([&] { return frame_->GetRect() != before; }));
  EXPECT_EQ(rectangle(), frame_->GetRect());
}

TEST_F(HllapiHostTest, TheTraceIsPrivateAndOnlyWhenAskedFor) {
  {
    LibraryPeer& peer = StartPeer();
    ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
    EXPECT_EQ(peer.Text(HA_DISCONNECT_PS, "").code, static_cast<uint32_t>(APIOK));
  }
  struct stat status {};
  EXPECT_NE(stat(TraceFile().c_str(), &status), 0) << "no trace unless asked for";

  // Set before the second peer starts, so that its process has the variable from the beginning;
  // the first peer ran without it.
  Home().SetVariable("QUILLON_HLLAPI_LOG", "1");
  LibraryPeer& peer = StartPeer();
  ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(peer.Text(HA_SENDKEY, "secret").code, static_cast<uint32_t>(APIOK));
  ASSERT_EQ(stat(TraceFile().c_str(), &status), 0);
  // Only the owner may read the file, which matters because it holds typed text, as the last check
  // shows.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const std::string trace = ql::testing::TempHome::ReadFile(TraceFile());
  EXPECT_NE(trace.find("    ConnectSession (A)\n"), std::string::npos);
  EXPECT_NE(trace.find("    ConnectSession ... connected!\n"), std::string::npos);
  // The second line is the name that ReturnCodeName gives for code 0.
  EXPECT_NE(trace.find("Exit hllapi - return code = 0 (0x0)\n    APIOK\n"), std::string::npos);
  EXPECT_NE(trace.find("  secret\n"), std::string::npos) << "the dump of what was typed";
}

// A C program linked against hllapi.so, as a user's program is.
TEST_F(HllapiHostTest, ACProgramDrivesTheSession) {
  const int32_t prompt = PromptRow();
  const std::string output = Home().Path("example.out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program's standard output goes to a file, which is read once it has ended.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The argument list needs writable characters, so the texts are held in strings that outlive the
  // spawn.
  std::string program = QL_HLLAPI_EXAMPLE, name = "A", keys = "echo from-c\r", find = "from-c";
  char* argv[] = {program.data(), name.data(), keys.data(), find.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // WNOHANG makes this a poll: a blocking waitpid would stop the session whose answers the program
  // is waiting for.
  ASSERT_TRUE(RunUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
  const std::string text = ql::testing::TempHome::ReadFile(output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_NE(text.find("connect 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("status 0 24 80\n"), std::string::npos) << text;
  // The program cuts trailing blanks, so the line ends right after the banner, and it counts rows
  // from 0 as BannerRow does.
  EXPECT_NE(text.find("row " + std::to_string(BannerRow()) + ": " + std::string(kBanner) + "\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("sendkey 0\n"), std::string::npos) << text;
  // The first hit is in the typed command "$ echo from-c", again at the eighth character.
  EXPECT_NE(text.find("search 0 " + std::to_string(kColumns * prompt + 8) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("disconnect 0\n"), std::string::npos) << text;
  // The search can succeed on the echoed command alone, so the command's output is waited for
  // separately.
  ASSERT_TRUE(RunUntil([&] { return Row(prompt + 1) == u"from-c"; })) << "the host ran the command";
}

}  // namespace
}  // namespace ql::gui::test
