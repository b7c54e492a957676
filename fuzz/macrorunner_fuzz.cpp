// The key-macro runner on arbitrary macro text, as a host would embed it in
// its data: the text loads or is refused with a macro error and an empty
// queue; a loaded macro steps without failing while connection, paste and
// pause events come in, and never reaches outside the session.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/events.h"
#include "fuzzfail.h"
#include "macros/keystringoptions.h"
#include "macros/macrorunner.h"

namespace ql::fuzz {

namespace {

// A session that takes everything, answers from the input's first bytes
// and fails the run when the host's text reaches outside it.
class HostSession : public TMacroSessionLink {
 public:
  HostSession(int32_t answer, bool acceptKeys) : answer_(answer), acceptKeys_(acceptKeys) {}

  bool SendKeyString(std::u16string_view, uint32_t) override { return acceptKeys_; }
  void SendKeyByName(std::u16string_view, uint32_t) override {}
  void CancelSelection() override {}
  MacroCell LastMouseCell() override { return {3, 7}; }
  void CursorToMouse(int32_t) override {}
  int32_t CommConnect() override { return answer_; }
  int32_t CommDisconnect() override { return answer_; }
  int32_t CommBreak() override { return answer_; }
  int32_t CommUnlockFlow() override { return answer_; }
  int32_t FindText(std::u16string_view) override { return answer_; }
  int32_t ClearDisplay(uint32_t) override { return answer_; }
  void SelectDisplay(int32_t) override {}
  void ScrollDisplay(int32_t) override {}
  int32_t EmReset(uint64_t) override { return 0; }
  int32_t EmPasteUndo() override { return answer_; }
  int32_t ClipboardCopy() override { return answer_; }
  int32_t ClipboardCut() override { return answer_; }
  int32_t ClipboardPaste() override { return answer_; }
  int32_t QueryUser(QueryUserRecord* record) override {
    if (!record || record->Size != sizeof(QueryUserRecord) || !record->text) Fail("a malformed question");
    record->response = answer_ & 3;
    return 0;
  }
  int32_t SetPropertyText(std::u16string_view, std::u16string_view) override { return answer_; }
  std::optional<std::u16string> UserVariableText(std::u16string_view) override { Outside(); }
  void ReloadConfiguration() override {}
  int32_t RunScriptFile(std::string_view, std::string_view, int32_t) override { Outside(); }
  std::u16string HotspotURL() override { Outside(); }
  int64_t ProcessMessage(uint32_t, WPARAM, LPARAM) override { return 0; }
  void SetDisconnectMacroRunning(bool) override {}
  void SetShutdownMacroRunning(bool) override {}
  void OpenDocument(std::u16string_view) override { Outside(); }
  int32_t StartProgram(std::u16string_view, std::u16string_view) override { Outside(); }
  int32_t RunCommandLine(std::u16string_view) override { Outside(); }
  void QueueEvent(int32_t, uint64_t, uint64_t) override {}
  void PostError(int32_t, int32_t, const char16_t*, int32_t) override {}
  TDebugLog* TraceLog() override { return nullptr; }

 private:
  [[noreturn]] static void Outside() { Fail("text from the host reached outside the session"); }

  const int32_t answer_;
  const bool acceptKeys_;
};

bool IsMacroError(int32_t code) { return (code >= 730 && code <= 781) || code == 380; }

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  HostSession session(data[0] % 3 == 0 ? 0 : data[0], (data[1] & 1) == 0);
  std::u16string text;
  for (size_t i = 2; i < size; ++i) text += static_cast<char16_t>(data[i]);

  MacroRunner runner(session);
  const int32_t result = runner.Load(text, kMacroTagHostEmbedded, KEYSTRING_FULL_MACRO);
  if (result != 0) {
    if (!IsMacroError(result)) Fail("a load error that is no macro error");
    if (!runner.Items().empty() || runner.Running()) Fail("a failed load left a queue");
    return 0;
  }
  for (int step = 0; step < 500 && runner.Running(); ++step) {
    if (runner.Wait() != MacroRunner::kNoWait) runner.OnEvent(step % 3 == 0 ? NEV_PASTE : NEV_CONNECT, step % 2, 0);
    runner.Run();
  }
  runner.Reset();
  if (!runner.Items().empty() || runner.Running()) Fail("a reset left a queue");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
