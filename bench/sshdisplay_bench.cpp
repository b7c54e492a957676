// MB/s from a real sshd through the ssh module into the display: a session
// of the real kernel with ssh.so and termvt.so, as a host program runs it,
// whose shell writes a block of text; the time runs from typing the command
// until its end marker shows on the screen.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "api/events.h"
#include "api/records.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "platform/messages.h"
#include "testing/sshdserver.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::bench {

namespace {

constexpr size_t kBlockBytes = 4 << 20;

int32_t AnswerYes(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  reinterpret_cast<QueryUserRecord*>(lParam)->response = kAnswerYes;
  return 0;
}

// One connected session, made once for all runs.
class SshSession {
 public:
  bool Start(std::string& error) {
    setenv("QL_BIN_DIR", QL_BENCH_BIN_DIR, 1);
    if (!server_.Started() || !server_.HasPassword()) {
      error = "needs sshd and an account with a password (run as root)";
      return false;
    }
    if (!api_.Load(&error)) return false;
    home_.WriteFile(".config/Corvane/Quillon4/sshbench.qlc",
                    "[Session]\r\nCommunications=ssh.dll\r\nEmulation=termvt.dll\r\nFileTransfer=\r\n");
    const std::u16string ini = home_.WidePath("quillon.ini");
    uint32_t registration = 0;
    const std::u16string user = ql::Utf8ToUtf16(server_.UserName());
    const std::u16string password = ql::Utf8ToUtf16(server_.Password());
    const int32_t port = server_.Port();
    if (api_.QuillonInitialiseW(ini.c_str(), nullptr) != TE_OK || api_.SessionCreate(&session_) != TE_OK ||
        api_.RegisterEvent(session_, NEV_QUERYUSER, 0, AnswerYes, &registration) != TE_OK ||
        api_.SessionStartW(session_, u"sshbench") != TE_OK ||
        api_.PropSetValueW(session_, u"comms.Host", kPropWideText, u"127.0.0.1") != TE_OK ||
        api_.PropSetValueW(session_, u"comms.Port", kPropInteger, &port) != TE_OK ||
        api_.PropSetValueW(session_, u"comms.Username", kPropWideText, user.c_str()) != TE_OK ||
        api_.PropSetValueW(session_, u"comms.Password", kPropWideText, password.c_str()) != TE_OK) {
      error = "the session could not be set up";
      return false;
    }
    connect_ = Bind<decltype(&CommConnect)>("CommConnect");
    state_ = Bind<decltype(&CommGetConnectState)>("CommGetConnectState");
    type_ = Bind<decltype(&KbdTextW)>("KbdTextW");
    read_ = Bind<decltype(&DispReadDataW)>("DispReadDataW");
    int32_t connected = 0;
    if (!connect_ || !state_ || !type_ || !read_ || connect_(session_) != TE_OK ||
        !kernel::test::PumpUntil([&] { return state_(session_, &connected) == TE_OK && connected == 1; })) {
      error = "the session did not connect";
      return false;
    }
    return true;
  }

  ~SshSession() {
    if (session_) api_.SessionDestroy(session_);
    if (api_.QuillonFinalise) api_.QuillonFinalise();
  }

  // Types the line and pumps until a screen row reads `marker`.
  bool Run(const std::u16string& line, const std::u16string& marker) {
    if (type_(session_, line.c_str(), line.size()) != TE_OK) return false;
    return kernel::test::PumpUntil([&] { return ScreenHas(marker); });
  }

 private:
  template <typename Export>
  Export Bind(const char* name) {
    return reinterpret_cast<Export>(dlsym(api_.Library(), name));
  }

  bool ScreenHas(const std::u16string& marker) {
    for (int32_t row = 0; row < 24; ++row) {
      char16_t text[80] = {};
      uint64_t count = 0;
      if (read_(session_, row, 0, text, nullptr, 80, &count) != TE_OK) return false;
      if (std::u16string(text, std::min<uint64_t>(count, 80)).starts_with(marker)) return true;
    }
    return false;
  }

  ql::testing::TempHome home_;
  ql::testing::SshdServer server_;
  kernel::test::KernelApi api_;
  uint64_t session_ = 0;
  decltype(&CommConnect) connect_ = nullptr;
  decltype(&CommGetConnectState) state_ = nullptr;
  decltype(&KbdTextW) type_ = nullptr;
  decltype(&DispReadDataW) read_ = nullptr;
};

void BM_SshTextIntoTheDisplay(benchmark::State& state) {
  SshSession session;
  std::string error;
  if (!session.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int run = 0;
  for (auto _ : state) {
    ++run;
    // The marker is computed by the shell, so the typed line never shows it.
    const std::u16string line = u"head -c " + ql::ToString(kBlockBytes) + u" /dev/zero | tr '\\0' x; echo; echo E$((" +
                                ql::ToString(run) + u"+0))ND\r";
    if (!session.Run(line, u"E" + ql::ToString(run) + u"ND")) {
      state.SkipWithError("the end marker did not show");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBlockBytes));
}
BENCHMARK(BM_SshTextIntoTheDisplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

}  // namespace ql::bench
