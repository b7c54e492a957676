// The modes and settings the host sets: the mode switches the menus share,
// ESC & k (keyboard and modes), ESC & s (the straps), ESC & x, ESC & q
// (one configuration value) and ESC * d (the cursor's display).
#include <algorithm>
#include <span>

#include "api/eventflags.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "termhp/hpemex.h"

namespace ql::termhp {
namespace {

// What a parameter's letter sets from its value.
using LetterAction = void (*)(HPEmEx& terminal, int32_t value);
struct LetterEntry {
  char16_t letter;
  LetterAction action;
};

// Each parameter by its letter, in the order they came; letters without
// an entry are ignored.
void ApplyLetters(HPEmEx& terminal, const HpParameters& parameters, std::span<const LetterEntry> table) {
  for (const HpParameter& parameter : parameters)
    for (const LetterEntry& entry : table)
      if (entry.letter == parameter.Letter()) {
        entry.action(terminal, parameter.value);
        break;
      }
}

// ESC, "&", "q", c1, "t": then "d"s, "e", c2, "{", the number, the letter.
constexpr size_t kConfigurationStart = 5;

// ESC, "*" and "d" before ESC * d's parameters.
constexpr size_t kCursorDisplayIntroducer = 3;

// The cursor's shapes ESC * d 0 Q and 1 Q choose.
constexpr int32_t kCursorShapes[] = {3, 1};

}  // namespace

// ---- the mode switches --------------------------------------------------------------

void HPEm::SwitchMode(Mode mode, bool on) {
  struct ModeEntry {
    Mode mode;
    int32_t THpProperties::*property;
    void (*effect)(HPEm& terminal);
  };
  static constexpr ModeEntry kModes[] = {
      {Mode::kLineModify, &THpProperties::LineModify, nullptr},
      {Mode::kModifyAll, &THpProperties::ModifyAll, nullptr},
      {Mode::kBlock, &THpProperties::Block, nullptr},
      {Mode::kSmoothScroll, &THpProperties::SmoothScroll, nullptr},
      {Mode::kRemote, &THpProperties::Remote, [](HPEm& t) { t.TellHostInput(); }},
      {Mode::kAutoLf, &THpProperties::AutoLF, [](HPEm& t) { t.RebuildReturnString(); }},
      {Mode::kDisplayFunctions, &THpProperties::DisplayFns, [](HPEm& t) { t.SetDisplayFunctions(t.DisplayFns != 0); }},
      // The logs are exclusive: one on switches the other off.
      {Mode::kLogTop, &THpProperties::LogTop,
       [](HPEm& t) {
         if (t.LogTop != 0) t.LogBottom = 0;
         t.ApplyLogging();
       }},
      {Mode::kLogBottom, &THpProperties::LogBottom,
       [](HPEm& t) {
         if (t.LogBottom != 0) t.LogTop = 0;
         t.ApplyLogging();
       }},
  };
  for (const ModeEntry& entry : kModes) {
    if (entry.mode != mode) continue;
    this->*entry.property = on ? 1 : 0;
    if (entry.effect) entry.effect(*this);
    UpdateToggleMarks();
    return;
  }
}

// Out of remote mode the host's data waits in the comms link.
void HPEm::TellHostInput() { Session().EventEnable(kEventFlagHostInput, Remote != 0 ? 1 : 0); }

// ---- ESC & k, s, x -------------------------------------------------------------------

void HPEmEx::SetVtMode(int32_t n) {
  if (n == 1) EnterVt100();
  if (n == 0) LeaveVtMode();
}

void HPEmEx::OnKeyboardSettings(const HpParameters& parameters) {
  static constexpr LetterEntry kLetters[] = {
      {u'A', [](HPEmEx& t, int32_t n) { t.SwitchMode(Mode::kAutoLf, n != 0); }},
      {u'B',
       [](HPEmEx& t, int32_t n) {
         t.SwitchMode(Mode::kBlock, n != 0);
         t.savedBlock_ = 0;
       }},
      {u'C', [](HPEmEx& t, int32_t n) { t.CapsLocked = n != 0; }},
      {u'D', [](HPEmEx& t, int32_t n) { t.MarginBell = n != 0; }},
      {u'K', [](HPEmEx& t, int32_t n) { t.AutoKbdLock = n != 0; }},
      {u'L', [](HPEmEx& t, int32_t n) { t.LocalEcho = n != 0; }},
      {u'M', [](HPEmEx& t, int32_t n) { t.SwitchMode(Mode::kModifyAll, n != 0); }},
      {u'N', [](HPEmEx& t, int32_t n) { t.spowLatch_ = n != 0; }},
      {u'P',
       [](HPEmEx& t, int32_t n) {
         t.shiftState_ = n != 0 ? t.shiftState_ | kShiftCapsLock : t.shiftState_ & ~kShiftCapsLock;
         t.DrawStatusLine();
       }},
      {u'R', [](HPEmEx& t, int32_t n) { t.SwitchMode(Mode::kRemote, n != 0); }},
      {u'[', [](HPEmEx& t, int32_t n) { t.SwitchMode(Mode::kSmoothScroll, n != 0); }},
      {u'{', [](HPEmEx& t, int32_t n) { t.SwitchMode(Mode::kSmoothScroll, n != 0); }},
      {u']', [](HPEmEx& t, int32_t n) { t.enterActsAsSelect_ = n != 0; }},
      {u'\\', [](HPEmEx& t, int32_t n) { t.SetVtMode(n); }},
  };
  ApplyLetters(*this, parameters, kLetters);
}

void HPEmEx::OnStraps(const HpParameters& parameters) {
  static constexpr LetterEntry kLetters[] = {
      {u'A', [](HPEmEx& t, int32_t n) { t.XmitFnctn = n; }},
      {u'B', [](HPEmEx& t, int32_t n) { t.Spow = n != 0; }},
      {u'C', [](HPEmEx& t, int32_t n) { t.InhEOLWrap = n != 0; }},
      {u'D', [](HPEmEx& t, int32_t n) { t.LinePage = n != 0 ? kPageTransmissions : kLineTransmissions; }},
      {u'G', [](HPEmEx& t, int32_t n) { t.InhHndShk = n != 0; }},
      {u'H', [](HPEmEx& t, int32_t n) { t.InhDC2 = n != 0; }},
      {u'N', [](HPEmEx& t, int32_t n) { t.EscXfer = n; }},
  };
  ApplyLetters(*this, parameters, kLetters);
}

void HPEmEx::OnExtendedStraps(const HpParameters& parameters) {
  static constexpr LetterEntry kLetters[] = {
      {u'C', [](HPEmEx& t, int32_t n) { t.SendCursorPosn = n != 0; }},
  };
  ApplyLetters(*this, parameters, kLetters);
}

// ---- ESC & q c1 t e c2 { n L ------------------------------------------------------------

void HPEmEx::OnConfigurationValue(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  size_t at = kConfigurationStart;
  while (at < sequence.size() && sequence[at] == u'd') ++at;
  // "e", c2, "{", at least the letter.
  if (at + 4 > sequence.size() || sequence[at] != u'e' || sequence[at + 2] != u'{') return;
  const char16_t c1 = sequence[3];
  const char16_t c2 = sequence[at + 1];
  const char16_t letter = sequence.back();
  int32_t n = 0;
  for (const char16_t c : sequence.substr(at + 3, sequence.size() - at - 4))
    if (c >= u'0' && c <= u'9') n = std::min(n * 10 + (c - u'0'), HpParameters::kLargest);

  // The letter, and the character c1 (first) or c2 (second) must be; 0
  // for any.
  struct ValueEntry {
    char16_t letter;
    int32_t which;
    char16_t character;
    LetterAction action;
  };
  static constexpr ValueEntry kValues[] = {
      {u'A', 2, u'0', [](HPEmEx& t, int32_t v) { t.XmitFnctn = v; }},
      {u'A', 2, u'1',
       [](HPEmEx& t, int32_t v) {
         t.cfgReturnDef1 = v;
         t.RebuildReturnString();
       }},
      {u'B', 2, u'0', [](HPEmEx& t, int32_t v) { t.Spow = v != 0; }},
      {u'B', 2, u'1',
       [](HPEmEx& t, int32_t v) {
         t.cfgReturnDef2 = v;
         t.RebuildReturnString();
       }},
      {u'C', 2, u'0', [](HPEmEx& t, int32_t v) { t.InhEOLWrap = v != 0; }},
      {u'C', 2, u'1', [](HPEmEx& t, int32_t v) { t.CapsLocked = v != 0; }},
      {u'D', 1, u'8', [](HPEmEx& t, int32_t v) { t.MarginBell = v != 0; }},
      {u'D', 0, 0, [](HPEmEx& t, int32_t v) { t.LinePage = v != 0 ? kPageTransmissions : kLineTransmissions; }},
      {u'F', 0, 0,
       [](HPEmEx& t, int32_t v) {
         t.FieldSep = v;
         t.KeepValuesInRange();
       }},
      {u'G', 0, 0, [](HPEmEx& t, int32_t v) { t.InhHndShk = v != 0; }},
      {u'H', 0, 0, [](HPEmEx& t, int32_t v) { t.InhDC2 = v != 0; }},
      {u'L', 2, u'1', [](HPEmEx& t, int32_t v) { t.LocalEcho = v != 0; }},
      {u'N', 0, 0, [](HPEmEx& t, int32_t v) { t.EscXfer = v; }},
      {u'R', 2, u'1', [](HPEmEx& t, int32_t v) { t.ReturnIsEnter = v; }},
      {u'R', 2, u'2',
       [](HPEmEx& t, int32_t v) {
         t.BlockTerm = v;
         t.KeepValuesInRange();
         t.ApplyBlockTerminator();
       }},
      {u'S', 0, 0,
       [](HPEmEx& t, int32_t v) {
         t.StartCol = v;
         t.KeepValuesInRange();
       }},
      {u'T', 0, 0, [](HPEmEx& t, int32_t v) { t.TabIsSpaces = v != 0; }},
  };
  for (const ValueEntry& entry : kValues) {
    if (entry.letter != letter) continue;
    if (entry.which != 0 && (entry.which == 1 ? c1 : c2) != entry.character) continue;
    entry.action(*this, n);
    return;
  }
}

// ---- ESC * d ----------------------------------------------------------------------------------

void HPEmEx::OnCursorDisplay(const ControlParameters& parameters) {
  const HpParameters items = ReadHpParameters(parameters.sequence, kCursorDisplayIntroducer);
  const bool numbered = std::any_of(items.begin(), items.end(), [](const HpParameter& p) { return p.given; });
  CursorDetailsRecord details{};
  if (!numbered) {
    // Q shows the cursor, R hides it, E leaves it as it is.
    screen_.ReadCursorDetails(details);
    if (parameters.Final() == u'Q') details.visible = 1;
    if (parameters.Final() == u'R') details.visible = 0;
    screen_.SetCursorDetails(details);
    return;
  }
  for (const HpParameter& parameter : items) {
    if (parameter.Letter() != u'Q' && parameter.Letter() != u'R') continue;
    screen_.ReadCursorDetails(details);
    details.visible = parameter.Letter() == u'Q' ? 1 : 0;
    if (parameter.Letter() == u'Q' && parameter.value >= 0 && parameter.value < 2)
      details.shape = kCursorShapes[parameter.value];
    screen_.SetCursorDetails(details);
  }
}

}  // namespace ql::termhp
