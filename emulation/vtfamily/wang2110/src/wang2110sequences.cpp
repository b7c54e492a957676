// The 2110's control sequences: the engine's, renumbered, without the status
// line, the supplemental-set report, DECSTR and the DEC private modes; with
// REP, the attribute fill, the Wang private modes, its own secondary device
// attributes, soft reset by ESC "a" and a group of sequences it discards.
#include <optional>
#include <string_view>
#include <vector>

#include "vtengine/vtbuildtables.h"
#include "vtengine/vtex.h"
#include "vtengine/vtsequences.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::wang2110 {
namespace {

enum Handler2110 : uint16_t {
  kRepeat = 22,
  kAttributeFill = 23,
  kSetAnsiModes = 49,
  kResetAnsiModes = 51,
  kPrivateModeSet = 53,
  kPrivateModeReset = 54,
  kSecondaryAttributes2110 = 64,
  kIgnoredDc1 = 65,
  kFixedSecondaryAttributes = 66,
  kSoftReset2110 = 71,
  kIgnored2110 = 74,
  kHandlers = 105,
};

// The engine's handler under this build's number; none for the status-line
// functions, the ignored private modes, the secondary DA and the
// supplemental-set report, which the build replaces or lacks.
constexpr std::optional<uint16_t> Renumbered(uint16_t handler) {
  if (handler <= kEightBitControls) return handler;
  if (handler <= kIgnoredResetMode) return handler + 2;
  if (handler <= kSelectStatusType) return std::nullopt;
  if (handler <= kSecondaryAttributes - 1) return handler + 1;
  if (handler == kSecondaryAttributes) return std::nullopt;
  if (handler <= kRestoreCursor) return handler + 3;
  if (handler == kSupplementalSetReport) return std::nullopt;
  if (handler <= kIgnored) return handler + 2;
  return handler + 3;
}
static_assert(Renumbered(kEightBitControls) == 21 && Renumbered(kDeleteLine) == 24 && Renumbered(kSetMode) == 49);
static_assert(Renumbered(kIgnoredSetMode) == 50 && Renumbered(kIgnoredResetMode) == 52);
static_assert(Renumbered(kFullScrollingRegion) == 55 && Renumbered(kPrimaryAttributes) == 63);
static_assert(Renumbered(kDeviceStatusReport) == 67 && Renumbered(kRestoreCursor) == 69);
static_assert(Renumbered(kHardReset) == 70 && Renumbered(kIgnored) == 73);
static_assert(Renumbered(kVt52Bell) == 75 && Renumbered(kStripIgnored) == 104);

// Patterns of the engine's ANSI table the build does not recognise.
constexpr std::string_view kDropped[] = {"CSI ! p"};

constexpr SequencePattern kAddedPatterns[] = {
    {"CSI Pn b", kRepeat},
    {"CSI Pn # q", kAttributeFill},
    {"CSI > Pm h", kPrivateModeSet},
    {"CSI > Pm l", kPrivateModeReset},
    {"CSI > c", kSecondaryAttributes2110},
    {"CSI > 0 c", kSecondaryAttributes2110},
    {"DC1", kIgnoredDc1},
    {"CSI > Pm c", kFixedSecondaryAttributes},
    {"ESC a", kSoftReset2110},
    {"ESC \\", kIgnored2110},
    {"ESC q", kIgnored2110},
    {"CSI q", kIgnored2110},
    {"CSI Pn U", kIgnored2110},
    {"CSI Pn V", kIgnored2110},
    {"CSI Pn # y", kIgnored2110},
    {"CSI Pn # z", kIgnored2110},
    {"CSI Pn # w", kIgnored2110},
    {"CSI Pn # {", kIgnored2110},
    {"CSI Pn # |", kIgnored2110},
    {"CSI > Pm r", kIgnored2110},
    {"CSI > Pm J", kIgnored2110},
    {"CSI > Pm S", kIgnored2110},
    {"CSI > Pm M", kIgnored2110},
    {"CSI > Pm L", kIgnored2110},
    {"CSI > Pm P", kIgnored2110},
    {"CSI > Pm @", kIgnored2110},
    {"DCS Pn 0x22 P", kIgnored2110},
};

constexpr DispatchEntry kOwnDispatch[] = {
    {kFormFeed, Control<&VTEx::OnFormFeed>},
    {kRepeat, Control<&VTEx::OnRepeatCharacter>},
    {kAttributeFill, Control<&VTEx::OnAttributeFill>},
    {kSetAnsiModes, Control<&VTEx::OnSetAnsiModes>},
    {kResetAnsiModes, Control<&VTEx::OnResetAnsiModes>},
    {kPrivateModeSet, Control<&VTEx::OnPrivateModeSet>},
    {kPrivateModeReset, Control<&VTEx::OnPrivateModeReset>},
    {kSecondaryAttributes2110, Control<&VTEx::OnSecondaryAttributes>},
    {kIgnoredDc1, IgnoreSequence},
    {kFixedSecondaryAttributes, Control<&VTEx::OnFixedSecondaryAttributes>},
    {kIgnored2110, IgnoreSequence},
};

}  // namespace

// Made on first use: the profile that holds them may be made first.
std::span<const SequenceTableSource> SequenceTables() {
  static const BuildSequenceTables tables = RenumberedSequenceTables(&Renumbered, kAddedPatterns, kDropped);
  return tables.sources;
}

std::span<const DispatchEntry> Dispatch() {
  static const std::vector<DispatchEntry> dispatch = RenumberedDispatch(&Renumbered, kHandlers, kOwnDispatch);
  return dispatch;
}

}  // namespace ql::vt::wang2110
