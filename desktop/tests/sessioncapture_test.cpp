// The session panel's capture commands and the character probe over a
// session of the real kernel: the capture dialog's answers reach the
// kernel as its capture flags, stopping asks first and No keeps the
// capture running, a capture that cannot start is reported; against
// telnetd on 127.0.0.1, the armed probe answers the next click on the
// terminal with the cell and its character, and only that click; its box,
// shown while the button is down, leaves the terminal unmarked.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/capturedialog.h"
#include "desktop/mainframe.h"
#include "desktoptesting.h"
#include "framework/propertydef.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

// Last: X11's macros would spoil the headers above.
#include <gdk/gdkx.h>

namespace ql::desktop::test {
namespace {

using ql::testing::Choose;
using ql::testing::Click;
using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

constexpr char kLocalSession[] = "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n";

class SessionCaptureTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    OpenFrame(WriteSession("local.qlc", kLocalSession));
    ASSERT_NE(Control().Session, 0u) << Utf16ToUtf8(Control().GetErrorMessages());
    ASSERT_TRUE(RunUntil([&] { return Control().SessionStarted; }));
  }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    Panel().GetEventHandler()->ProcessEvent(event);
  }
  // The capture command with the dialog worked by `act`, then OK.
  void StartWith(const std::function<void(TCaptureDlg&)>& act, int command = kCmdActionCaptureStart) {
    WhenDialogOpens dialog("Capture", [&](wxDialog& shown) {
      act(static_cast<TCaptureDlg&>(shown));
      Press(shown, wxID_OK);
    });
    Command(command);
    EXPECT_TRUE(dialog.Acted());
  }
  CaptureStateRecord KernelState() const {
    CaptureStateRecord state;
    EXPECT_EQ(Control().Kernel.CustomMessage(Control().Session, kKernelMsgCaptureState, 0,
                                             reinterpret_cast<uint64_t>(&state)),
              0);
    return state;
  }
  bool Capturing() const { return Panel().States().capturing; }
};

TEST_F(SessionCaptureTest, TheDialogsAnswersBecomeTheKernelsCaptureFlags) {
  ModalAnswers boxes;
  const struct {
    const char* name;
    std::function<void(TCaptureDlg&)> act;
    uint32_t flags;
  } cases[] = {
      {"raw to the clipboard, compressed",
       [](TCaptureDlg& d) {
         Choose(d.Raw());
         Choose(d.ToClipboard());
         d.Compressed()->SetValue(true);  // read even where the box is disabled
       },
       0x121},
      {"diagnostic appended",
       [](TCaptureDlg& d) {
         Choose(d.Visual());
         Click(d.Append());
         Choose(d.Diagnostic());
         Click(d.Compressed());
       },
       0x200},
      {"diagnostic appended, compressed",
       [](TCaptureDlg& d) {
         Choose(d.Visual());
         Click(d.Append());
         Choose(d.Diagnostic());
       },
       0x300},
      {"visual to a file", [](TCaptureDlg& d) { Choose(d.Visual()); }, 0x10},
  };
  int file = 0;
  for (const auto& c : cases) {
    const std::string path = Home().Path("flags" + std::to_string(++file) + ".cap");
    StartWith([&](TCaptureDlg& dialog) {
      dialog.FileNameBox()->SetValue(wxString::FromUTF8(path));
      c.act(dialog);
    });
    ASSERT_TRUE(RunUntil([&] { return Capturing(); })) << c.name;
    const CaptureStateRecord state = KernelState();
    EXPECT_EQ(state.flags, c.flags) << c.name;
    EXPECT_EQ(state.capturing, 1) << c.name;
    if ((c.flags & kCaptureTargetMask) == kCaptureTargetFile) {
      ASSERT_NE(state.fileName, nullptr) << c.name;
      EXPECT_EQ(Utf16ToUtf8(static_cast<const char16_t*>(state.fileName)), path) << c.name;
    }
    ASSERT_EQ(Control().Kernel.CustomMessage(Control().Session, kKernelMsgCaptureStop, 0, 0), 0);
    ASSERT_TRUE(RunUntil([&] { return !Capturing(); })) << c.name;
  }
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Messages().front();
}

TEST_F(SessionCaptureTest, TheSessionsCompressCaptureSettingPresetsCompressed) {
  for (const bool compress : {false, true}) {
    const uint8_t value = compress ? 1 : 0;
    ASSERT_EQ(Control().Kernel.PropSetValueW(Control().Session, u"CompressCapture", kPropBoolean, &value), 0);
    bool shown = !compress;
    WhenDialogOpens dialog("Capture", [&](wxDialog& open) {
      shown = static_cast<TCaptureDlg&>(open).Compressed()->GetValue();
      Press(open, wxID_CANCEL);
    });
    Command(kCmdActionCaptureStart);
    ASSERT_TRUE(dialog.Acted());
    EXPECT_EQ(shown, compress);
    RunPending();
    EXPECT_FALSE(Capturing()) << "a cancelled dialog starts nothing";
  }
}

TEST_F(SessionCaptureTest, StoppingAsksWhereTheCaptureGoesAndNoKeepsItRunning) {
  StartWith(
      [](TCaptureDlg& d) {
        Choose(d.Visual());
        Choose(d.ToClipboard());
      },
      kCmdActionCaptureToggle);
  ASSERT_TRUE(RunUntil([&] { return Capturing(); }));
  ModalAnswers boxes;
  boxes.Answer(wxID_NO);
  Command(kCmdActionCaptureToggle);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].message, "Stop capturing to the clipboard?");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(boxes.Boxes()[0].style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
  EXPECT_EQ(boxes.Boxes()[0].parent, frame_) << "the panel's window";
  for (int pass = 0; pass < 5; ++pass) RunPending();
  EXPECT_TRUE(Capturing());
  EXPECT_EQ(KernelState().capturing, 1) << "No keeps the capture running";

  boxes.Answer(wxID_YES);
  Command(kCmdActionCaptureToggle);
  ASSERT_TRUE(RunUntil([&] { return !Capturing(); }));
  EXPECT_EQ(KernelState().capturing, 0);

  // A file capture is named in the question.
  const std::string path = Home().Path("named.cap");
  StartWith([&](TCaptureDlg& d) { d.FileNameBox()->SetValue(wxString::FromUTF8(path)); });
  ASSERT_TRUE(RunUntil([&] { return Capturing(); }));
  boxes.Clear();
  boxes.Answer(wxID_YES);
  Command(kCmdActionCaptureToggle);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].message, "Stop capturing to " + path + "?");
  ASSERT_TRUE(RunUntil([&] { return !Capturing(); }));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SessionCaptureTest, ACaptureThatCannotStartIsReported) {
  ModalAnswers boxes;
  const std::string path = Home().Path("missing/folder/x.cap");
  StartWith([&](TCaptureDlg& d) { d.FileNameBox()->SetValue(wxString::FromUTF8(path)); });
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const std::string& message = boxes.Boxes()[0].message;
  EXPECT_EQ(message.rfind("Could not start capture\n\nReason: ", 0), 0u) << message;
  EXPECT_NE(message.find("\n\nError 401"), std::string::npos) << message;
  EXPECT_EQ(boxes.Boxes()[0].parent, frame_) << "the panel's window";
  RunPending();
  EXPECT_FALSE(Capturing());
}

// The probe against a host whose screen shows a known text.
class CharacterProbeTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\nprintf 'PROBE XYZ\\r\\n'\necho READY\nexec cat\n");
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("probe.qlc",
                           "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                           "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                               std::to_string(telnetd_->Port()) + "\n"));
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  }
  // A real click of the left button on the middle of a cell.
  bool ClickCell(int32_t row, int32_t column) {
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
    const wxRect cell = Cell(row, column);
    const wxPoint screen = Control().ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    const wxPoint origin = frame_->GetScreenPosition();
    return XDoTool::MouseMove(xid, screen.x - origin.x, screen.y - origin.y) && XDoTool::Click(1);
  }
  void FrameCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    frame_->GetEventHandler()->ProcessEvent(event);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(CharacterProbeTest, TheArmedProbeAnswersExactlyOneClick) {
  int32_t row = -1;
  size_t column = std::u16string::npos;
  for (int32_t r = 0; r < 24 && column == std::u16string::npos; ++r)
    if ((column = ScreenRow(Control(), r).find(u"XYZ")) != std::u16string::npos) row = r;
  ASSERT_GE(row, 0) << ScreenText(Control());
  const int32_t y = static_cast<int32_t>(column) + 1;  // the 'Y'

  ModalAnswers boxes;
  // Unarmed, a click shows nothing. (Each click goes to a cell of its own:
  // the pointer always moves to it.)
  ASSERT_TRUE(ClickCell(row, y + 2));
  for (int pass = 0; pass < 5; ++pass) RunPending();
  EXPECT_TRUE(boxes.Boxes().empty());

  FrameCommand(kCmdCharacterProbe);
  ASSERT_TRUE(frame_->CharacterProbeArmed());
  ASSERT_TRUE(ClickCell(row, y));
  ASSERT_TRUE(RunUntil([&] { return !boxes.Boxes().empty(); }));
  const std::string expected =
      "Char Info at (" + std::to_string(row) + "," + std::to_string(y) + ")\nch=0059, 89\nfont=";
  EXPECT_EQ(boxes.Boxes()[0].message.rfind(expected, 0), 0u) << boxes.Boxes()[0].message;
  EXPECT_EQ(boxes.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(boxes.Boxes()[0].parent, frame_) << "the panel's window";
  EXPECT_FALSE(frame_->CharacterProbeArmed());

  // The next click, elsewhere, is the terminal's alone.
  ASSERT_TRUE(ClickCell(row, y + 1));
  for (int pass = 0; pass < 5; ++pass) RunPending();
  EXPECT_EQ(boxes.Boxes().size(), 1u);

  // The command flips the probe: twice leaves it disarmed; from the
  // panel's popup menu it reaches the frame once.
  FrameCommand(kCmdCharacterProbe);
  FrameCommand(kCmdCharacterProbe);
  EXPECT_FALSE(frame_->CharacterProbeArmed());
  wxCommandEvent fromPopup(wxEVT_MENU, kCmdCharacterProbe);
  Panel().GetEventHandler()->ProcessEvent(fromPopup);
  ASSERT_TRUE(RunUntil([&] { return frame_->CharacterProbeArmed(); }));
  for (int pass = 0; pass < 5; ++pass) RunPending();
  EXPECT_TRUE(frame_->CharacterProbeArmed());
  ASSERT_TRUE(ClickCell(row, column));
  ASSERT_TRUE(RunUntil([&] { return boxes.Boxes().size() == 2; }));
  EXPECT_EQ(boxes.Boxes()[1].message.rfind(
                "Char Info at (" + std::to_string(row) + "," + std::to_string(column) + ")\nch=0058, 88\nfont=", 0),
            0u)
      << boxes.Boxes()[1].message;

  // The clicks went on to the terminal: typing still reaches the host.
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("after"));
  EXPECT_TRUE(Shows(u"after")) << ScreenText(Control());
}

TEST_F(CharacterProbeTest, ABoxShownOverTheClickLeavesTheTerminalUnmarked) {
  const unsigned long frameWindow = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
  // The box opens while the button is still down; Return, typed into it
  // as a person would, closes it. On a busy machine the box may not hold
  // the focus yet when the key goes out, so the person presses Return at
  // each look for as long as the box stands (a box left open would hold
  // the test inside its modal loop, past every deadline of its own).
  bool answered = false;
  wxTimer person;
  person.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    std::string found;
    if (!XDoTool::Output({"search", "--onlyvisible", "--name", "^Quillon4$"}, found)) return;
    for (size_t start = 0; start < found.size();) {
      const size_t end = found.find('\n', start);
      const unsigned long window = std::stoul(found.substr(start, end - start));
      start = end == std::string::npos ? found.size() : end + 1;
      if (window == frameWindow) continue;
      answered = true;
      if (XDoTool::Focus(window)) XDoTool::Key("Return");
      return;
    }
  });
  person.Start(200);
  FrameCommand(kCmdCharacterProbe);
  ASSERT_TRUE(ClickCell(1, 2));
  ASSERT_TRUE(RunUntil([&] { return answered && !frame_->CharacterProbeArmed(); }));
  person.Stop();
  // The pointer moved over the screen with no button held marks nothing.
  for (const int32_t column : {10, 30, 50}) {
    const wxRect cell = Cell(3, column);
    const wxPoint screen = Control().ClientToScreen(wxPoint(cell.x + 2, cell.y + 2));
    const wxPoint origin = frame_->GetScreenPosition();
    ASSERT_TRUE(XDoTool::MouseMove(frameWindow, screen.x - origin.x, screen.y - origin.y));
    for (int pass = 0; pass < 3; ++pass) RunPending();
  }
  DispSelectionRecord selection{};
  selection.Size = sizeof selection;
  ASSERT_EQ(Control().Kernel.DispGetSelect(Control().Session, &selection), 0);
  EXPECT_EQ(selection.kind, 0) << "rows " << selection.firstRow << "-" << selection.lastRow;
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("typed"));
  EXPECT_TRUE(Shows(u"typed")) << ScreenText(Control());
}

}  // namespace
}  // namespace ql::desktop::test
