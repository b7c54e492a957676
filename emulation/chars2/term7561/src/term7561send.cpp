// Validating the input fields and Send: each typed field between the SOM
// and the cursor is checked against its type, the numbers of the totalling
// types kept in the accumulators, errors blanked, rung and reported on the
// message line; a form that passed is transmitted.
#include <string>

#include "emulbase/emulsession.h"
#include "term7561/term7561.h"
#include "term7561/term7561validation.h"

namespace ql::term7561 {
namespace {

// The attribute of a blanked cell in error.
constexpr uint32_t kAttrError = kAttrTyped | kCellBlink;

// The text of a field-level error, the first that applies.
struct FieldError {
  uint32_t bit;
  std::u16string_view text;
};
constexpr FieldError kFieldErrors[] = {
    {kErrorDecimalPoint, u"DECIMAL POINT REQUIRED"},
    {kErrorTooManyDigits, u"TOO MANY DIGITS"},
    {kErrorOverflow, u"ACCUMULATOR OVERFLOW"},
    {kErrorCheckTotal, u"CHECK TOTAL ERROR"},
};

}  // namespace

void Term7561::ShowFieldError(uint8_t type, std::u16string_view error) {
  ClearMessageLine();
  std::u16string text = u"***FIELD TYPE=";
  text += FieldTypeName(type);
  text += u"***ERROR=";
  text += error;
  WriteMessage(text);
}

bool Term7561::ValidateField(FormField& field, bool moveCursor) {
  if (field.type == 0 || field.type > kLastCheckedType) return true;
  SettleTail();
  const int32_t first = Start(field) + 1;
  const int32_t last = End(field);
  FieldChecker checker(field.type);
  if (modes_.messageLine) ClearMessageLine();
  std::u16string characters;
  int32_t firstInvalid = -1;
  for (int32_t at = first; at <= last; ++at) {
    const ScreenPosition cell = At(at);
    char16_t c = session_.ReadChar(cell.row, cell.column);
    characters += c;
    if (c == kPlaceholder && (ShadowAt(at).flags & kShadowPlaceholder) != 0) c = kFill;
    checker.Accept(c);
    if (firstInvalid < 0 && (checker.Errors() & kErrorCharacter) == 0) continue;
    // From the first invalid character on, every cell is blanked and rings.
    if (modes_.messageLine) {
      const bool invalid = (checker.Errors() & kErrorCharacter) != 0;
      checker.Errors() &= ~kErrorCharacter;
      ShowFieldError(field.type, invalid ? u"CHARACTER INVALID" : u"");
    }
    checker.Errors() &= ~kErrorCharacter;
    session_.Beep();
    if (firstInvalid < 0) firstInvalid = at;
    CellAttr blank = Attr(kAttrError);
    if (at == Position(som_)) blank.flags |= somMarker_.flags;
    screen_.WriteChar(cell.row, cell.column, kFill, blank);
  }
  if (firstInvalid < 0 && !checker.PointMissing()) CheckNumber(field, characters, checker.Errors());
  const uint32_t errors = checker.Errors();
  if (firstInvalid < 0 && errors == 0) {
    field.kinds &= static_cast<uint8_t>(~kKindError);
    if (modes_.underscoreFill) ClearPlaceholders(first, last);
    return true;
  }
  field.kinds |= kKindError;
  errorFlag_ = true;
  if (firstInvalid >= 0) {
    if (moveCursor) MoveCursor(At(firstInvalid).row, At(firstInvalid).column);
    return false;
  }
  for (const FieldError& error : kFieldErrors)
    if ((errors & error.bit) != 0) {
      if (modes_.messageLine) ShowFieldError(field.type, error.text);
      break;
    }
  session_.Beep();
  if (first <= last) {
    screen_.FillRegion(At(first), At(last), Attr(kAttrError));
    RedrawSom();
    if (moveCursor) MoveCursor(At(first).row, At(first).column);
  }
  return false;
}

void Term7561::CheckNumber(const FormField& field, std::u16string_view characters, uint32_t& errors) {
  const int32_t which = AccumulatorOf(field.type);
  if (which == 0) return;
  Accumulator& accumulator = accumulators_[static_cast<size_t>(which - 1)];
  const std::optional<DecimalValue> number = ReadFieldNumber(characters, which);
  if (!number) {
    errors |= kErrorTooManyDigits;
    return;
  }
  if (!ChecksTotal(field.type)) {
    if (!accumulator.Add(*number)) errors |= kErrorOverflow;
    return;
  }
  if (*number == accumulator.Value())
    accumulator.Zero();
  else
    errors |= kErrorCheckTotal;
}

void Term7561::ClearPlaceholders(int32_t first, int32_t last) {
  for (int32_t at = first; at <= last; ++at) {
    ShadowCell& cell = shadow_[static_cast<size_t>(at)];
    if ((cell.flags & kShadowPlaceholder) == 0) continue;
    cell.flags &= static_cast<uint8_t>(~kShadowPlaceholder);
    const ScreenPosition position = At(at);
    if (session_.ReadChar(position.row, position.column) != kPlaceholder) continue;
    screen_.WriteChar(position.row, position.column, kFill, cell.attribute);
    if (at == Position(som_)) DrawSomMarker();
  }
}

void Term7561::Send() {
  SettleTail();
  SetCurrentToCursorField();
  bool failed = false;
  FormField* field = Covering(Position(som_));
  for (int32_t visited = 0; visited <= fields_.Count(); ++visited) {
    if (field->IsInput() && !ValidateField(*field, !failed)) failed = true;
    if (field == current_) break;
    field = field->next;
  }
  if (!failed) Transmit();
  errorFlag_ = false;
}

int32_t Term7561::FirstCell(const FormField& field) { return (Start(field) + 1) % kCells; }

void Term7561::NextField() {
  SettleTail();
  const int32_t at = Position(cursor_);
  FormField* current = Covering(at);
  const bool passed = (ShadowAt(at).flags & kShadowProtected) != 0 || ValidateField(*current, true);
  errorFlag_ = false;
  if (!passed) return;
  // The next input field whose first cell is not an empty field's
  // delimiter; none (only empty fields): the cursor stays.
  FormField* field = Start(*current) == at ? current : current->next;
  for (int32_t visited = 0; visited <= fields_.Count(); ++visited, field = field->next) {
    if (!field->IsInput()) continue;
    const int32_t target = field == fields_.Base() ? 0 : FirstCell(*field);
    if ((ShadowAt(target).flags & (kShadowInputDelimiter | kShadowTypedDelimiter)) != 0) continue;
    SetCursor(target);
    SetCurrentToCursorField();
    return;
  }
}

void Term7561::PrevField() {
  SettleTail();
  const int32_t at = Position(cursor_);
  FormField* current = Covering(at);
  const bool isProtected = (ShadowAt(at).flags & kShadowProtected) != 0;
  const int32_t first = current == fields_.Base() ? 0 : FirstCell(*current);
  if (!isProtected && at != first) {
    SetCursor(first);
    return;
  }
  const bool passed = isProtected || ValidateField(*current, true);
  errorFlag_ = false;
  if (!passed) return;
  FormField* field = Covering((at + kCells - 1) % kCells)->previous;
  for (int32_t visited = 0; visited <= fields_.Count(); ++visited, field = field->previous) {
    if (!field->IsInput()) continue;
    SetCursor(field == fields_.Base() ? 0 : FirstCell(*field));
    SetCurrentToCursorField();
    return;
  }
}

}  // namespace ql::term7561
