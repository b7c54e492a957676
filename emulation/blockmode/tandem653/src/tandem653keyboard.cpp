// The keyboard: keys that wait while the terminal is busy, the entry
// checks of formatted fields, the function-key messages, and where typed
// characters go: into the page in block mode, to the host (and the page in
// half duplex) or to the kernel's inline editor in conversational mode.
#include <cstdio>
#include <string>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "hostparameters.h"
#include "localinputscope.h"
#include "tandem653/tandem653ex.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

// Which classes of the character-class table each field data type takes:
// the odd types take none.
constexpr uint8_t kTypeMasks[] = {0x01, 0x00, 0x02, 0x00, 0x04, 0x00, 0x08, 0x00};
constexpr int32_t kFirstClassified = 32;
constexpr int32_t kLastClassified = 127;
// Positions in a function-key message are characters from 32 on up to this
// column; from it on the message carries them as numbers.
constexpr int32_t kNumberedColumns = 96;

}  // namespace

bool Tandem653EmEx::KeysMustWait() const {
  return keyboardLocked || hostBlockActive || hostCharsToDrop > 0 || download.Active() || Session().CollectingSequence() ||
         Session().CurrentSequenceTable() == kFieldDefinitionTable;
}

bool Tandem653EmEx::FilterKey(PcKeyEvent& event, int32_t key) {
  if (key == kKeyProgramReset) {
    ProgramReset();
    Session().Beep();
    return true;
  }
  if (key <= 0 && event.character == kNoCharacter) return false;
  if (KeysMustWait()) {
    if (!pendingKeys.Push(event, key)) Session().Beep();
    return true;
  }
  return ProcessKey(event, key);
}

bool Tandem653EmEx::ProcessKey(const PcKeyEvent& event, int32_t key) {
  // What was typed before the key is on the page before it acts.
  if (InBlockMode()) Session().TakeQueuedInput();
  LocalInputScope local(*this);
  if (protectSubmode && event.character != kNoCharacter && !CheckFieldInput(event.character)) return true;
  return EditKey(key);
}

bool Tandem653EmEx::CheckFieldInput(char16_t character) {
  block::BlockField* field = store.FieldAtCursor();
  if (!field || character < kFirstClassified || character > kLastClassified) return true;
  field->modified = true;
  const bool accepted =
      !field->isProtected &&
      (field->type < 0 || field->type >= static_cast<int32_t>(std::size(kTypeMasks)) ||
       (charClasses[static_cast<size_t>(character - kFirstClassified)] & kTypeMasks[field->type]) != 0);
  if (!accepted) Session().Beep();
  return accepted;
}

void Tandem653EmEx::ReplayQueuedKeys() {
  while (!pendingKeys.Empty() && !KeysMustWait()) {
    const PendingKey entry = pendingKeys.Pop();
    if (ProcessKey(entry.event, entry.key)) continue;
    // What the session does with a key its emulation left.
    if (entry.key > 0)
      Session().SendKey(entry.key);
    else if (entry.event.character != kNoCharacter)
      Session().SendChar(entry.event.character, EmulSession::kSourceKeyCharacter);
  }
}

int32_t Tandem653EmEx::TranslateOutChar(char16_t character, int32_t source) {
  if (InBlockMode()) {
    if (Session().QueueInputChar(character) != TE_OK) Session().Beep();
    return kConsumed;
  }
  const bool fromKeyboard = source == EmulSession::kSourceKeyCharacter || source == EmulSession::kSourceKeyString;
  if (halfDuplexActive && fromKeyboard) {
    if (Session().QueueInputChar(character) != TE_OK) Session().Beep();
    return character;
  }
  const bool typed = Session().LastKeyFlags() == kKeyTagKeyboard || Session().LastTextFlags() == kKeyTagKeyboard;
  if (EnableInlineEditor && typed && character >= u' ' && OpenInlineEditor(character)) return kConsumed;
  return character;
}

bool Tandem653EmEx::OpenInlineEditor(char16_t character) {
  PromptEditRequest request;
  request.action = kPromptEditOpen;
  if (Session().CommsMessage(kCmMsgLocalEcho, 0, 0) != 0) request.flags |= kPromptEditPassword;
  if (EmColoursInEditor) request.flags |= kPromptEditScreenColours;
  request.mode = kPromptEditFunctionKeysEnd;
  request.row = store.CursorRow();
  request.firstColumn = store.CursorColumn();
  request.lastColumn = store.Columns() - 1;
  request.firstCharacter = character;
  return Session().KernelMessage(kKernelMsgPromptEdit, 0, reinterpret_cast<LPARAM>(&request)) == TE_OK;
}

void Tandem653EmEx::SendFunctionKey(int32_t key) {
  const int16_t code = FunctionCode(key);
  SendFunctionCode(code == kNoFunctionCode ? char16_t{0} : static_cast<char16_t>(code));
}

void Tandem653EmEx::SendFunctionCode(char16_t code) {
  const block::BlockWindow* window = store.Window(displayWindow);
  const block::CellPosition cursor = window ? window->Cursor() : block::CellPosition{};
  std::u16string message(1, kSoh);
  if (code != 0) {
    message += code;
    if (InBlockMode()) message += static_cast<char16_t>(displayPage + kPositionBias);
    if (cursor.column < kNumberedColumns) {
      message += static_cast<char16_t>(cursor.row + kPositionBias);
      message += static_cast<char16_t>(cursor.column + kPositionBias);
    } else {
      char numbers[24];
      std::snprintf(numbers, sizeof numbers, "-%03d;%03dB", cursor.row, cursor.column);
      message += kEsc;
      message.append(numbers, numbers + std::char_traits<char>::length(numbers));
    }
  }
  if (!NoCRonSendKey) message += kCr;
  block::BlockTransmitBuffer& out = store.Transmit();
  out.Start(0);
  out.AppendChars(message.data(), message.size());
  SendBlock(false, store.Telnet(), true);
}

}  // namespace ql::tandem
