// The 97801's control sequences: the engine's, with the terminal's own
// functions under handlers 72 to 85 and the engine's VT52 and printer
// handlers (72 on) fourteen places further.
#include <optional>
#include <vector>

#include "vtengine/vtbuildtables.h"
#include "vtengine/vtex.h"
#include "vtengine/vtsequences.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801 {
namespace {

// Joins the terminal's own functions to the engine's sequence handling through two tables that
// share these numbers. A pattern leads from received bytes to a handler number, and the dispatch
// table leads from that number to a VTEx member or to IgnoreSequence. Raised moves the engine's
// handlers out of the range used here, and both SequenceTables and Dispatch apply it, so a number
// means the same handler in each. A new handler needs an entry in both added tables and a larger
// kRaise.
enum Handler97801 : uint16_t {
  kDirectAddress = 72,
  kCursorScreenControls = 73,
  kSavePosition = 74,
  kRestorePosition = 75,
  kScrollUp = 76,
  kScrollDown = 77,
  kBackwardTab = 78,
  kTerminalReport = 79,
  kCharacterSetControls = 80,
  kReportsAndControls = 81,
  kKeyboardLock = 82,
  kKeyboardUnlock = 83,
  kFunctionKeyDefinition = 84,
  kDiscarded = 85,
};
constexpr uint16_t kRaise = 14;
constexpr uint16_t kHandlers = kHandlerCount + kRaise;

// The engine's handler under this build's number.
constexpr std::optional<uint16_t> Raised(uint16_t handler) {
  // With the engine's VT52 handlers starting at 72, 71 stays 71 and 72 becomes 86, one past
  // kDiscarded. The result always holds a number.
  return handler >= kVt52Bell ? handler + kRaise : handler;
}

// 0x92 and 0x91 are the single-byte forms of ESC R and ESC Q, so both spellings of a string lead
// to one handler.
constexpr SequencePattern kAddedPatterns[] = {
    {"FS Pc Pc", kDirectAddress},
    {"CSI Pn p", kCursorScreenControls},
    {"CSI Pn s", kSavePosition},
    {"CSI Pn u", kRestorePosition},
    {"CSI Pn S", kScrollUp},
    {"CSI Pn T", kScrollDown},
    {"CSI Pn Z", kBackwardTab},
    {"CSI Pn t", kTerminalReport},
    {"CSI Pn v", kCharacterSetControls},
    {"CSI Pn y", kReportsAndControls},
    {"ESC `", kKeyboardLock},
    {"ESC b", kKeyboardUnlock},
    {"ESC R Pc Pt ST", kFunctionKeyDefinition},
    {"0x92 Pc Pt ST", kFunctionKeyDefinition},
    {"CSI Pn z", kDiscarded},
    {"ESC Q Pc Pt ST", kDiscarded},
    {"0x91 Pc Pt ST", kDiscarded},
};

// One entry for each of the fourteen numbers; the three discarded patterns share the last.
constexpr DispatchEntry kAddedDispatch[] = {
    {kDirectAddress, Control<&VTEx::OnDirectCursorAddress>},
    {kCursorScreenControls, Control<&VTEx::OnCursorScreenControls>},
    {kSavePosition, Control<&VTEx::OnSavePosition>},
    {kRestorePosition, Control<&VTEx::OnRestorePosition>},
    {kScrollUp, Control<&VTEx::OnScrollUp>},
    {kScrollDown, Control<&VTEx::OnScrollDown>},
    {kBackwardTab, Control<&VTEx::OnBackwardTab>},
    {kTerminalReport, Control<&VTEx::OnTerminalReport>},
    {kCharacterSetControls, Control<&VTEx::OnCharacterSetControls>},
    {kReportsAndControls, Control<&VTEx::OnReportsAndControls>},
    {kKeyboardLock, Control<&VTEx::OnKeyboardLock>},
    {kKeyboardUnlock, Control<&VTEx::OnKeyboardUnlock>},
    {kFunctionKeyDefinition, Control<&VTEx::OnFunctionKeyDefinition>},
    {kDiscarded, IgnoreSequence},
};

}  // namespace

// Made on first use: the profile that holds them may be made first.
std::span<const SequenceTableSource> SequenceTables() {
  // The static object owns the storage behind the returned span, so the view stays valid after the
  // call.
  static const BuildSequenceTables tables = RenumberedSequenceTables(&Raised, kAddedPatterns);
  return tables.sources;
}

std::span<const DispatchEntry> Dispatch() {
  // Uses the same renumbering as the sequence tables; a different one would send engine sequences
  // to the wrong functions.
  static const std::vector<DispatchEntry> dispatch = RenumberedDispatch(&Raised, kHandlers, kAddedDispatch);
  return dispatch;
}

}  // namespace ql::vt::term97801
