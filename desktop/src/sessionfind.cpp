// The session panel's find and find next: the find dialog opens with the
// remembered search, the kernel searches the display (and the history
// unless the user excluded it), selects a match and scrolls it into view;
// find next repeats the search from behind the last match.
#include <cstdint>
#include <string>

#include "api/records.h"
#include "desktop/dialogs/basedialog.h"
#include "desktop/dialogs/finddialog.h"
#include "desktop/globalcfg.h"
#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"

namespace ql::desktop {

namespace {

// The remembered direction and region as the find record's flags give
// them.
constexpr int32_t kForward = 0;
constexpr int32_t kEntireRegion = 0;

// The dialog's choices as the find record's flags. "Exclude history" means
// what it says: only an unchecked box lets the search into the history.
int32_t FindFlags(const TFindTextDlg& dialog) {
  int32_t flags = 0;
  if (!dialog.Forward()->GetValue()) flags |= kDispFindBackward;
  if (!dialog.EntireRegion()->GetValue()) flags |= kDispFindFromPosition;
  if (dialog.MatchCase()->GetValue()) flags |= kDispFindExactCase;
  if (dialog.WholeWords()->GetValue()) flags |= kDispFindWholeWords;
  if (!dialog.ExcludeHistory()->GetValue()) flags |= kDispFindInHistory;
  return flags;
}

}  // namespace

int32_t TSessionPanel::SearchWithFindRecord() {
  const KernelApiTable& kernel = control_->Kernel;
  if (!kernel.DispFind) return kKernelFunctionUnbound;
  if (control_->Session == 0) return kNoSession;
  return kernel.DispFind(control_->Session, &findRecord_);
}

void TSessionPanel::FindText() {
  if (!frame_) return;
  TGlobalCfg& layout = frame_->GlobalCfg();
  TFindTextDlg dialog(this);
  dialog.TextBox()->SetValue(ToWx(layout.findText));
  dialog.MatchCase()->SetValue(layout.findMatchCase);
  dialog.WholeWords()->SetValue(layout.findWholeWords);
  dialog.ExcludeHistory()->SetValue(layout.findExcludeHistory);
  if (layout.findDirection == kForward) dialog.Forward()->SetValue(true);
  if (layout.findDirection == kDispFindBackward) dialog.Backward()->SetValue(true);
  if (layout.findRegion == kEntireRegion) dialog.EntireRegion()->SetValue(true);
  if (layout.findRegion == kDispFindFromPosition) dialog.FromCurrentPosition()->SetValue(true);
  if (dialog.ShowModal() != kFindButtonId) return;

  findText_ = dialog.GetText();
  findRecord_ = DispFindRecord{};
  findRecord_.Size = sizeof findRecord_;
  findRecord_.text = findText_.c_str();
  findRecord_.length = static_cast<int64_t>(findText_.size());
  findRecord_.flags = FindFlags(dialog);
  const bool backward = findRecord_.flags & kDispFindBackward;

  // From the current position: the first cell the window shows, or for a
  // backward search its last one.
  const KernelApiTable& kernel = control_->Kernel;
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  if (kernel.DispGetDisplayInfo && control_->Session != 0 &&
      kernel.DispGetDisplayInfo(control_->Session, &info) == 0) {
    findRecord_.startRow = backward ? info.firstVisibleRow + info.visibleRows - 1 : info.firstVisibleRow;
    findRecord_.startColumn = backward ? info.columns - 1 : 0;
  }
  // A window scrolled back into the history while the history is left
  // out: a forward search starts at the screen's first cell; before a
  // position above the screen a backward one has nothing to search.
  bool searchable = true;
  if ((findRecord_.flags & kDispFindFromPosition) && !(findRecord_.flags & kDispFindInHistory) &&
      findRecord_.startRow < 0) {
    searchable = !backward;
    findRecord_.startRow = 0;
    findRecord_.startColumn = 0;
  }

  const int32_t result = searchable ? SearchWithFindRecord() : 0;
  if (result != 0)
    ReportError(u"DispFind failed", result);
  else if (!findRecord_.found)
    wxQuillonMessageBox(FillIn(Translate("session_panel_cpp_1065", "No match for search text '%s'"), u"%s", findText_),
                        kAppName, wxOK | wxICON_EXCLAMATION, frame_);

  layout.findText = findText_;
  layout.findMatchCase = dialog.MatchCase()->GetValue();
  layout.findWholeWords = dialog.WholeWords()->GetValue();
  layout.findExcludeHistory = dialog.ExcludeHistory()->GetValue();
  layout.findDirection = dialog.Forward()->GetValue() ? kForward : kDispFindBackward;
  layout.findRegion = dialog.EntireRegion()->GetValue() ? kEntireRegion : kDispFindFromPosition;
}

void TSessionPanel::FindNext() {
  findRecord_.text = findText_.c_str();
  findRecord_.length = static_cast<int64_t>(findText_.size());
  findRecord_.flags |= kDispFindFromPosition;
  const int32_t result = SearchWithFindRecord();
  if (result != 0)
    ReportError(u"DispFind failed", result);
  else if (!findRecord_.found)
    wxQuillonMessageBox(
        FillIn(Translate("session_panel_cpp_1094", "No more matches for search text '%s'"), u"%s", findText_),
        kAppName, wxOK | wxICON_EXCLAMATION, frame_);
}

}  // namespace ql::desktop
