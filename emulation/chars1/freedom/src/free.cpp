// The terminal's state: construction and the initial values a reset
// restores.
#include "freedom/free.h"

#include <algorithm>
#include <numeric>

#include "emulbase/emulsession.h"

namespace ql::freedom {

Free::Free(EmulSession& session) : EmulWrapperBase(session) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  InitialiseState();
}

Free::~Free() = default;

// Also runs from the constructor, before the members of FreeEx exist, so it may touch only the
// state of Free and its bases.
void Free::InitialiseState() {
  pageEnd_ = {kLastRow, kNarrow - 1};
  transferHook_ = 1;
  cursor_ = {};
  pageStart_ = {};
  transferAt_ = {};
  transferCount_ = 0;
  transferEndsHome_ = false;
  screenAttribute_ = 0;
  savedCursor_ = {};
  answerbackDelimiter_ = 0;
  answerback_.fill(0);
  normalAttribute_ = 0;
  protectedAttribute_ = kShadowProtected;
  statusColumn_ = 0;
  bellEnabled_ = 1;
  scrollTop_ = 0;
  programmedKey_ = 0;
  // Takes the 88 class characters and leaves out the literal's closing zero.
  std::copy_n(kInitialKeyClasses, kProgrammableKeyCount, keyClasses_.begin());
  // A zero marks an unused second byte: the first pair sends one byte, the third sends two.
  sendDelimiters_ = {{{0x1C, 0}, {0x1F, 0}, {0x1B, ')'}, {0x1B, '('}, {0x0D, 0}}};
  modes_.Reset();
  reportText_.fill(0);
  userStatusLine_.fill(0);
  statusLine_.Blank(0, kLineTextSize - 1, u'\0');
  cellFlags_.fill(0);
  // Entry 5 holds 5 again, which undoes the line locks.
  std::iota(rowMap_.begin(), rowMap_.end(), 0);
  rowCount_ = kDisplayRows;
}

}  // namespace ql::freedom
