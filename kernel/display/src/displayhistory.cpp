// The display's history settings and the copies of rows into the history.
#include <algorithm>

#include "display/display.h"
#include "display/historyfile.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"

namespace ql {

void TDisplay::ApplyHistorySettings() {
  if (historyFileName_.empty()) historyFileName_ = kDefaultHistoryFileName;
  // The name comes from a session file, which may have come from anywhere:
  // it names a file of the user's own directory and nothing else, so that
  // no session file can have another file overwritten at the session's end.
  historyPath_ = IsBareFileName(historyFileName_) ? MakeFullPath(session_.UserLocalConfigDir(), historyFileName_)
                                                  : std::u16string();
  const bool wasEnabled = image_.HistoryEnabled();
  image_.SetHistoryEnabled(history_);
  // Sizes outside the settings' choices are taken to the nearest one.
  const auto kilobytes = static_cast<uint32_t>(std::clamp(historySize_, 0, 20480));
  const uint32_t before = image_.HistoryCapacity();
  image_.SetHistoryCapacity(kilobytes * 1024);
  if (image_.HistoryCapacity() != before || history_ != wasEnabled) view_->OnScreenSizeChanged();
}

bool TDisplay::EnableHistory(bool on) {
  const bool previous = history_;
  if (on != previous) {
    history_ = on;
    ApplyHistorySettings();
  }
  return previous;
}

void TDisplay::CopyRowsToHistory(int32_t first, int32_t last, bool keepAttrs, bool skipIfBlank) {
  if (!image_.HistoryEnabled()) return;
  first = std::max(first, 0);
  last = std::min(last, image_.Rows() - 1);
  if (first > last) return;
  if (skipIfBlank) {
    const auto blank = [](char16_t c) { return c == 0 || c == u' '; };
    bool allBlank = true;
    for (int32_t row = first; row <= last && allBlank; ++row) {
      const char16_t* chars = image_.CharAt(row, 0);
      allBlank = std::all_of(chars, chars + image_.Cols(), blank);
    }
    if (allBlank) return;
  }
  image_.AddRowsToHistory(first, last - first + 1, keepAttrs);
  TellHistoryGrew();
}

void TDisplay::HandScrolledRowsToHistory(int32_t first, int32_t last) {
  if (!image_.HistoryEnabled()) return;
  image_.HandRowsToHistory(first, last - first + 1, attrsToHistory_);
  TellHistoryGrew();
}

void TDisplay::TellHistoryGrew() {
  // Within a block of host data the view hears of the new rows once, at
  // the block's end, not for every line the host scrolls.
  if (inHostBlock_)
    historyGrewInBlock_ = true;
  else
    view_->OnHistoryReset();
}

void TDisplay::CopyToHistory(int32_t row1, int32_t row2) {
  row2 = std::min(row2, image_.Rows() - 1);
  if (row1 < 0 || row2 < row1 || !clearToHistory_) return;
  CopyRowsToHistory(row1, row2, attrsToHistory_, true);
}

void TDisplay::LoadHistoryFile() {
  if (!saveHistory_) return;
  if (historyPath_.empty()) {
    session_.AddError(TE_HIST_OPENFAIL, historyFileName_);
    return;
  }
  if (const int32_t code = image_.History().LoadFile(historyPath_)) session_.AddError(code, historyPath_);
}

void TDisplay::SaveHistoryFile() {
  if (!saveHistory_) return;
  if (historyPath_.empty()) {
    session_.AddError(TE_HIST_OPENFAIL, historyFileName_);
    return;
  }
  if (const int32_t code = image_.History().SaveFile(historyPath_)) session_.AddError(code, historyPath_);
}

}  // namespace ql
