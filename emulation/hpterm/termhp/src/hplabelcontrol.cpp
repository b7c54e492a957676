// ESC & j: what the label rows show, the label keys' lock, and a message
// of the host's own written into the label rows character by character.
#include <algorithm>
#include <span>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"

namespace ql::termhp {
namespace {

// The longest host message: both label rows.
constexpr int32_t kLongestHostMessage = 160;

void TakeHostMessage(EmulSession& session, uint8_t character) {
  if (auto* terminal = dynamic_cast<HPEmEx*>(session.Emulation())) terminal->TakeHostMessageChar(character);
}

}  // namespace

void HPEmEx::OnLabelControl(const HpParameters& parameters) {
  using Action = void (*)(HPEmEx& terminal, int32_t value);
  struct LetterAction {
    char16_t letter;
    Action action;
  };
  static constexpr LetterAction kLetters[] = {
      {u'@',
       [](HPEmEx& t, int32_t) {
         t.labelMode_ = kLabelsOff;
         t.DrawLabels();
       }},
      {u'A',
       [](HPEmEx& t, int32_t) {
         t.labelMode_ = kLabelsSystem;
         t.currentMenu_ = kModesMenu;
         t.DrawLabels();
       }},
      {u'B',
       [](HPEmEx& t, int32_t) {
         t.labelMode_ = kLabelsUser;
         t.DrawLabels();
       }},
      {u'C', [](HPEmEx& t, int32_t) { t.EndHostMessage(); }},
      {u'D',
       [](HPEmEx& t, int32_t n) {
         t.hostMessage_.bell = (n & 1) != 0;
         t.hostMessage_.answerCr = (n & 2) != 0;
         t.hostMessage_.returnClears = n <= 1;
       }},
      {u'L', [](HPEmEx& t, int32_t n) { t.StartHostMessage(n); }},
      {u'l', [](HPEmEx& t, int32_t n) { t.StartHostMessage(n); }},
      {u'R', [](HPEmEx& t, int32_t) { t.labelKeysLocked_ = false; }},
      {u'S', [](HPEmEx& t, int32_t) { t.labelKeysLocked_ = true; }},
  };
  for (const HpParameter& parameter : parameters)
    for (const LetterAction& entry : kLetters)
      if (entry.letter == parameter.letter) {
        entry.action(*this, parameter.value);
        break;
      }
}

void HPEmEx::StartHostMessage(int32_t count) {
  hostMessage_.active = true;
  // A count of 0 still takes one character.
  hostMessage_.remaining = std::clamp(count, 1, kLongestHostMessage);
  hostMessage_.row = kLabelRow;
  hostMessage_.column = 0;
  screen_.ClearRows(kLabelRow, kLabelRow + 1, NormalAttribute());
  Session().SetNextCharHook(&TakeHostMessage);
}

void HPEmEx::TakeHostMessageChar(uint8_t character) {
  HostMessage& m = hostMessage_;
  if (!m.active || m.remaining <= 0) return;
  if (character == kLf) {
    m.row = kLabelRow + 1;
  } else if (character == kCr) {
    m.column = 0;
  } else if (const char16_t shown = Session().TranslateChar(character); shown != 0) {
    if (m.column < screenColumns_) screen_.WriteChar(m.row, m.column, shown, NormalAttribute());
    if (++m.column >= screenColumns_ && m.row == kLabelRow) {
      m.row = kLabelRow + 1;
      m.column = 0;
    }
  }
  if (--m.remaining > 0) {
    Session().SetNextCharHook(&TakeHostMessage);
    return;
  }
  if (m.bell) Session().Beep();
  if (m.answerCr) SendReply(std::u16string(1, kCr));
}

void HPEmEx::EndHostMessage() {
  if (hostMessage_.active && hostMessage_.remaining > 0) Session().SetNextCharHook(nullptr);
  hostMessage_.active = false;
  hostMessage_.remaining = 0;
  DrawLabels();
}

}  // namespace ql::termhp
