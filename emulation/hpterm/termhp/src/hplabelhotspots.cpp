#include "termhp/hplabelhotspots.h"

#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"

namespace ql::termhp {
namespace {

// The label fields' first and last columns on rows 24 and 25.
struct ButtonColumns {
  int32_t left;
  int32_t right;
};
constexpr std::array<ButtonColumns, kUserKeyCount> k80Buttons{
    {{0, 7}, {9, 16}, {18, 25}, {27, 34}, {45, 52}, {54, 61}, {63, 70}, {72, 79}}};
constexpr std::array<ButtonColumns, kUserKeyCount> k132Buttons{
    {{0, 12}, {16, 28}, {32, 44}, {48, 60}, {72, 84}, {88, 100}, {104, 116}, {120, 132}}};
constexpr int32_t kTopRow = 24;
constexpr int32_t kBottomRow = 25;

void CopyText(const std::u16string& text, char16_t (&into)[kHotSpotTextUnits]) {
  const size_t n = std::min(text.size(), kHotSpotTextUnits - 1);
  std::copy_n(text.begin(), n, into);
  into[n] = u'\0';
}

// "Perm F<n>": a permanent raised button over the field that sends the key
// string "{F<n>}".
void Describe(HotSpotRecord& definition, int32_t key, const ButtonColumns& columns) {
  definition = HotSpotRecord{};
  const std::u16string number(1, static_cast<char16_t>(u'1' + key));
  CopyText(u"Perm F" + number, definition.name);
  CopyText(u"{F" + number + u"}", definition.actionText);
  definition.actionType = kHotspotActionKeyString;
  definition.buttonStyle = kHotspotStyleRaised;
  definition.permanent = 1;
  definition.left = columns.left;
  definition.right = columns.right;
  definition.top = kTopRow;
  definition.bottom = kBottomRow;
}

}  // namespace

void LabelHotspots::Apply(EmulSession& session, int32_t columns, bool force) {
  if (columns == columns_ && !force) return;
  Remove(session);
  if (!definitions_) definitions_ = std::make_unique<std::array<HotSpotRecord, kUserKeyCount>>();
  const auto& buttons = columns > 80 ? k132Buttons : k80Buttons;
  for (int32_t key = 0; key < kUserKeyCount; ++key) {
    HotSpotRecord& definition = (*definitions_)[static_cast<size_t>(key)];
    Describe(definition, key, buttons[static_cast<size_t>(key)]);
    session.KernelMessage(kKernelMsgHotspots, kHotspotCmdAdd, reinterpret_cast<LPARAM>(&definition));
  }
  columns_ = columns;
}

void LabelHotspots::Remove(EmulSession& session) {
  session.KernelMessage(kKernelMsgHotspots, kHotspotCmdRemoveRunTime, 0);
  columns_ = 0;
}

}  // namespace ql::termhp
