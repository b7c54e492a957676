// While local input (a key, the typed text fed back) works on the page
// shown, displayWindow is the store's current window; the page the host
// writes is current again after.
#pragma once

#include "tandem653/tandem653ex.h"

namespace ql::tandem {

class Tandem653EmEx::LocalInputScope {
 public:
  explicit LocalInputScope(Tandem653EmEx& terminal)
      : terminal_(terminal),
        switched_(!terminal.displaySelected && terminal.store.CurrentWindowIndex() != terminal.displayWindow &&
                  terminal.store.SelectWindow(terminal.displayWindow)) {}
  ~LocalInputScope() {
    if (switched_ && !terminal_.displaySelected) terminal_.store.SelectWindow(terminal_.spareWindow);
  }
  LocalInputScope(const LocalInputScope&) = delete;
  LocalInputScope& operator=(const LocalInputScope&) = delete;

 private:
  Tandem653EmEx& terminal_;
  bool switched_;
};

}  // namespace ql::tandem
