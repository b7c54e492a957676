// GetOpenFileNameW on the wx backend over a host window: the record's
// owner, filter, folder, title and flags as the toolkit's file dialog
// gets them (its patterns blind to case), and what the user's answer
// leaves in the record. The dialog is answered through wx's modal hook,
// not through GTK's chooser.
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>

#include "../src/filefilter.h"
#include "hostwindowtesting.h"
#include "platform/errors.h"
#include "platform/filedialogs.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

// What the file dialog was shown with.
struct Shown {
  wxWindow* parent = nullptr;
  wxString wildcard;
  int filterIndex = -1;
  wxString directory;
  wxString message;
  wxString name;
  bool fileMustExist = false;
};

// Answers the file dialog with a path (empty: Cancel) and records it.
class AnsweredFileDialog : public wxExpectModalBase<wxFileDialog, AnsweredFileDialog> {
 public:
  AnsweredFileDialog(Shown& shown, const std::string& path) : shown_(&shown), path_(path) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    *shown_ = {dialog->GetParent(),    dialog->GetWildcard(), dialog->GetFilterIndex(),
               dialog->GetDirectory(), dialog->GetMessage(),  dialog->GetFilename(),
               dialog->HasFdFlag(wxFD_FILE_MUST_EXIST)};
    if (path_.empty()) return wxID_CANCEL;
    dialog->SetPath(wxString::FromUTF8(path_));
    return wxID_OK;
  }

 private:
  Shown* shown_;
  std::string path_;
};

constexpr char16_t kFilter[] = u"HotSpot files (*.hsp)\0*.hsp\0All files (*.*)\0*.*\0";

class FileDialogTest : public HostWindowTest {
 protected:
  // A record over the host window with a buffer of `units`.
  OPENFILENAMEW Request(std::u16string& buffer, size_t units) {
    buffer.assign(units, u'\0');
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = Handle();
    request.lpstrFilter = kFilter;
    request.nFilterIndex = 2;
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(units);
    folder_ = Home().WidePath("files");
    request.lpstrInitialDir = folder_.c_str();
    request.lpstrTitle = u"Choose a HotSpot file";
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    request.lpstrDefExt = u"hsp";
    return request;
  }
  std::u16string folder_;
};

TEST_F(FileDialogTest, TheDialogShowsTheRecordAndAChosenFileComesBackWhole) {
  Home().WriteFile("files/Mine.HSP", "[termvt]\n");
  std::u16string buffer;
  OPENFILENAMEW request = Request(buffer, 260);
  Shown shown;
  BOOL chosen = FALSE;
  wxTEST_DIALOG(chosen = GetOpenFileNameW(&request), AnsweredFileDialog(shown, Home().Path("files/Mine.HSP")));
  EXPECT_TRUE(chosen);
  EXPECT_EQ(std::u16string(buffer.c_str()), Home().WidePath("files/Mine.HSP"));
  EXPECT_EQ(request.nFilterIndex, 2u);
  EXPECT_EQ(shown.parent, wxGetTopLevelParent(Window()));
  EXPECT_EQ(shown.wildcard, "HotSpot files (*.hsp)|*.[hH][sS][pP]|All files (*.*)|*.*");
  EXPECT_EQ(shown.filterIndex, 1);
  EXPECT_EQ(shown.directory, wxString::FromUTF8(Home().Path("files")));
  EXPECT_EQ(shown.message, "Choose a HotSpot file");
  EXPECT_EQ(shown.name, "");
  EXPECT_TRUE(shown.fileMustExist);
}

// A name typed without its extension is the file with the default one;
// a file or folder that is not there, Cancel and a buffer too short
// answer FALSE and leave the buffer.
TEST_F(FileDialogTest, TheDefaultExtensionAndTheAnswersThatChooseNothing) {
  Home().WriteFile("files/mine.hsp", "[termvt]\n");
  const struct {
    const char* what;
    std::string answer;
    size_t units;
    BOOL chosen;
    std::u16string path;
    DWORD error;
  } cases[] = {
      {"without extension", Home().Path("files/mine"), 260, TRUE, Home().WidePath("files/mine.hsp"), 0},
      {"a file that is not there", Home().Path("files/other.hsp"), 260, FALSE, u"", 0},
      {"a folder that is not there", Home().Path("none/mine.hsp"), 260, FALSE, u"", 0},
      {"cancelled", "", 260, FALSE, u"", 0},
      {"a buffer one unit short", Home().Path("files/mine.hsp"), Home().Path("files/mine.hsp").size(), FALSE, u"",
       ERROR_INSUFFICIENT_BUFFER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string buffer;
    OPENFILENAMEW request = Request(buffer, c.units);
    Shown shown;
    SetLastError(0);
    BOOL chosen = !c.chosen;
    wxTEST_DIALOG(chosen = GetOpenFileNameW(&request), AnsweredFileDialog(shown, c.answer));
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(std::u16string(buffer.c_str()), c.path);
    if (c.error) {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
}

TEST_F(FileDialogTest, ARecordOfAnotherSizeOrWithoutABufferIsRefused) {
  std::u16string buffer;
  OPENFILENAMEW request = Request(buffer, 260);
  request.lStructSize = sizeof request - 8;
  EXPECT_FALSE(GetOpenFileNameW(&request));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  request = Request(buffer, 260);
  request.nMaxFile = 0;
  EXPECT_FALSE(GetOpenFileNameW(&request));
  EXPECT_FALSE(GetOpenFileNameW(nullptr));
}

TEST(FileDialogFilter, PairsBecomeTheWildcardWithPatternsBlindToCase) {
  const struct {
    std::u16string filter;
    std::u16string wildcard;
  } cases[] = {
      {std::u16string(kFilter, std::size(kFilter)), u"HotSpot files (*.hsp)|*.[hH][sS][pP]|All files (*.*)|*.*"},
      {std::u16string(u"Pictures\0*.BMP;*.Gif\0\0", 22), u"Pictures|*.[bB][mM][pP];*.[gG][iI][fF]"},
      // a description without patterns ends the list
      {std::u16string(u"A\0*.a\0B\0\0C\0*.c\0\0", 17), u"A|*.[aA]"},
      {std::u16string(u"\0", 1), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardOfFilter(c.filter.c_str()), c.wildcard) << Utf16ToUtf8(c.wildcard);
}

}  // namespace
}  // namespace ql::gui::test
