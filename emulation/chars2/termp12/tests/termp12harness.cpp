/*
 * Reads a shown row back as trimmed UTF-8 and drives a session by feeding it bytes, writing a
 * property or raising a notification.
 */
#include "termp12harness.h"

#include <stdexcept>

#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::termp12::test {

std::string TermP12Harness::ShownLine(int32_t row) const {
  std::u16string text;
  for (int32_t column = 0; column < Columns(); ++column) {
    const char16_t c = Char(row, column);
    text += c == 0 ? u' ' : c;
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string goes.
  text.erase(text.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(text);
}

void TermP12Harness::Tick() { Session().Notify(kEmNotifyPeriodic, 0, 0); }

TermP12Harness& TermP12Harness::Set(const char16_t* property, int32_t value) {
  if (Session().PropertySets().SetValue(property, kPropInteger, &value) != TE_OK)
    throw std::runtime_error("no property " + Utf16ToUtf8(property));
  return *this;
}

TermP12Harness& TermP12Harness::Mode(int32_t mode) {
  // Any other value, kMcdp included, feeds nothing, so this does not bring a switched session back
  // to MCDP.
  if (mode == TermP12::kAnsi) Feed("\x1b[<12l");
  if (mode == TermP12::kMf40) Feed("\x1b?");
  return *this;
}

}  // namespace ql::termp12::test
