#include "qlmonitorgui/listboxlines.h"

#include <wx/arrstr.h>

#include "qlmonitorgui/monitorwx.h"

namespace ql::monitor {

void TListBoxLines::Append(std::u16string_view line) { listBox_.Append(ToWx(line)); }

void TListBoxLines::Replace(const std::vector<std::u16string>& lines) {
  wxArrayString items;
  items.reserve(lines.size());
  for (const std::u16string& line : lines) items.push_back(ToWx(line));
  listBox_.Freeze();
  listBox_.Set(items);
  listBox_.Thaw();
}

void TListBoxLines::ScrollToBottom() {
  if (listBox_.GetCount() > 0) listBox_.EnsureVisible(static_cast<int>(listBox_.GetCount()) - 1);
}

}  // namespace ql::monitor
