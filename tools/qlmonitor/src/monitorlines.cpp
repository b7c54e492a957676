/*
 * Passes each received line first to the capture file, then to the store and, unless paused, to
 * the list. The store is the source for every refill, so lines that arrive during a pause are
 * captured and stored all the same.
 */
#include "qlmonitor/monitorlines.h"

#include <algorithm>

#include "qlmonitor/monitorformat.h"
#include "text/utf16.h"

namespace ql::monitor {

void TMonitorLines::OnTraceText(std::string_view text, const MonitorClientInfo* client) {
  capture_.Write(FormatMonitorText(text, client));
  AddReceivedLine(DisplayTextLine(text, client));
}

void TMonitorLines::OnTraceRecord(const MonitorTraceFields& record, const MonitorClientInfo* client) {
  const std::string text = TrimTrailingSpace(record.text);
  capture_.Write(FormatMonitorLine(record, text));
  AddReceivedLine(DisplayRecordLine(record, text, client));
}

void TMonitorLines::AddReceivedLine(const std::string& line) { AddLine(ql::Latin1ToUtf16(line)); }

void TMonitorLines::AddLine(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.remove_suffix(1);
  store_.emplace_back(text);
  // At 10001 lines the oldest goes, never the one just added.
  if (store_.size() > kNewestKept) store_.pop_front();
  if (paused_) return;
  // The list grows to 2001 lines; the next line brings it down to the newest 1000. That line is
  // already in the store, so the refill shows it and it must not be appended again.
  if (list_.Count() > kListLimit) {
    RefillList(static_cast<ptrdiff_t>(kRefillCount));
    return;
  }
  list_.Append(store_.back());
  list_.ScrollToBottom();
}

void TMonitorLines::RefillList(ptrdiff_t count) {
  const size_t wanted = count == kAllShown ? list_.Count() : static_cast<size_t>(std::max<ptrdiff_t>(count, 0));
  // The store may hold fewer lines than asked for; without this bound the start iterator would lie
  // before its beginning.
  const size_t shown = std::min(wanted, store_.size());
  list_.Replace(std::vector<std::u16string>(store_.end() - static_cast<ptrdiff_t>(shown), store_.end()));
  list_.ScrollToBottom();
}

void TMonitorLines::TogglePause() {
  paused_ = !paused_;
  if (!paused_) RefillList(kAllShown);
}

void TMonitorLines::Clear() {
  store_.clear();
  list_.Replace({});
}

}  // namespace ql::monitor
