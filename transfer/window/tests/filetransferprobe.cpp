/*
 * Works the transfer window for the tests and reads back what it shows. Selecting, activating and
 * picking a folder change the control and then have the event handled at once, so their result can
 * be read on return. Commands and Enter are queued instead, and take effect only when the event
 * loop runs. Linking this code in also registers a test environment that turns wx assertions into
 * test failures.
 */
#include "filetransferprobe.h"

#include <wx/app.h>
#include <wx/filepicker.h>

#include <typeinfo>

#include <gtest/gtest.h>
#include <wx/debug.h>

namespace ql::xfer {

namespace {

// A wx assertion fails the test instead of opening its modal dialog, which
// would hold the test until its time-out.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  // Records a failure without stopping, so the program goes on after the assertion and later ones
  // are reported too.
  ADD_FAILURE() << "wx assertion " << condition.utf8_string() << " (" << message.utf8_string() << ") in "
                << function.utf8_string() << " at " << file.utf8_string() << ":" << line;
}

class AssertsFailTests : public ::testing::Environment {
 public:
  void SetUp() override { wxSetAssertHandler(FailOnAssert); }
  void TearDown() override { wxSetDefaultAssertHandler(); }
};

::testing::Environment* const kAssertsFailTests = ::testing::AddGlobalTestEnvironment(new AssertsFailTests);

}  // namespace

FileTransfer* FileTransferProbe::Find() {
  // A destroyed window can stay in this list until its deletion runs, hence the check for it. The
  // type names are compared as text because type information from a shared library need not be the
  // same object as the program's.
  for (wxWindow* window : wxTopLevelWindows) {
    // The window lives in ftp.so: its type is told by name.
    if (!window->IsBeingDeleted() && std::string(typeid(*window).name()) == typeid(FileTransfer).name())
      return static_cast<FileTransfer*>(window);
  }
  return nullptr;
}

void FileTransferProbe::Command(int id) const {
  auto* event = new wxCommandEvent(wxEVT_MENU, id);
  event->SetEventObject(&w);
  // The queue takes ownership of the event, so it must come from new and is not deleted here.
  w.GetEventHandler()->QueueEvent(event);
}

void FileTransferProbe::Enter(wxTextCtrl* control) {
  auto* event = new wxCommandEvent(wxEVT_TEXT_ENTER, control->GetId());
  event->SetEventObject(control);
  event->SetString(control->GetValue());
  control->GetEventHandler()->QueueEvent(event);
}

std::vector<std::u16string> FileTransferProbe::Names(const std::vector<FileListEntry>& entries) const {
  std::vector<std::u16string> names;
  for (const FileListEntry& entry : entries) names.push_back(entry.name);
  return names;
}

bool FileTransferProbe::LogColourOf(const wxString& start, wxColour& colour) const {
  const wxString log = w.m_logText->GetValue();
  long position = 0;
  // The zero escape character keeps wxSplit from treating backslashes specially, so line lengths
  // match the log. Each line adds its length and one for the line break: after "ab" the next line
  // starts at 3.
  for (const wxString& line : wxSplit(log, '\n', '\0')) {
    if (line.StartsWith(start)) {
      wxTextAttr attributes;
      if (!w.m_logText->GetStyle(position, attributes)) return false;
      colour = attributes.GetTextColour();
      return true;
    }
    position += static_cast<long>(line.length()) + 1;
  }
  return false;
}

void FileTransferProbe::Select(wxListCtrl* list, const std::vector<long>& rows) {
  // All rows are cleared first, so only the rows asked for end up selected.
  for (long row = 0; row < list->GetItemCount(); ++row) list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
  for (long row : rows) list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // The selection event as a click sends it; the handlers answer a second
  // one for the same selection alike.
  wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, list->GetId());
  selected.SetEventObject(list);
  selected.m_itemIndex = rows.empty() ? -1 : rows.back();
  list->GetEventHandler()->ProcessEvent(selected);
}

void FileTransferProbe::Activate(wxListCtrl* list, long row) {
  Select(list, {row});
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
  activated.SetEventObject(list);
  activated.m_itemIndex = row;
  list->GetEventHandler()->ProcessEvent(activated);
}

int FileTransferProbe::RowImageOf(wxListCtrl* list, long row) {
  wxListItem item;
  item.SetId(row);
  item.SetMask(wxLIST_MASK_IMAGE);
  list->GetItem(item);
  return item.GetImage();
}

void FileTransferProbe::PickFolder(const wxString& path) {
  // SetPath sends no event, so the one a user's choice would cause is made by hand.
  w.m_localDirPicker->SetPath(path);
  wxFileDirPickerEvent changed(wxEVT_DIRPICKER_CHANGED, w.m_localDirPicker, w.m_localDirPicker->GetId(), path);
  w.m_localDirPicker->GetEventHandler()->ProcessEvent(changed);
}

}  // namespace ql::xfer
