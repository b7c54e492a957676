// The main dialog's list box as the list of the monitor's lines. Lines that
// arrive are gathered and go into the list box together once a frame, so
// that a flood of lines costs one update and one repaint a frame, not one a
// line.
#pragma once

#include <wx/arrstr.h>
#include <wx/listbox.h>
#include <wx/timer.h>

#include "qlmonitor/monitorlines.h"

namespace ql::monitor {

class TListBoxLines : public TLineList, private wxTimer {
 public:
  // How long gathered lines wait for the list box.
  static constexpr int kFrameMs = 33;

  explicit TListBoxLines(wxListBox& listBox) : listBox_(listBox) {}
  ~TListBoxLines() override;

  // The lines shown and those gathered for the next frame.
  size_t Count() const override { return listBox_.GetCount() + pending_.size(); }
  void Append(std::u16string_view line) override;
  void Replace(const std::vector<std::u16string>& lines) override;
  void ScrollToBottom() override;

  // Lines or a scroll wait for the next frame.
  bool Pending() const { return !pending_.empty() || scrollPending_; }
  // Puts what waits into the list box now.
  void Flush();

 private:
  void Notify() override { Flush(); }
  void Schedule();

  wxListBox& listBox_;
  wxArrayString pending_;
  bool scrollPending_ = false;
};

}  // namespace ql::monitor
