// What the host sends beyond the screen: the texts it programs into the
// function keys, and the screen it asks to have sent back, a row per call
// of the parser.
#include <algorithm>

#include "console386/console386.h"
#include "console386/console386tables.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::console386 {
namespace {

// A key's text holds 30 characters; a 31st before the delimiter ends the
// definition without storing it.
constexpr size_t kKeyTextCapacity = 30;

}  // namespace

void Console386::ProgramFunctionKey(int32_t index, char16_t delimiter) {
  if (index < 0 || index >= kProgrammableKeys || delimiter == kNul) return;
  keyIndex_ = index;
  keyDelimiter_[0] = delimiter;
  const DelimitedText::Format format{
      .capacity = kKeyTextCapacity + 1,
      .delimiters = std::u16string_view(keyDelimiter_, 1),
      .whenFull = DelimitedText::WhenFull::kFinish,
  };
  CollectDelimitedText<&Console386::keyText_, &Console386::FunctionKeyLoaded>(Session(), format);
}

void Console386::FunctionKeyLoaded(std::u16string_view text, char16_t delimiter) {
  if (delimiter != keyDelimiter_[0] || text.size() > kKeyTextCapacity) return;
  Session().SetKeyString(kKeyF1 + keyIndex_, text.data(), static_cast<int32_t>(text.size()));
}

void Console386::StartTransmission() {
  transmissionRow_ = 0;
  TransmitNextRow();
}

void Console386::ContinueTransmission(EmulSession& session) {
  static_cast<Console386&>(*session.Emulation()).TransmitNextRow();
}

// Each row: its characters, LF and a NUL.
void Console386::TransmitNextRow() {
  if (transmissionRow_ >= rows_) {
    transmissionRow_ = 0;
    return;
  }
  const auto width = static_cast<size_t>(columns_);
  std::fill_n(transmitted_.begin(), width, ScreenOperations::kBlank);
  screen_.ReadRowText(transmissionRow_, columns_, transmitted_.data(), uint64_t{width});
  transmitted_[width] = kLf;
  transmitted_[width + 1] = kNul;
  Session().SendChars(transmitted_.data(), width + 2, EmulSession::kSourceAnswer);
  if (++transmissionRow_ < rows_) {
    Session().SetDeferredHook(&Console386::ContinueTransmission);
    return;
  }
  transmissionRow_ = 0;
  MoveCursorTo(0, 0);
}

}  // namespace ql::console386
