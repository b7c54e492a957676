// The main dialog's list box as the list of the monitor's lines.
#pragma once

#include <wx/listbox.h>

#include "qlmonitor/monitorlines.h"

namespace ql::monitor {

class TListBoxLines : public TLineList {
 public:
  explicit TListBoxLines(wxListBox& listBox) : listBox_(listBox) {}

  size_t Count() const override { return listBox_.GetCount(); }
  void Append(std::u16string_view line) override;
  void Replace(const std::vector<std::u16string>& lines) override;
  void ScrollToBottom() override;

 private:
  wxListBox& listBox_;
};

}  // namespace ql::monitor
