// The desktop's windows in a test program: the kernel loaded from the
// build's bin directory, a global INI file in the temporary home, and the
// helpers that read a session's screen and drive the X server.
#pragma once

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <optional>
#include <string>

#include "desktop/mainframe.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/quillonctrl.h"
#include "desktop/sessionpanel.h"
#include "testing/childprocess.h"
#include "testing/gui/guitest.h"

namespace ql::desktop::test {

class DesktopTest : public ql::testing::GuiTest {
 protected:
  // Controls load the build's kernel; the INI file names the modules.
  void SetUp() override;
  // Every top-level window destroyed, and served until they are gone.
  void TearDown() override;

  std::u16string IniFile() const { return Home().WidePath("quillon.ini"); }
  // A session file in the home; its full path. One without a section
  // "Display" gets kFixedCellDisplay, so that its screen is laid out in
  // cells of 20 by 10 pixels whatever the window's size.
  std::u16string WriteSession(const std::string& name, const std::string& text) const;
  // Cells of the base font's size (not scaled to the window), in the drawn
  // symbol face, whose cell is exactly the one asked for.
  static const char kFixedCellDisplay[];
};

// A shown frame at the screen's top-left corner for a dialog to open over.
class DialogParentTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Dialog parent", wxPoint(0, 0), wxSize(600, 400));
    frame_->Show();
  }
  wxFrame* frame_ = nullptr;
};

// The default colours of a cell, and the default base font's cell, at which
// the window lays the screen out.
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

// A session of the real kernel in the desktop's own frame, panel and
// control.
class DesktopSessionTest : public DesktopTest {
 protected:
  DesktopSessionTest() { menus_.AddBuiltInDefinitions(); }

  // The frame at the screen's top-left corner, shown, with a session of
  // the file and the menus of menus_ (the built-in definitions unless a
  // test changes them first).
  TMainFrame* OpenFrame(const std::u16string& file);
  TSessionPanel& Panel() const { return *frame_->GetSessionPanel(0); }
  wxQuillonAppCtrl& Control() const { return *Panel().Control(); }
  int32_t ConnectState() const;
  // Whether a row of the screen holds the text within a minute.
  bool Shows(const std::u16string& text) const;
  // The pixels of a cell on the window: the screen is centred in the window
  // at the base font's cell.
  wxRect Cell(int32_t row, int32_t column) const;
  // Whether the frame has made the room the session's fixed grid needs, or
  // can grow no more: the cells are where they stay.
  bool GridFits() const;
  // Gives the frame the X server's keyboard focus and the control wx's.
  bool FocusControl() const;

  TMenuConfig menus_;
  TMenuCommandList commands_;
  TMainFrame* frame_ = nullptr;
};

// Whether a cell of the captured surface shows a character: ink on the
// black background, and not the white block of the cursor.
bool ShowsGlyph(const wxImage& surface, const wxRect& cell);

// The directory of the deliverables, as ctest gives it.
std::u16string BinDirectory();

// A row of the session's screen without its trailing blanks.
std::u16string ScreenRow(const wxQuillonCtrl& control, int32_t row);
// Whether a row of the screen holds the text.
bool ScreenShows(const wxQuillonCtrl& control, const std::u16string& text);
// The whole screen, for failure messages.
std::string ScreenText(const wxQuillonCtrl& control);

// Gives a shown top-level window the X server's keyboard focus.
bool FocusTopLevel(wxTopLevelWindow* window);
// Asks an X window to close as a window manager does (WM_DELETE_WINDOW).
bool AskToClose(unsigned long window);
// Locks or unlocks Caps Lock (capsLock) or Num Lock on the X server, as
// pressing the key does; false without a server or a Num Lock modifier.
bool LockOnServer(bool capsLock, bool locked);
// Waits until a modal dialog with this title is open (and active) and
// returns it; null after a minute.
wxTopLevelWindow* WaitForDialog(const wxString& title);
// The first shown X window of any process whose name matches, once there
// is one (within a minute); false when none came.
bool FindShownWindow(const std::string& name, unsigned long& window);
// The exit status of the program, once it ends (within a minute).
std::optional<int> WaitForProgramEnd(ql::testing::ChildProcess& program);

}  // namespace ql::desktop::test
