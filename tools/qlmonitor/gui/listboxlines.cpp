#include "qlmonitorgui/listboxlines.h"

#include "qlmonitorgui/monitorwx.h"

namespace ql::monitor {

TListBoxLines::~TListBoxLines() { Stop(); }

void TListBoxLines::Append(std::u16string_view line) {
  pending_.push_back(ToWx(line));
  Schedule();
}

void TListBoxLines::Replace(const std::vector<std::u16string>& lines) {
  pending_.clear();
  wxArrayString items;
  items.reserve(lines.size());
  for (const std::u16string& line : lines) items.push_back(ToWx(line));
  listBox_.Freeze();
  listBox_.Set(items);
  listBox_.Thaw();
}

void TListBoxLines::ScrollToBottom() {
  scrollPending_ = true;
  Schedule();
}

void TListBoxLines::Flush() {
  Stop();
  if (!pending_.empty()) {
    listBox_.Freeze();
    listBox_.Append(pending_);
    listBox_.Thaw();
    pending_.clear();
  }
  if (scrollPending_ && listBox_.GetCount() > 0) listBox_.EnsureVisible(static_cast<int>(listBox_.GetCount()) - 1);
  scrollPending_ = false;
}

void TListBoxLines::Schedule() {
  if (!IsRunning()) StartOnce(kFrameMs);
}

}  // namespace ql::monitor
