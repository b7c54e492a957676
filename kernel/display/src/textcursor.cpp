/*
 * Describes the cursor's stored properties to the property framework and keeps the live cursor
 * state beside them. ApplyProperties copies the properties into the live state, after a load and
 * on a reset. SetShape and SetInsertMode change the live state alone, so a shape set that way
 * lasts until the next ApplyProperties and is not copied back before a save.
 */
#include "display/textcursor.h"

namespace ql {

namespace {

constexpr char16_t kGroup[] = u"Display.Cursor";
// Labels and values pair by position, "Full block" with 1 and "Vertical line" with 4, so both
// lists need the same length and order.
constexpr char16_t kShapeLabels[] = u"Full block,Small block,Horizontal line,Vertical line";
constexpr char16_t kShapeValues[] = u"1,2,3,4";

}  // namespace

// Each entry ties a property to its field through a member pointer. The empty entry at the end
// closes the table.
constexpr TPropertyDef TTextCursorProperties::kDefinitions[] = {
    {.name = u"CursorVisible",
     .kind = kPropBoolean,
     .id = 100,
     .member = ql::PropertyMember<&TTextCursorProperties::cursorVisible_>,
     .typeName = u"bool",
     .dialogGroup = kGroup,
     .description = u"Cursor visible"},
    {.name = u"CursorBlink",
     .kind = kPropBoolean,
     .id = 101,
     .member = ql::PropertyMember<&TTextCursorProperties::cursorBlink_>,
     .typeName = u"bool",
     .dialogGroup = kGroup,
     .description = u"Cursor blink"},
    {.name = u"CursorStyle",
     .kind = kPropInteger,
     .id = 102,
     .member = ql::PropertyMember<&TTextCursorProperties::cursorStyle_>,
     .typeName = u"set",
     .strings = kShapeLabels,
     .values = kShapeValues,
     .dialogGroup = kGroup,
     .description = u"Cursor shape (standard mode)"},
    {.name = u"CursorStyleInsert",
     .kind = kPropInteger,
     .id = 103,
     .member = ql::PropertyMember<&TTextCursorProperties::cursorStyleInsert_>,
     .typeName = u"set",
     .strings = kShapeLabels,
     .values = kShapeValues,
     .dialogGroup = kGroup,
     .description = u"Cursor shape (insert mode)"},
    {.name = u"CursorOnRatio",
     .kind = kPropInteger,
     .id = 104,
     .member = ql::PropertyMember<&TTextCursorProperties::cursorOnRatio_>,
     .metadataFlags = kPropMetaHidden,
     .typeName = u"int",
     .dialogGroup = kGroup},
    {.name = u"CursorOffRatio",
     .kind = kPropInteger,
     .id = 105,
     .member = ql::PropertyMember<&TTextCursorProperties::cursorOffRatio_>,
     .metadataFlags = kPropMetaHidden,
     .typeName = u"int",
     .dialogGroup = kGroup},
    {},
};
// A definition that the check finds unfit stops the build.
static_assert(!ql::FirstMisfitDefinition(TTextCursorProperties::kDefinitions));

TTextCursorProperties::TTextCursorProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"TextCursorProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  // Static storage lets the table outlive the constructor.
  static constexpr TPropertyGroupDef kGroups[] = {{u"Display", u"Display"}};
  InstallGroups(kGroups);
  static constexpr TPropertyDialogGroup kDialogGroups[] = {{kGroup, 0, 0, nullptr, nullptr}};
  InstallDialogGroups(kDialogGroups);
  TTextCursorProperties::SetDefaults(-1);
}

// The group is ignored: each call sets all the fields below.
void TTextCursorProperties::SetDefaults(int32_t /*group*/) {
  cursorVisible_ = true;
  cursorBlink_ = true;
  cursorStyle_ = kCursorFullBlock;
  cursorStyleInsert_ = kCursorHorizontalLine;
  cursorOnRatio_ = 6;
  cursorOffRatio_ = 3;
}

// The live fields are not filled from the defaults here; that takes a call of ApplyProperties.
TextCursor::TextCursor(TPropertyEventSink* eventSink) : TTextCursorProperties(this, eventSink) {}

int32_t TextCursor::GetShape() const {
  switch (insertMode_) {
    case 0:
      return shapeNormal_;
    case 1:
      return shapeInsert_;
    default:
      // Modes other than 0 and 1 have no shape of their own, and SetShape stores nothing in them.
      return kCursorFullBlock;
  }
}

void TextCursor::SetShape(int32_t shape) {
  if (insertMode_ == 0) shapeNormal_ = shape;
  if (insertMode_ == 1) shapeInsert_ = shape;
}

void TextCursor::SetInsertMode(int32_t mode) {
  insertMode_ = mode;
  // Raised even when the mode stays the same.
  shapeChanged = true;
}

void TextCursor::ApplyProperties() {
  shapeNormal_ = cursorStyle_;
  shapeInsert_ = cursorStyleInsert_;
  visible_ = cursorVisible_;
  blink_ = cursorBlink_;
  onRatio_ = cursorOnRatio_;
  offRatio_ = cursorOffRatio_;
}

int32_t TextCursor::LoadFromFile(std::u16string_view section, int32_t storeKind, std::u16string_view file) {
  SetGroupName(0, section);
  ProfileStore().SetKind(storeKind);
  const int32_t result = LoadNotify(file, -1);
  // Runs whatever the load returned, so after a failure the live state follows the properties as
  // they then stand.
  ApplyProperties();
  return result;
}

int32_t TextCursor::SaveToFile(std::u16string_view section, int32_t storeKind, std::u16string_view file) {
  SetGroupName(0, section);
  ProfileStore().SetKind(storeKind);
  return SaveNotify(file, -1);
}

// Goes back to the properties' current values, which need not be the defaults.
void TextCursor::Reset() {
  insertMode_ = 0;
  ApplyProperties();
}

void TextCursor::SetCaretGeometry(int32_t x, int32_t y, int32_t width, int32_t height) {
  caretX_ = x;
  caretY_ = y;
  caretWidth_ = width;
  caretHeight_ = height;
}

}  // namespace ql
