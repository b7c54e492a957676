// Dialogs driven one step each from inside their modal loops, and trees
// and buttons read and pressed by their messages: what the tests of the
// configuration dialogs share.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "text/utf16.h"

namespace ql::testing {

// Each dialog that starts takes the next step; one that nobody expected
// fails the test and is ended with -2. Steps may add the steps of the
// dialogs they open.
class DialogSteps {
 public:
  DialogSteps() {
    gui::ObserveDialogs([this](HWND dialog) {
      if (steps_.empty()) {
        ADD_FAILURE() << "a dialog nobody expected: " << Utf16ToUtf8(ql::testing::WindowText(dialog));
        EndDialog(dialog, -2);
        return;
      }
      const std::function<void(HWND)> step = std::move(steps_.front());
      steps_.pop_front();
      step(dialog);
    });
  }
  ~DialogSteps() { gui::ObserveDialogs(nullptr); }
  DialogSteps(const DialogSteps&) = delete;
  DialogSteps& operator=(const DialogSteps&) = delete;

  void Then(std::function<void(HWND)> step) { steps_.push_back(std::move(step)); }
  // After a run: every step was taken.
  void ExpectAllTaken() {
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " dialogs did not open";
    steps_.clear();
  }

 private:
  std::deque<std::function<void(HWND)>> steps_;
};

inline std::u16string NodeText(HWND tree, HTREEITEM node) {
  char16_t text[256] = {};
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = node;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}
inline HTREEITEM Related(HWND tree, WPARAM relation, HTREEITEM from = nullptr) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}
// A control's command as its click (or other notification) sends it.
inline void Command(HWND dialog, int id, WORD notification = BN_CLICKED) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(id, notification), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace ql::testing
