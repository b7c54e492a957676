// The emulation object of a session: its tables, start and stop, the host's
// text and the module messages it answers.
#include "tandem653/tandem653ex.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "localinputscope.h"
#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

// How the terminal window shows the module's screen: display mode 1, the
// cells' own colour numbers (those the colour map gives) where they are not
// the normal colours.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 1, .valueB = 155, .defaultAttribute = {0, 0, 7}, .flag = 1};

// The store as the Tandem 6530 uses it: field by field read-back, attribute
// cells, two windows, wrapping rows, the host writing at the buffer
// address, fields from the list, one implicit field a page, underlined
// field attributes, next-field moves wrapping in the page, colour mapping.
constexpr block::BlockStoreOptions StoreOptions() {
  block::BlockStoreOptions options;
  options.readFormat = 0;
  options.entryMode = 2;
  options.scrollFillMode = 2;
  options.windowCount = 2;
  options.rightWrapKind = 2;
  options.downWrapKind = 2;
  options.hostUsesBufferAddress = true;
  options.skipAttributeCell = true;
  options.keepFieldStartOnDelete = true;
  options.fieldsFromList = true;
  options.defaultFields = 2;
  options.fieldMask = {kCellUnderline, 0, 15};
  options.dropFieldsOnLineMoves = false;
  options.tabWrapsInPage = true;
  options.colourMapping = true;
  return options;
}

// Each message reaches the emulation object of the session that got it.
template <int32_t (Tandem653Em::*Member)(void*)>
LRESULT RecordHandler(void* owner, WPARAM, void* record) {
  auto* terminal = dynamic_cast<Tandem653Em*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? (terminal->*Member)(record) : TE_UNKNOWN_MSG;
}

LRESULT ReloadColoursHandler(void* owner, WPARAM, void*) {
  auto* terminal = dynamic_cast<Tandem653Em*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? terminal->ReloadColours() : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &RecordHandler<&Tandem653Em::FillTerminalInfo>},
    {kEmMsgDefaultAttribute, &ReloadColoursHandler},
    {kEmMsgSetCursor, &RecordHandler<&Tandem653Em::SetCursorFromKernel>},
    {kEmMsgPromptText, &RecordHandler<&Tandem653Em::SendPromptText>},
    {0, nullptr},
};

}  // namespace

Tandem653EmEx::Tandem653EmEx(EmulSession& session)
    : Tandem653Em(session), standardMap_(kStandardMapName, StandardMap(), kStandardMapFirst) {}

Tandem653EmEx::~Tandem653EmEx() = default;

void Tandem653EmEx::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

void Tandem653EmEx::Start() {
  RegisterMessageHandlers();
  store.Configure(StoreOptions(), kDisplayProperties);
  // The host's attribute cells spread when their cells are next used;
  // EndOfHostData settles what is left.
  store.SetHoldSpreads(true);
  // The display's cursor, too, goes where the host data left it at its end.
  store.SetHoldCursor(true);
  // After ESC "6" in unformatted read-back: the attribute's Tandem video
  // attribute, from 32 on.
  store.SetAttributeCoder(
      [](const CellAttr& attribute) { return static_cast<char16_t>(0x20 + AttributeToMapIndex(attribute.flags)); });
  started_ = true;
  ResetTerminal(kResetStart);
}

void Tandem653EmEx::Stop() {
  started_ = false;
  EndDownload();
  pagePositions.clear();
  store.Destroy();
}

void Tandem653EmEx::WriteText(const char16_t* text, int32_t count) {
  const bool fromHost = Session().InputKind() != EmulSession::kInputFromQueue;
  if (fromHost) {
    if (InBlockMode()) store.ClearWriteAtCursor(store.CurrentWindowIndex());
    // NULs are dropped: the runs between them go in whole (a run the
    // session saw to be printable ASCII holds none).
    if (Session().IsPrintableAsciiRun(text, count)) {
      store.WriteText(text, count, moveModeA, moveModeB);
      return;
    }
    for (int32_t i = 0; i < count;) {
      const auto end = static_cast<int32_t>(std::find(text + i, text + count, u'\0') - text);
      store.WriteText(text + i, end - i, moveModeA, moveModeB);
      i = end + 1;
    }
    return;
  }
  LocalInputScope local(*this);
  if (InBlockMode()) store.SetWriteAtCursor(store.CurrentWindowIndex());
  for (int32_t i = 0; i < count; ++i) {
    if (InBlockMode() && insertActive)
      store.InsertChar(store.CursorRow(), store.CursorColumn(), text[i], 1, true);
    else
      store.WriteChar(text[i], moveModeA, moveModeB);
    store.TabToField(1);
  }
}

}  // namespace ql::tandem
