// The desktop's windows in a test program: the kernel loaded from the
// build's bin directory, a global INI file in the temporary home, and the
// helpers that read a session's screen and drive the X server.
#pragma once

#include <wx/toplevel.h>

#include <string>

#include "desktop/quillonctrl.h"
#include "testing/gui/guitest.h"

namespace ql::desktop::test {

class DesktopTest : public ql::testing::GuiTest {
 protected:
  // Controls load the build's kernel; the INI file names the modules.
  void SetUp() override;
  // Every top-level window destroyed, and served until they are gone.
  void TearDown() override;

  std::u16string IniFile() const { return Home().WidePath("quillon.ini"); }
  // A session file in the home; its full path.
  std::u16string WriteSession(const std::string& name, const std::string& text) const;
};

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
// Waits until a modal dialog with this title is open (and active) and
// returns it; null after a minute.
wxTopLevelWindow* WaitForDialog(const wxString& title);

}  // namespace ql::desktop::test
