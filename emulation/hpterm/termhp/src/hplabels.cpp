// The two label rows under the text: the system menus with their toggle
// marks, the user keys' labels, the cursor's position indicator, and what
// f1-f8 and the label keys Menu, System and User do.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

// Where the eight label fields stand at a width, and what is in them.
struct LabelGeometry {
  std::array<int32_t, kUserKeyCount> left;
  int32_t width;
  int32_t textOffset;
  int32_t markOffset;
  int32_t indicatorRow;
  int32_t indicatorColumn;
};
constexpr LabelGeometry k80Labels{{0, 9, 18, 27, 45, 54, 63, 72}, 8, 0, 7, 36, 41};
constexpr LabelGeometry k132Labels{{0, 16, 32, 48, 72, 88, 104, 120}, 12, 2, 10, 63, 67};

// Labels and blank label fields show as enhancement J: inverse and half
// bright.
constexpr CellAttr kLabelAttribute = EnhancementAttribute(u'J' & 0x0F);
constexpr int32_t kSecondLabelRow = HPEm::kLabelRow + 1;

const LabelGeometry& GeometryFor(int32_t columns) { return columns > 80 ? k132Labels : k80Labels; }

// A number right-aligned in three characters.
std::u16string ThreeColumns(int32_t value) {
  const std::string digits = std::to_string(value);
  std::u16string text(digits.size() < 3 ? 3 - digits.size() : 0, u' ');
  text.append(digits.begin(), digits.end());
  return text;
}

}  // namespace

// ---- the menu tree ----------------------------------------------------------------------

const HPEm::Menu& HPEm::MenuOf(int32_t menu) {
  using S = HPEm;
  static constexpr Menu kMenus[kMenuCount] = {
      // The system root.
      {{{
          {u" device ", u"control ", kDeviceControlMenu, nullptr, nullptr},
          {u"margins/", u"tabs/col", kMarginsTabsMenu, nullptr, nullptr},
          {u" modes  ", u"        ", kModesMenu, nullptr, nullptr},
      }}},
      // Device control.
      {{{
          {u" device ", u" modes  ", kDeviceModesMenu, nullptr, nullptr},
          {u"   TO   ", u"EXT DEV ", kNoMenu, [](S& t, int32_t s) { t.toExternalDevice_ = s; },
           [](const S& t) { return t.toExternalDevice_; }},
          {u"   TO   ", u"DISPLAY ", kNoMenu, [](S& t, int32_t s) { t.toDisplay_ = s; },
           [](const S& t) { return t.toDisplay_; }},
          {u"ADVANCE ", u"  PAGE  ", kNoMenu, [](S& t, int32_t) { t.AdvanceFromKeys(u"\f"); }, nullptr},
          {u"ADVANCE ", u"  LINE  ", kNoMenu, [](S& t, int32_t) { t.AdvanceFromKeys(u"\n\r"); }, nullptr},
          {u"  COPY  ", u"  ALL   ", kNoMenu, [](S& t, int32_t) { t.CopyFromKeys(kCopyAll); }, nullptr},
          {u"  COPY  ", u"  PAGE  ", kNoMenu, [](S& t, int32_t) { t.CopyFromKeys(kCopyPage); }, nullptr},
          {u"  COPY  ", u"  LINE  ", kNoMenu, [](S& t, int32_t) { t.CopyFromKeys(kCopyLine); }, nullptr},
      }}},
      // Device modes.
      {{{
          {u" device ", u"control ", kDeviceControlMenu, nullptr, nullptr},
          {u" RECORD ", u"  MODE  ", kNoMenu,
           [](S& t, int32_t s) {
             if (s)
               t.StartRecordMode(0);
             else
               t.EndRecordMode(true);
           },
           [](const S& t) { return t.Record; }},
          {u"  LOG   ", u" BOTTOM ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kLogBottom, s != 0); },
           [](const S& t) { return t.LogBottom; }},
          {u"  LOG   ", u"  TOP   ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kLogTop, s != 0); },
           [](const S& t) { return t.LogTop; }},
      }}},
      // Margins and tabs at the cursor.
      {{{
          {u" START  ", u" COLUMN ", kNoMenu,
           [](S& t, int32_t s) {
             t.SwitchMode(Mode::kLineModify, s != 0);
             t.StartCol = std::clamp(t.cursorColumn_ + 1, 1, 80);
           },
           nullptr},
          {u"  SET   ", u"  TAB   ", kNoMenu, [](S& t, int32_t) { t.Session().Tabs().Set(t.cursorColumn_); }, nullptr},
          {u" CLEAR  ", u"  TAB   ", kNoMenu, [](S& t, int32_t) { t.Session().Tabs().Clear(t.cursorColumn_); },
           nullptr},
          {u"CLR ALL ", u"  TABS  ", kNoMenu, [](S& t, int32_t) { t.Session().Tabs().ClearAll(); }, nullptr},
          {u"  LEFT  ", u" MARGIN ", kNoMenu, [](S& t, int32_t) { t.SetLeftMargin(); }, nullptr},
          {u" RIGHT  ", u" MARGIN ", kNoMenu, [](S& t, int32_t) { t.SetRightMargin(); }, nullptr},
          {u"CLR ALL ", u"MARGINS ", kNoMenu, [](S& t, int32_t) { t.ClearMargins(); }, nullptr},
      }}},
      // Modes.
      {{{
          {u"  LINE  ", u" MODIFY ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kLineModify, s != 0); },
           [](const S& t) { return t.LineModify; }},
          {u" MODIFY ", u"  ALL   ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kModifyAll, s != 0); },
           [](const S& t) { return t.ModifyAll; }},
          {u" BLOCK  ", u"  MODE  ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kBlock, s != 0); },
           [](const S& t) { return t.Block; }},
          {u" REMOTE ", u"  MODE  ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kRemote, s != 0); },
           [](const S& t) { return t.Remote; }},
          {u" SMOOTH ", u" SCROLL ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kSmoothScroll, s != 0); },
           [](const S& t) { return t.SmoothScroll; }},
          {u" MEMORY ", u"  LOCK  ", kNoMenu,
           [](S& t, int32_t s) {
             // With the transmit-functions strap the host is asked instead.
             if (t.XmitFnctn == 0)
               t.SetMemoryLock(s != 0);
             else
               t.Session().SendString(t.memoryLocked_ ? u"\x1bm" : u"\x1bl", EmulSession::kSourceKeyString);
           },
           [](const S& t) { return t.memoryLocked_ ? 1 : 0; }},
          {u"DISPLAY ", u"FUNCTNS ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kDisplayFunctions, s != 0); },
           [](const S& t) { return t.DisplayFns; }},
          {u"  AUTO  ", u"   LF   ", kNoMenu, [](S& t, int32_t s) { t.SwitchMode(Mode::kAutoLf, s != 0); },
           [](const S& t) { return t.AutoLF; }},
      }}},
  };
  return kMenus[std::clamp(menu, 0, kMenuCount - 1)];
}

// ---- the keys -----------------------------------------------------------------------------

void HPEm::LabelKey(int32_t key) {
  if (labelKeysLocked_) {
    Session().Beep();
    return;
  }
  if (key == kKeyMenu) {
    labelMode_ = labelMode_ == kLabelsOff ? kLabelsUser : kLabelsOff;
  } else if (key == kKeySystem) {
    currentMenu_ = kSystemMenu;
    labelMode_ = kLabelsSystem;
  } else {
    labelMode_ = kLabelsUser;
  }
  DrawLabels();
}

void HPEm::SoftkeyPress(int32_t n) {
  if (n < 1 || n > kUserKeyCount) return;
  if (vtMode_ == kHpMode && hostMessage_.active) return;
  if (vtMode_ != kHpMode || labelMode_ != kLabelsSystem) {
    PressUserKey(n);
    return;
  }
  const MenuItem& item = MenuOf(currentMenu_).items[n - 1];
  if (item.submenu != kNoMenu) {
    currentMenu_ = item.submenu;
    DrawLabels();
    return;
  }
  if (!item.action) return;
  item.action(*this, item.toggle && item.toggle(*this) == 0 ? 1 : 0);
  UpdateToggleMarks();
}

void HPEm::PressUserKey(int32_t n) {
  if (n < 1 || n > kUserKeyCount) return;
  // In the VT modes every key's string goes at once.
  if (vtMode_ != kHpMode) {
    TransmitFunctionKey(n - 1);
    return;
  }
  const UserKey& key = userKeys_[n - 1];
  if (key.type == UserKey::kLocal) {
    // As if the host had sent it: the terminal's own functions, nothing more.
    for (const char16_t c : key.string) Session().QueueInputChar(static_cast<char16_t>(c & 0xFF));
  } else if (key.type == UserKey::kNormal) {
    Session().SendString(key.string.c_str(), EmulSession::kSourceKeyString);
  } else if (Remote != 0) {
    const bool page = Block != 0 && LinePage == kPageTransmissions;
    RaiseRequest(kUserKeyRequest, page ? kBlockClass : kReportClass, n - 1, true);
  }
}

// ---- drawing ------------------------------------------------------------------------------

void HPEm::ClearLabelRows() {
  const int32_t last = statusLineOn_ ? kStatusLineRow : kSecondLabelRow;
  screen_.ClearRows(kLabelRow, last, NormalAttribute());
  indicatorShown_ = {-1, -1};
}

void HPEm::DrawLabels() {
  if (!started_ || vtMode_ != kHpMode || messageShown_ || hostMessage_.active) return;
  ClearLabelRows();
  if (labelMode_ == kLabelsOff) return;
  const LabelGeometry& at = GeometryFor(screenColumns_);
  for (const int32_t left : at.left)
    screen_.FillRect({kLabelRow, left}, {kSecondLabelRow, left + at.width - 1}, kLabelAttribute);
  if (labelMode_ == kLabelsUser)
    DrawUserKeys();
  else
    DrawMenu();
  DrawCursorIndicator();
  DrawStatusLine();
}

void HPEm::DrawUserKeys() {
  const LabelGeometry& at = GeometryFor(screenColumns_);
  for (size_t key = 0; key < kUserKeyCount; ++key) {
    const int32_t column = at.left[key] + at.textOffset;
    const UserKey& user = userKeys_[key];
    const auto shown = [&](const std::u16string& label) {
      std::u16string text = label.substr(0, UserKey::kLabelLength);
      for (char16_t& c : text) c = Session().TranslateChar(c) ? Session().TranslateChar(c) : u' ';
      return text;
    };
    const std::u16string first = shown(user.label1);
    const std::u16string second = shown(user.label2);
    screen_.WriteRun(kLabelRow, column, first.data(), static_cast<int32_t>(first.size()), kLabelAttribute);
    screen_.WriteRun(kSecondLabelRow, column, second.data(), static_cast<int32_t>(second.size()), kLabelAttribute);
  }
}

void HPEm::DrawMenu() {
  const LabelGeometry& at = GeometryFor(screenColumns_);
  const Menu& menu = MenuOf(currentMenu_);
  for (size_t n = 0; n < kUserKeyCount; ++n) {
    const MenuItem& item = menu.items[n];
    const int32_t column = at.left[n] + at.textOffset;
    if (item.label1.empty()) continue;
    screen_.WriteRun(kLabelRow, column, item.label1.data(), static_cast<int32_t>(item.label1.size()),
                     kLabelAttribute);
    screen_.WriteRun(kSecondLabelRow, column, item.label2.data(), static_cast<int32_t>(item.label2.size()),
                     kLabelAttribute);
  }
  UpdateToggleMarks();
}

void HPEm::UpdateToggleMarks() {
  if (!started_ || vtMode_ != kHpMode || messageShown_ || hostMessage_.active || labelMode_ != kLabelsSystem) return;
  const LabelGeometry& at = GeometryFor(screenColumns_);
  const Menu& menu = MenuOf(currentMenu_);
  for (size_t n = 0; n < kUserKeyCount; ++n) {
    const MenuItem& item = menu.items[n];
    if (!item.toggle) continue;
    screen_.WriteChar(kSecondLabelRow, at.left[n] + at.markOffset, item.toggle(*this) != 0 ? u'*' : u' ',
                      kLabelAttribute);
  }
}

void HPEm::DrawCursorIndicator() {
  if (!started_ || vtMode_ != kHpMode || messageShown_ || hostMessage_.active || labelMode_ == kLabelsOff) return;
  const std::pair<int32_t, int32_t> position{topLine_ + cursorRow_ + 1, cursorColumn_ + 1};
  if (position == indicatorShown_) return;
  indicatorShown_ = position;
  const LabelGeometry& at = GeometryFor(screenColumns_);
  const std::u16string row = ThreeColumns(position.first);
  const std::u16string column = ThreeColumns(position.second);
  screen_.WriteRun(kLabelRow, at.indicatorRow, row.data(), 3, NormalAttribute());
  screen_.WriteRun(kLabelRow, at.indicatorColumn, column.data(), 3, NormalAttribute());
}

}  // namespace ql::termhp
