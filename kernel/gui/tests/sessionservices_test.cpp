// The GUI session's services on a live termvt session in a host window:
// the bell as BellEnabled asks the backend for it (and a host's BEL rings
// it), sounds that hosts and modules name, the close question while a
// paste step or the message pump runs, the window that holds the terminal
// window, and the kernel messages that do nothing here.
#include <unistd.h>
#include <wx/window.h>

#include <mutex>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "platform/messages.h"
#include "platformgui/hostwindow.h"
#include "platformgui/sounds.h"
#include "testing/gui/clipboardcontents.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using Kind = SoundRequest::Kind;

// What the backend was asked to play, as the observer saw it.
class SoundLog {
 public:
  SoundLog() {
    ObserveSounds([this](const SoundRequest& request) {
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
    });
  }
  ~SoundLog() { ObserveSounds({}); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  // The requests since the last call.
  std::vector<SoundRequest> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<SoundRequest> requests_;
};

std::string Describe(const std::vector<SoundRequest>& requests) {
  std::string text;
  for (const SoundRequest& request : requests)
    text += (request.kind == Kind::kEvent ? "event " : request.kind == Kind::kFile ? "file " : "stop ") +
            request.name + "; ";
  return text;
}

class SessionServicesTest : public GuiKernelTest {
 protected:
  int64_t SetText(const char16_t* name, const std::u16string& value) const {
    return Kernel().PropSetValueW(Session(), name, kPropWideText, value.c_str());
  }
  int64_t Message(uint32_t id, uint64_t wParam = 0, const void* record = nullptr) const {
    return Kernel().CustomMessage(Session(), id, wParam, reinterpret_cast<uint64_t>(record));
  }
};

// 0 is silent; 1 to 6 are the desktop's event sounds; 7 stops what plays
// and plays the file BellSoundFile names.
TEST_F(SessionServicesTest, TheBellAsksTheBackendForTheSoundBellEnabledNames) {
  SoundLog sounds;
  const std::string file = Home().Path("ring.wav");
  Home().WriteFile("ring.wav", "RIFF");
  ASSERT_EQ(SetText(u"BellSoundFile", ql::Utf8ToUtf16(file)), 0);
  struct Case {
    int bell;
    std::vector<std::pair<Kind, std::string>> asked;
  } cases[] = {
      {0, {}},
      {1, {{Kind::kEvent, "bell"}}},
      {2, {{Kind::kEvent, "dialog-information"}}},
      {3, {{Kind::kEvent, "dialog-question"}}},
      {4, {{Kind::kEvent, "dialog-error"}}},
      {5, {{Kind::kEvent, "dialog-warning"}}},
      {6, {{Kind::kEvent, "dialog-information"}}},
      {7, {{Kind::kStop, ""}, {Kind::kFile, file}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bell);
    ASSERT_EQ(SetText(u"BellEnabled", ql::Utf8ToUtf16(std::to_string(c.bell))), 0);
    sounds.Take();
    Message(kKernelMsgSoundTone);
    const std::vector<SoundRequest> asked = sounds.Take();
    ASSERT_EQ(asked.size(), c.asked.size()) << Describe(asked);
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(asked[i].kind, c.asked[i].first) << Describe(asked);
      EXPECT_EQ(asked[i].name, c.asked[i].second) << Describe(asked);
    }
  }

  // The host's BEL rings the same bell.
  ASSERT_EQ(SetText(u"BellEnabled", u"4"), 0);
  sounds.Take();
  HostSends("\a");
  std::vector<SoundRequest> rung;
  ASSERT_TRUE(RunUntil([&] {
    for (const SoundRequest& request : sounds.Take()) rung.push_back(request);
    return !rung.empty();
  }));
  EXPECT_EQ(Describe(rung), "event dialog-error; ");
  ASSERT_EQ(SetText(u"BellEnabled", u"0"), 0);
  HostSends("\a");
  HostSends("quiet");
  ASSERT_TRUE(RunUntil([&] { return ReadRow(0).find(u"quiet") != std::u16string::npos; }));
  EXPECT_EQ(Describe(sounds.Take()), "");
}

// A name from a host or a module is a file when one of that name exists,
// else an event sound's name: nothing is run, whatever it holds. A null
// name stops the sound.
TEST_F(SessionServicesTest, NamedSoundsGoToTheBackendAsFilesOrEventNames) {
  SoundLog sounds;
  const std::string file = Home().Path("chime.wav");
  Home().WriteFile("chime.wav", "RIFF");
  const std::u16string wideFile = ql::Utf8ToUtf16(file);
  EXPECT_EQ(Message(kKernelMsgPlaySound, 0, wideFile.c_str()), TE_OK);
  EXPECT_EQ(Message(kKernelMsgPlaySoundNarrow, 0, "dialog-warning"), TE_OK);
  const std::string hostile = "$(touch " + Home().Path("ran") + ")";
  EXPECT_EQ(Message(kKernelMsgPlaySoundNarrow, 0, hostile.c_str()), TE_OK);
  EXPECT_EQ(Message(kKernelMsgPlaySound, 0, nullptr), TE_OK);
  EXPECT_EQ(Describe(sounds.Take()), "file " + file + "; event dialog-warning; event " + hostile + "; stop ; ");
  EXPECT_NE(::access(Home().Path("ran").c_str(), F_OK), 0);
}

// ---- the close question while the session runs a loop of its own ----
// What the close question answered each time the probe ran.
std::vector<int64_t> closeAnswers;
uint64_t probedSession = 0;

void AskToClose() { closeAnswers.push_back(Kernel().CustomMessage(probedSession, kKernelMsgMayClose, 0, 0)); }

constexpr UINT kProbeMessage = WM_USER + 71;

LRESULT ProbeWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbeMessage) {
    AskToClose();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Each pasted piece as the session types it.
int32_t AskWhilePasting(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  constexpr int64_t kPasteTag = 6;
  if (reinterpret_cast<const DataEventInfo*>(lParam)->value1 == kPasteTag) AskToClose();
  return 0;
}

TEST_F(SessionServicesTest, TheSessionMayNotCloseWhileItPumpsMessages) {
  probedSession = Session();
  closeAnswers.clear();
  auto* probe = new wxWindow(Frame(), wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
  const HWND window = RegisterHostWindow(probe, &ProbeWindow);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PostMessageW(window, kProbeMessage, 0, 0));
  ASSERT_TRUE(PostMessageW(window, kProbeMessage, 0, 0));
  // Both dispatched by the pump, before wx's loop could take them.
  EXPECT_EQ(Message(kKernelMsgDataArrived), TE_OK);
  EXPECT_EQ(closeAnswers, (std::vector<int64_t>{TE_BUSY, TE_BUSY}));
  EXPECT_EQ(Message(kKernelMsgMayClose), TE_OK);
  probe->Destroy();
}

TEST_F(SessionServicesTest, TheSessionMayNotCloseWhileAPasteStepRuns) {
  probedSession = Session();
  closeAnswers.clear();
  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_KEYSTRING, 0, &AskWhilePasting, &registration), 0);
  ASSERT_TRUE(ql::testing::PutClipboardText(u"echo pasted\r"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  ASSERT_TRUE(RunUntil([] { return !closeAnswers.empty(); }));
  for (int64_t answer : closeAnswers) EXPECT_EQ(answer, TE_BUSY);
  ASSERT_TRUE(RunUntil([&] { return Message(kKernelMsgMayClose) == TE_OK; }));
  ASSERT_EQ(Kernel().UnregisterEvent(Session(), NEV_KEYSTRING, static_cast<int32_t>(registration)), 0);
}

// 35 follows the host windows above the terminal window to the top; 12 is
// the terminal window itself.
TEST_F(SessionServicesTest, TheTopLevelWindowIsTheFramesAndTheWindowHandleTheTerminalWindows) {
  HWND top = nullptr;
  ASSERT_EQ(Message(kKernelMsgTopLevelWindow, 0, &top), TE_OK);
  EXPECT_EQ(top, Handle()) << "no host window above the terminal window";
  const HWND frame = RegisterHostWindow(Frame(), [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
  });
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Message(kKernelMsgTopLevelWindow, 0, &top), TE_OK);
  EXPECT_EQ(top, frame);
  HWND own = nullptr;
  ASSERT_EQ(Message(kKernelMsgWindowHandle, 0, &own), TE_OK);
  EXPECT_EQ(own, Handle());
  EXPECT_EQ(Message(kKernelMsgTopLevelWindow), TE_INVALID_PARAM);
}

// 130 does nothing; 2100 without an engine for ".bas" scripts opens
// nothing and still answers 0.
TEST_F(SessionServicesTest, MessagesWithNothingToDoAnswerZero) {
  EXPECT_EQ(Message(kKernelMsgNothing130), TE_OK);
  const ScriptEditorRequest request{"Module1", "macros.bas"};
  EXPECT_EQ(Message(kKernelMsgOpenScriptEditor, 0, &request), TE_OK);
  EXPECT_EQ(Message(kKernelMsgOpenScriptEditor), TE_OK);
}

}  // namespace
}  // namespace ql::gui::test
