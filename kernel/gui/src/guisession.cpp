#include "gui/guisession.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "manager/kernelstate.h"
#include "manager/sessionmanager.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The file kind of the colour file: for the plain session, the session file
// once more.
constexpr int32_t kColourFileKind = 8;

}  // namespace

TGuiSession::TGuiSession(TConfigDirs* configDirs)
    : TSession(configDirs),
      colourFile_(MakeFullPath(configDirs->Directory(TConfigDirs::kUserConfigDir), u"quillon.clr")),
      privateFormat_(RegisterClipboardFormatW(u"QuillonPrivate")),
      biff4Format_(RegisterClipboardFormatW(u"Biff4")) {
  hotspots_.SetTraceOutput(TraceLog(), kTraceWindow);
}

// The GUI's parts go before the session's: the window before the display it
// views and the map it paints with. Their sets leave the session's list
// first, so that a module closed by the base finds only live sets.
TGuiSession::~TGuiSession() {
  // Its window belongs to the terminal window's.
  hllapi_.reset();
  if (printMngr_) PropertySets().Remove(printMngr_.get());
  printMngr_.reset();
  if (window_) PropertySets().Remove(&window_->Settings());
  if (window_) PropertySets().Remove(&window_->Grid());
  if (window_) PropertySets().Remove(&window_->CrossHair());
  PropertySets().Remove(pasteText_.get());
  PropertySets().Remove(guiProperties_.get());
  PropertySets().Remove(guiGlobalProperties_.get());
  pasteText_.reset();
  guiGlobalProperties_.reset();
  guiProperties_.reset();
  window_.reset();
  keyboard_.reset();
  keyNames_.reset();
  attrMap_.reset();
  printerMap_.reset();
  secondPrinterMap_.reset();
  clipboardUnicodeMap_.reset();
  clipboardAnsiMap_.reset();
}

void TGuiSession::CreateParts() {
  TSession::CreateParts();
  guiGlobalProperties_ = std::make_unique<TGuiGlobalProperties>(this, nullptr);
  guiProperties_ = std::make_unique<TGuiSessionProperties>(this, nullptr);
  attrMap_ = std::make_unique<AttrMap>(static_cast<AttrMapOwner*>(this));
  window_ =
      std::make_unique<TGuiWindow>(static_cast<GuiWindowOwner&>(*this), static_cast<TSession&>(*this), Display());
  keyboard_ = std::make_unique<Keyboard>(*this, static_cast<KeyboardOwner&>(*this));
  keyNames_ = std::make_unique<TKeyNames>(*guiProperties_, ConfigDirs().Directory(TConfigDirs::kGlobalConfigDir));
  printerMap_ = std::make_unique<TWideCharMap>();
  secondPrinterMap_ = std::make_unique<TWideCharMap>();
  clipboardUnicodeMap_ = std::make_unique<TWideCharMap>();
  clipboardAnsiMap_ = std::make_unique<TWideCharMap>();
  // The print manager keeps the printer settings in the session's place.
  DropPrinterSettings();
  printMngr_ = std::make_unique<TPrintMngr>(static_cast<PrintMngrOwner&>(*this));
  // The paste timer's tick takes the lock the poll holds.
  pasteText_ = std::make_unique<TPasteText>(this, nullptr, KernelInstance(), [] {
    return SessionManagerReleasing() ? nullptr : &SessionManager()->Lock();
  });

  // After the session's own sets, in the order a name is looked up.
  PropertySets().Add(guiGlobalProperties_.get());
  PropertySets().Add(guiProperties_.get());
  PropertySets().Add(&window_->Settings());
  PropertySets().Add(printMngr_.get());
  PropertySets().Add(&window_->Grid());
  PropertySets().Add(&window_->CrossHair());
  PropertySets().Add(pasteText_.get());
  guiGlobalProperties_->SetEventSink(this);
  guiProperties_->SetEventSink(this);

  // The host keeps the session's own settings as registry profiles; the
  // global ones stay in the INI file.
  if (Hosted()) {
    for (TPropertySet* set :
         std::initializer_list<TPropertySet*>{guiProperties_.get(), &window_->Settings(), &window_->Grid(),
                                             &window_->CrossHair(), pasteText_.get(), printMngr_.get()})
      set->ProfileStore().SetKind(kProfileStoreRegistry);
  }
}

std::u16string TGuiSession::SuggestedScheme() {
  std::array<char16_t, kEmSchemeNameUnits> name{};
  AskEmulation(kEmMsgSuggestColourScheme, kEmSchemeNameUnits, name.data());
  name.back() = 0;
  return std::u16string(View(name.data()));
}

HWND TGuiSession::GetWindowHandle() const { return window_ ? window_->Window() : nullptr; }

void TGuiSession::OnSessionStarted() {
  if (window_) window_->OnSessionStarted();
}

bool TGuiSession::Poll() {
  bool again = TSession::Poll();
  if (window_ && !inWindowPoll_) {
    inWindowPoll_ = true;
    window_->Tick();
    // ---- printing ----
    if (printMngr_->JobOpen()) PollPrinter();
    if (State() != kSessionClosing && State() != kSessionClosed) {
      // A poll that leaves host data waiting paints only once a frame has
      // passed; the poll that takes the last of it paints at once.
      if (!again || window_->FrameDue()) window_->FlushUpdates();
      window_->SyncVerticalBar(again);
      // ---- clipboard and paste ----
      // A paste the runner has room for goes on in the next pass.
      if (pasteText_->Running() && PollPaste()) {
        moreWork_ = true;
        again = true;
      }
    }
    inWindowPoll_ = false;
  }
  return again;
}

int64_t TGuiSession::ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  if (id == kKernelMsgWindowHandle) {
    auto* handle = reinterpret_cast<HWND*>(lParam);
    if (!handle) return TE_INVALID_PARAM;
    *handle = GetWindowHandle();
    return TE_OK;
  }
  if (id == kKernelMsgCellColours && attrMap_) {
    if (auto* record = reinterpret_cast<CellColoursRecord*>(lParam)) {
      const DisplayAttr visual = attrMap_->GetDisplayAttr(record->attribute, 0);
      record->foregroundIndex = visual.foreground;
      record->backgroundIndex = visual.background;
      record->displayFlags = visual.flags;
      record->foregroundColour = attrMap_->PaletteColour(visual.foreground);
      record->backgroundColour = attrMap_->PaletteColour(visual.background);
    }
    return TE_OK;
  }
  if (id == kKernelMsgFieldKinds && attrMap_) {
    attrMap_->SetFieldKinds(reinterpret_cast<const uint32_t*>(lParam));
    if (window_) window_->OnRepaintAll();
    return TE_OK;
  }
  if (id == kKernelMsgDefaultAttribute && attrMap_) {
    auto* attribute = reinterpret_cast<CellAttr*>(lParam);
    if (!attribute) return TE_INVALID_PARAM;
    *attribute = attrMap_->NormalAttribute();
    normalColourLock_ = true;
    return TE_OK;
  }
  // ---- clipboard and paste ----
  if (id == kKernelMsgCopyToFile) {
    const auto* request = reinterpret_cast<const CopyToFileRequest*>(lParam);
    if (!request) return TE_INVALID_PARAM;
    if (request->size != sizeof(CopyToFileRequest)) return TE_WRONGSIZE;
    return CopyToFile(request->file);
  }
  if (id == kKernelMsgHotspots) return hotspots_.Command(static_cast<int32_t>(wParam), reinterpret_cast<void*>(lParam));
  // ---- printing ----
  if (id == kKernelMsgPrinterDetails) {
    auto* place = reinterpret_cast<HGLOBAL*>(lParam);
    if (!place) return TE_INVALID_PARAM;
    *place = printMngr_->GetPrnDetails();
    return TE_OK;
  }
  if (id == kKernelMsgClosePrint) return printMngr_->Close(TPrintMngr::kCloseWhenIdleAlways);
  if (id == kKernelMsgKbdGetShiftStates) return KbdGetShiftStates(reinterpret_cast<int32_t*>(lParam));
  if (id == kKernelMsgMayClose) {
    // Not while the window's part of a poll runs (a paste step, the
    // printer) further up the stack.
    if (inWindowPoll_) return TE_BUSY;
    // The session's own refusals first; then an HLLAPI client may refuse.
    const int64_t answer = TSession::ProcessMessage(id, wParam, lParam);
    return answer != TE_OK || !window_ ? answer : window_->NotifyCloseRequest();
  }
  // ---- session services ----
  if (const std::optional<int64_t> answer = ProcessServiceMessage(id, wParam, lParam)) return *answer;
  if (window_) {
    if (const std::optional<int64_t> answer = window_->ProcessMessage(id, wParam, lParam)) return *answer;
  }
  return TSession::ProcessMessage(id, wParam, lParam);
}

std::u16string TGuiSession::GetFileNamesReport() {
  return TSession::GetFileNamesReport() + u"Colour File Name: " + colourFile_ + u"\n";
}

std::u16string TGuiSession::GetFileName(int32_t kind) {
  return kind == kColourFileKind ? colourFile_ : TSession::GetFileName(kind);
}

void TGuiSession::GroupAfterSet() {
  if (window_) window_->OnRepaintAll();
  TSession::GroupAfterSet();
}

}  // namespace ql
