// The control functions of attributes, protection, write protect, the
// reverse screen and the cursor's look.
#include "api/screenrecords.h"
#include "wyse/wyseex.h"

namespace ql::wyse {
namespace {

// Minus one lies outside the values the tables use, where 0 is a real setting.
constexpr int32_t kUnchanged = -1;
// What ESC grave x makes of the write-protect attribute on each
// personality: the value it takes (or unchanged), and on a Wyse 60 the bits
// it gains.
struct WriteProtectRule {
  char16_t x;
  int32_t wyse50;
  int32_t wyse60;
  int32_t wyse60Adds;
  int32_t wyse350;
};
// On a Wyse 60 that is not in reverse screen the letters build the attribute up: A makes it 0, B
// adds 2 and C adds 1, giving 3. On a Wyse 350 each row replaces the value, so C gives 16 whatever
// came before.
constexpr WriteProtectRule kWriteProtectRules[] = {
    {u'6', 4, 4, 0, 4},
    {u'7', 8, 8, 0, 8},
    {u'A', 0, 0, 0, 0},
    {u'B', kUnchanged, kUnchanged, 2, 12},
    {u'C', kUnchanged, kUnchanged, 1, 16},
    {u'D', kUnchanged, kUnchanged, 0, 24},
    {u'E', kUnchanged, kUnchanged, 16, 20},
    {u'F', kUnchanged, kUnchanged, 4, 28},
    {u'G', kUnchanged, kUnchanged, 8, 8},
};

// The cursor's look by ESC grave 0 to 5: visible, blink, shape.
struct CursorLook {
  int32_t visible;
  int32_t blink;
  int32_t shape;
};
constexpr CursorLook kCursorLooks[] = {
    {0, kUnchanged, kUnchanged}, {1, kUnchanged, kUnchanged}, {1, 0, 1}, {1, 1, 3}, {1, 0, 3}, {1, 1, 1},
};

}  // namespace

void WyseEx::OnEmbeddedAttribute(const ControlParameters& parameters) {
  SetCharAttribute(AttributeCode(CharParameter(parameters, 0)));
}

// This covers every line of the page and not just the window, then shows the page from its top
// with the cursor at the first cell.
void WyseEx::OnClearToAttribute(const ControlParameters& parameters) {
  ApplyAttribute(0, 0, pageLines_ - 1, screenCols_ - 1, AttributeCode(CharParameter(parameters, 0)),
                 kAttributeUnprotected);
  topRow_ = 0;
  RefreshWindow(0);
  MoveCursorTo(0, 0);
  statusDirty_ = true;
}

// The first character picks the area and the second holds the attribute. Area 0 toggles the
// attribute over the page, while the others replace the one they had.
void WyseEx::OnFieldAttribute(const ControlParameters& parameters) {
  const uint32_t attribute = AttributeCode(CharParameter(parameters, 1));
  switch (CharParameter(parameters, 0)) {
    case u'0':
      ApplyAttribute(0, 0, pageLines_ - 1, screenCols_ - 1, attribute, kToggleAttribute);
      statusDirty_ = true;
      break;
    case u'1':
      labelAttrs_ = {attribute, attribute};
      break;
    case u'2':
      statusFieldAttr_ = attribute;
      ApplyStatusAttributes();
      statusDirty_ = true;
      break;
    case u'3':
      hostMessageAttr_ = attribute;
      ApplyStatusAttributes();
      statusDirty_ = true;
      break;
    default:
      break;
  }
}

void WyseEx::OnAttributeExtent(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  switch (parameters.Final()) {
    case u'1':
      AttrExtent = kExtentChar;
      break;
    case u'2':
      AttrExtent = kExtentPage;
      break;
    case u'3':
      AttrExtent = kExtentLine;
      break;
    default:
      break;
  }
  // The attribute in force was set under the previous extent, so it starts again from 0.
  charAttr_ = 0;
}

// scrollMode_ is the mode in force and ScrollMode the setting. Only the first changes here, so
// that OnProtectModeOff can go back to the setting.
void WyseEx::OnProtectModeOn() {
  protectMode_ = true;
  editToPageEnd_ = false;
  SkipProtected(1);
  scrollMode_ = kScrollLoop;
  statusDirty_ = true;
}

void WyseEx::OnProtectModeOff() {
  protectMode_ = false;
  scrollMode_ = ScrollMode;
  statusDirty_ = true;
}

void WyseEx::OnWriteProtect(const ControlParameters& parameters) {
  if (parameters.Final() == u')') {
    // A second ESC ) keeps the attribute set aside by the first.
    if (!writeProtect_) savedEmbedAttr_ = embedAttr_;
    writeProtect_ = kWriteProtectOn;
    embedAttr_ = static_cast<uint32_t>(writeProtectAttr_);
  } else {
    // When write protect was not on, nothing was set aside, and the embedded attribute stays as it
    // is.
    if (writeProtect_) embedAttr_ = savedEmbedAttr_;
    writeProtect_ = 0;
  }
  if (savedWriteProtect_ != kNothingSaved) savedWriteProtect_ = writeProtect_;
  statusDirty_ = true;
}

void WyseEx::OnWriteProtectAttribute(const ControlParameters& parameters) {
  if (LockWPAttr) return;
  const char16_t x = parameters.Final();
  for (const WriteProtectRule& rule : kWriteProtectRules) {
    if (rule.x != x) continue;
    const int32_t value = personality == kWyse50 ? rule.wyse50 : personality == kWyse350 ? rule.wyse350 : rule.wyse60;
    if (value != kUnchanged) writeProtectAttr_ = value;
    if (personality == kWyse60) writeProtectAttr_ |= rule.wyse60Adds;
  }
  if (reverseScreen_) writeProtectAttr_ ^= static_cast<int32_t>(kCodeReverse);
  // While write protect is on the new attribute applies at once; otherwise it waits for the next
  // ESC ).
  if (writeProtect_) embedAttr_ = static_cast<uint32_t>(writeProtectAttr_);
  statusDirty_ = true;
}

// The cursor's column is filled with protected blanks from the cursor's line down to the last line
// of the page.
void WyseEx::OnProtectColumn() {
  FillColumn(cursorCol_, CursorLine(), pageLines_ - 1, u' ', kCodeProtected, 0, 0, 0, false);
}

void WyseEx::OnReverseScreen(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  const bool on = parameters.Final() == u'1';
  // The steps below toggle bits, so a repeated on or off has to stop here or it would undo the
  // first. A cell code of 0x08 becomes 0x0C in reverse and 0x08 again afterwards.
  if (on == reverseScreen_) return;
  reverseScreen_ = on;
  if (!LockWPAttr) embedAttr_ ^= kCodeReverse;
  ApplyAttribute(0, 0, pageLines_ - 1, screenCols_ - 1, kCodeReverse, kToggleAttribute);
  labelAttrs_[0] ^= kCodeReverse;
  labelAttrs_[1] ^= kCodeReverse;
  statusDirty_ = true;
}

// The present look is read first and only the fields the table names are changed, so 0 hides the
// cursor and 1 shows it again with blink and shape kept. cursorDetails_ is left alone, as Reset
// restores the look from it.
void WyseEx::OnCursorAppearance(const ControlParameters& parameters) {
  const int32_t x = parameters.Final() - u'0';
  if (x < 0 || x >= static_cast<int32_t>(std::size(kCursorLooks))) return;
  const CursorLook& look = kCursorLooks[x];
  CursorDetailsRecord details = cursorDetails_;
  screen_.ReadCursorDetails(details);
  details.visible = static_cast<uint8_t>(look.visible);
  if (look.blink != kUnchanged) details.blink = static_cast<uint8_t>(look.blink);
  if (look.shape != kUnchanged) details.shape = look.shape;
  screen_.SetCursorDetails(details);
}

// A final q turns insertion on, and another final character turns it off.
void WyseEx::OnInsertMode(const ControlParameters& parameters) {
  insertMode_ = parameters.Final() == u'q';
  statusDirty_ = true;
}

void WyseEx::OnAutowrapMode(const ControlParameters& parameters) {
  Autowrap = parameters.Final() == u'/' ? kAutowrapWrap : kAutowrapStop;
}

}  // namespace ql::wyse
