// A live session whose host window has scroll bars of its own, for the
// tests of the window's view, mouse and selection: the exports those tests
// read the view and the selection with, the messages they send the window,
// the events they hear, and host lines that fill the history.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/exports.h"
#include "api/records.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"

namespace ql::gui::test {

// What a test heard of one kernel event: its wParam and lParam, the mouse
// record of events 28-31 and the text of a key string (event 26).
struct HeardEvent {
  uint32_t id;
  uint64_t wParam;
  uint64_t lParam;
  MouseEventInfo mouse{};
  std::u16string text;
  int32_t tag = 0;
};

class ViewTest : public GuiKernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  long HostWindowStyle() const override;
  // The emulation (termvt unless the test says) without comms in cells of
  // 20 by 10 pixels, with the display settings and the section "Mouse" the
  // test gives. Without a host the screen stays in view: no disconnect
  // screen.
  std::string SessionFile() const override;
  virtual std::string EmulationModule() const { return "termvt.dll"; }
  virtual std::string DisplaySettings() const { return "VScrollMode=2\nHScrollMode=2\n"; }
  virtual std::string MouseSection() const { return {}; }

  DispDisplayInfoRecord Info() const;
  DispSelectionRecord Selection() const;
  int32_t PauseFlags() const;
  // A message to the window, as the host window's procedure forwards it.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT ScrollBar(UINT message, WORD code, WORD thumb = 0) const {
    return Send(message, MAKELONG(code, thumb), 0);
  }
  // Host lines ("1" …) until the history holds `lines` lines, then the
  // screen's last row tells where the data stops.
  bool FillHistory(int32_t lines) const;
  // The window point inside a cell in view: its left or right half, at
  // the middle of its height.
  LPARAM PointIn(int32_t row, int32_t col, bool rightHalf = false) const;
  static LPARAM Point(int x, int y) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  // The y of the text's top edge in the window.
  int TextTop() const;
  // The events of that id heard so far (events are delivered as the test
  // serves wx).
  std::vector<HeardEvent> Heard(int32_t id) const;
  bool AwaitHeard(int32_t id, size_t count) const;
  void ForgetHeard() const;

  // The exports of the kernel that the fixture's table lacks.
  decltype(&::GetPause) getPause_ = nullptr;
  decltype(&::DispGetSelect) dispGetSelect_ = nullptr;
  decltype(&::DispGetCursorPos) dispGetCursorPos_ = nullptr;
  decltype(&::DispClear) dispClear_ = nullptr;
  decltype(&::KbdMacroW) kbdMacro_ = nullptr;

 private:
  std::vector<uint32_t> registrations_;
};

}  // namespace ql::gui::test
