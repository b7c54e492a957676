// The FTP client's calls against a server whose replies and data
// connections the input chooses (fuzzftpserver.h), over loopback sockets.
// The first byte shares the rest of the input between the client's calls
// and the server's answers. After every call a client still connected must
// have read every reply in order (their numbers never go down, and the
// last one answers the last command the server received), and a call that
// succeeded must have the server's success behind it: a log-on the server
// accepted, the folder of PWD and the size of SIZE as the server gave them
// in the standard form, a download or listing whose data the server sent
// whole with a 2xx final reply (the file holding exactly those bytes), an
// upload the server answered with 2xx and, where it read to the end,
// received whole, and commands the server did not refuse.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "ftpclient/ftpclient.h"
#include "fuzzbytes.h"
#include "fuzzfail.h"
#include "fuzzftpserver.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

// The number a reply line ends with (" #n"); false for a line without one.
bool TagOf(std::string_view line, size_t& tag) {
  const size_t mark = line.rfind(" #");
  if (mark == std::string_view::npos || mark + 2 == line.size()) return false;
  size_t value = 0;
  for (const char c : line.substr(mark + 2)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  tag = value;
  return true;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Checks the order of the replies as they are read, and interrupts a
// transfer at its first progress when asked to.
class CheckingSink : public ftp::FtpClientSink {
 public:
  void OnProtocolTrace(int direction, const std::string& text) override {
    size_t tag = 0;
    if (direction != ftp::kFtpTraceReply || !TagOf(text, tag)) return;
    if (tag < lastTag_) Fail("a reply read after a later one");
    lastTag_ = tag;
  }
  void OnTransferProgress(int /*direction*/, uint64_t /*bytes*/, int /*percent*/) override {
    if (interrupting && client) client->Interrupt();
  }

  ftp::FtpClient* client = nullptr;
  bool interrupting = false;

 private:
  size_t lastTag_ = 0;
};

class Exchange {
 public:
  Exchange(FuzzFtpServer& server, FuzzBytes& calls, const ScratchFile& scratch)
      : server_(server), calls_(calls), upload_(scratch), download_(scratch.Directory() + "/download.bin") {
    sink_.client = &client_;
    ftp::FtpClientSettings& settings = client_.Settings();
    settings.host = "127.0.0.1";
    settings.port = server.Port();
    settings.user = "user";
    settings.password = "secret";
    settings.overwriteLocal = true;
    // Longer than the server ever keeps the client waiting.
    settings.idleTimeoutMs = 20000;
  }

  void Run() {
    Call(10);
    for (int calls = 0; calls < 16 && !calls_.Empty(); ++calls) Call(calls_.Below(14));
    client_.LogOff();
  }

 private:
  // Runs one call of the client and checks it.
  void Call(size_t which) {
    start_ = server_.Received();
    switch (which) {
      case 0: {
        std::string folder;
        if (client_.CurrentFolder(folder) == 0) {
          const ServedCommand pwd = Last({"PWD"});
          if (!pwd.wellFormed || pwd.folder != folder) Fail("a folder the server did not give");
        }
        break;
      }
      case 1: {
        uint64_t size = 0;
        if (client_.FileSize("f.bin", size) == 0) {
          const ServedCommand served = Last({"SIZE"});
          if (!served.wellFormed || served.size != size) Fail("a size the server did not give");
        }
        break;
      }
      case 2: Accepted(client_.Command("SYST"), "SYST", 399); break;
      case 3:
      case 4: Download(which == 4); break;
      case 5:
        if (client_.List() == 0) Whole(Last({"LIST"}));
        break;
      case 6: Upload(); break;
      case 7: {
        bool exists = false;
        client_.FileExists("f.bin", exists);
        break;
      }
      case 8: Accepted(client_.ChangeFolder("sub"), "CWD", 299); break;
      case 9:
        if (client_.Rename("a", "b") == 0) {
          if (Last({"RNFR"}).finalCode / 100 != 3) Fail("a rename the server did not take up");
          Accepted(0, "RNTO", 299);
        }
        break;
      case 10:
        if (client_.LogOn() == 0 && !Last({"USER ", "PASS "}).loggedOn) Fail("a log-on the server did not accept");
        break;
      case 11: Accepted(client_.Command("NOOP"), "NOOP", 399); break;
      case 12: client_.Configure(calls_.Below(2) ? "CalculatePercentDone=True" : "CalculatePercentDone=False"); break;
      default: Accepted(client_.MakeFolder("made"), "MKD", 299); break;
    }
    InStep();
  }

  // A client still connected has read the reply to the last command.
  void InStep() {
    if (!client_.Connected()) return;
    const std::string& text = client_.LastReply();
    const size_t lastLine = text.rfind('\n');
    size_t tag = 0;
    if (!TagOf(std::string_view(text).substr(lastLine == std::string::npos ? 0 : lastLine + 1), tag) ||
        tag != server_.Received())
      Fail("the last reply read does not answer the last command");
  }

  // The last command of this call that begins with one of the words, once
  // the server has done with it.
  ServedCommand Last(std::initializer_list<std::string_view> starts) {
    for (size_t index = server_.Received(); index > start_; --index) {
      const ServedCommand served = server_.Served(index - 1);
      for (const std::string_view start : starts)
        if (std::string_view(served.line).starts_with(start)) return served;
    }
    Fail("a call succeeded without its command");
  }

  void Accepted(int result, std::string_view verb, int highest) {
    if (result != 0) return;
    const int code = Last({verb}).finalCode;
    if (code < 100 || code > highest) Fail("a command the server refused succeeded");
  }

  static void Whole(const ServedCommand& served) {
    if (served.finalCode / 100 != 2 || !served.accepted || !served.dataWhole)
      Fail("a transfer succeeded without its data sent whole and a 2xx reply");
  }

  void Download(bool interrupting) {
    unlink(download_.c_str());
    sink_.interrupting = interrupting;
    const int result = client_.Download("f.bin", download_);
    sink_.interrupting = false;
    const bool there = access(download_.c_str(), F_OK) == 0;
    if (result != 0) {
      if (there) Fail("a failed download left a file");
      return;
    }
    const ServedCommand served = Last({"RETR"});
    Whole(served);
    if (!there || ReadWhole(download_) != served.data) Fail("a download whose file is not what the server sent");
  }

  void Upload() {
    const std::string content = calls_.Take(calls_.Upto(200000));
    upload_.Write(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    if (client_.Upload(upload_.NarrowPath(), "u.bin") != 0) return;
    const ServedCommand served = Last({"STOR"});
    if (served.finalCode / 100 != 2) Fail("an upload the server refused succeeded");
    if (served.dataWhole && served.data != content) Fail("an upload the server read whole got other bytes");
  }

  FuzzFtpServer& server_;
  FuzzBytes& calls_;
  const ScratchFile& upload_;
  const std::string download_;
  CheckingSink sink_;
  ftp::FtpClient client_{sink_};
  // The commands the server had received when the call began.
  size_t start_ = 0;
};

int TestOneInput(const uint8_t* data, size_t size) {
  static FuzzFtpServer server;
  static const ScratchFile scratch("upload.bin");
  if (size == 0) return 0;
  const size_t share = (size - 1) * data[0] / 256;
  FuzzBytes calls(data + 1, share);
  server.Start(data + 1 + share, size - 1 - share);
  {
    Exchange exchange(server, calls, scratch);
    exchange.Run();
  }
  server.Finish();
  return 0;
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
