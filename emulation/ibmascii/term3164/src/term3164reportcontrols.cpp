// The replies to the host (cursor, status, terminal ID and setup reports),
// the bell, the keyboard lock, the read flags and the host's programming of
// the function keys.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term3164/term3164ex.h"

namespace ql::term3164 {
namespace {

// Counts the whole reply, not just the ID: ESC ! 6 takes three characters, ESC 6 two and the
// turnaround one, which leaves 20 for the ID. A longer reply is cut at its end.
constexpr size_t kTerminalIdReplyLimit = 26;
// Longest text kept for one function key; the rest is dropped.
constexpr size_t kProgrammedTextLimit = 511;

}  // namespace

// ---- reports -------------------------------------------------------------------------------

void Term3164Ex::OnReportCursor() {
  if (RefusedForOperator()) return;
  const PagePosition cursor = Page().cursor;
  std::u16string reply;
  // Row and column count from zero and are sent with 32 added, which keeps them printable: 94
  // becomes 126, the last printable ASCII code. Row 5, column 10 gives "%" and "*". If either
  // value is above 94, both go in the long form.
  if (cursor.row <= 94 && cursor.column <= 94) {
    reply = {kEsc, u'Y', static_cast<char16_t>(cursor.row + 32), static_cast<char16_t>(cursor.column + 32)};
  } else {
    // The long form sends each value as two base-32 digits, 32 added to each. Row 100 is 3 * 32 +
    // 4 and goes out as codes 35 and 36, "#" and "$".
    reply = {kEsc,
             u'y',
             static_cast<char16_t>(cursor.row / 32 + 32),
             static_cast<char16_t>(cursor.row % 32 + 32),
             static_cast<char16_t>(cursor.column / 32 + 32),
             static_cast<char16_t>(cursor.column % 32 + 32)};
  }
  TransmitLiteral(reply, kToHost, true);
}

void Term3164Ex::OnStatusReport() {
  // 0x40 is the base, 0x10 is added while pass-through is on and 0x08 in local mode. Both together
  // give 0x58, "X".
  const auto state = static_cast<char16_t>(0x40 + (printDepth_ > 0 ? 0x10 : 0) + (localMode_ ? 0x08 : 0));
  const std::u16string reply{kEsc, u'6', 0x20, state, TurnaroundChar()};
  TransmitLiteral(reply, kToHost, true);
}

void Term3164Ex::OnShortStatusReport() {
  const std::u16string reply{kEsc, u' ', u'6', u'C', TurnaroundChar()};
  TransmitLiteral(reply, kToHost, true);
}

void Term3164Ex::OnReportTerminalId() {
  if (RefusedForOperator()) return;
  std::u16string reply = u"\x1b!6";
  // Only the low byte of each character is sent.
  for (char16_t c : TerminalID) reply += static_cast<char16_t>(c & 0xFF);
  // The literal is split on purpose: a hex escape takes every hex digit that follows, so joined up
  // the "6" would become part of the character code instead of following ESC.
  reply += u"\x1b" u"6";
  reply += TurnaroundChar();
  reply.resize(std::min(reply.size(), kTerminalIdReplyLimit));
  TransmitLiteral(reply, kToHost, true);
}

void Term3164Ex::OnReportSetup(const ControlParameters& parameters) {
  if (RefusedForOperator()) return;
  // The character after ESC names the group, SP or "!" to "&", and is repeated in the reply.
  const char16_t group = parameters.sequence.size() >= 2 ? parameters.sequence[1] : u' ';
  std::u16string reply{kEsc, group, u'7'};
  // SP is 32, so SP to "#" give cases 1 to 4. "$", "%" and "&" have no settings here and are
  // answered with the three opening characters alone.
  switch (group - 31) {
    case 1: reply += OperatingMode == kCharacterMode ? u'A' : OperatingMode == kBlockMode ? u'B' : u'@'; break;
    case 2:
      // Each setting adds one bit to a printable base. With the default properties the first
      // character is 0x20 + 0x08 + 0x04 = 0x2C and the second 0x41 + 0x04 + 0x02 = 0x47.
      reply += static_cast<char16_t>(0x20 + (EnterKey == 0 ? 0x08 : 0) + (EnablePrgColor ? 0x04 : 0));
      reply += static_cast<char16_t>(0x41 + (EnableTransparent ? 0x04 : 0) + (DisableSetField ? 0x08 : 0) +
                                     (NewLineKey == 0 ? 0x02 : 0));
      break;
    case 3:
      // Scrolling is reported in both characters of this group, and Scroll and Loop look alike to
      // the host. The defaults give 0x2C and 0x48.
      reply += static_cast<char16_t>(0x20 + (Scroll != kScrollOff ? 0x08 : 0) + (LineWrap ? 0x04 : 0) +
                                     (AutoLF ? 0x02 : 0) + (ASCIILFCtrl ? 0x01 : 0));
      reply += static_cast<char16_t>(0x40 + (Scroll != kScrollOff ? 0x08 : 0) + (InsertKey == 1 ? 0x04 : 0) +
                                     (TabKey == kTabByColumn ? 0x02 : 0) + (ReturnKey == 1 ? 0x01 : 0));
      break;
    case 4:
      // SendNull is reported the other way round: its bit is set when NULs are not sent. The
      // defaults give 0x40 + 0x04 + 0x02 = 0x46.
      reply += static_cast<char16_t>(0x40 + (SendKey == 1 ? 0x08 : 0) + (!SendNull ? 0x04 : 0) +
                                     (LockKeepMDT ? 0x02 : 0) + (SendDataFormat == 1 ? 0x01 : 0));
      break;
    default: break;
  }
  TransmitLiteral(reply, kToHost, true);
}

// ---- the bell, the lock and the read flags ---------------------------------------------------

void Term3164Ex::OnBell() { session_.Beep(); }

void Term3164Ex::OnLockKeyboard() {
  // A second lock changes nothing, so the status message is written only when the state changes.
  if (RefusedForOperator() || keyboardLocked_) return;
  keyboardLocked_ = true;
  WriteStatus(kMessageColumn, u"KEYS LOCKED");
}

void Term3164Ex::OnUnlockKeyboard() {
  // While an MDT lock is pending, the unlock has no effect and the message stays.
  if (RefusedForOperator() || !keyboardLocked_ || mdtLockPending_) return;
  keyboardLocked_ = false;
  ClearStatus(kMessageColumn, kMessageLastColumn);
}

void Term3164Ex::OnReadCharAttributesOn() {
  if (!RefusedForOperator()) readCharAttributes_ = true;
}
void Term3164Ex::OnReadCharAttributesOff() {
  if (!RefusedForOperator()) readCharAttributes_ = false;
}
void Term3164Ex::OnReadFieldAttributesOn() {
  if (!RefusedForOperator()) readFieldAttributes_ = true;
}
void Term3164Ex::OnReadFieldAttributesOff() {
  if (!RefusedForOperator()) readFieldAttributes_ = false;
}

// ---- function keys ---------------------------------------------------------------------------

// ESC ! = k x text ESC =: k "!" to "8" names function key 1 to 24; x "!"
// makes it run its text here, SP sends the text to the host. The text is
// kept byte for byte, "%" and NUL included.
void Term3164Ex::OnProgramKey(const ControlParameters& parameters) {
  if (RefusedForOperator()) return;
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 6) return;
  // "!" is 33 and gives 1, "8" is 56 and gives 24. Any other character is dropped before a key is
  // touched.
  const int32_t number = sequence[3] - u'!' + 1;
  if (number < 1 || number > 24) return;
  // Five characters stand before the text (ESC ! = k x) and two after it (ESC =), hence 5 and 7. A
  // sequence of 10 characters holds a text of 3.
  std::u16string_view text = sequence.substr(5, sequence.size() - 7);
  text = text.substr(0, std::min(text.size(), kProgrammedTextLimit));
  std::u16string bytes;
  for (char16_t c : text) bytes += static_cast<char16_t>(c & 0xFF);
  // The length is passed along because the text may contain NUL. The key codes from kKeyF1 on are
  // taken to be consecutive.
  session_.StoreKeyString(kKeyF1 + number - 1, bytes.data(), static_cast<int32_t>(bytes.size()));
  SetFunctionKeyLocal(number, sequence[4] == u'!');
}

void Term3164Ex::OnResetKey(const ControlParameters& parameters) {
  if (RefusedForOperator()) return;
  // Here the letters count, unlike in OnProgramKey: "A" is key 1 and "X" is key 24.
  const int32_t number = parameters.Final() - u'A' + 1;
  if (number < 1 || number > 24) return;
  session_.RemoveKeyString(kKeyF1 + number - 1);
  SetFunctionKeyLocal(number, false);
}

void Term3164Ex::OnResetAllKeys() {
  if (RefusedForOperator()) return;
  // Only the 24 function keys lose their strings and their local flag; strings on other keys
  // remain.
  for (int32_t number = 1; number <= 24; ++number) {
    session_.RemoveKeyString(kKeyF1 + number - 1);
    SetFunctionKeyLocal(number, false);
  }
}

void Term3164Ex::OnResetKeyStrings() {
  if (RefusedForOperator()) return;
  // Clears the strings of all keys, then installs the initial ones. The order matters, as clearing
  // afterwards would remove them again.
  session_.ClearKeyStrings();
  SetupKeyStrings();
}

}  // namespace ql::term3164
