#include "guisession/guisessionproperties.h"

#include "framework/kernelerrors.h"
#include "framework/propertytable.h"
#include "platform/guiwindows.h"

namespace ql {

namespace {

using T = TGuiSessionProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kMarking = u"Clipboard.Marking/Copy";
constexpr const char16_t* kBoxes = u"Display.Boxes";

// The definition kept in the storage group given, with the metadata given.
constexpr TPropertyDef Kept(TPropertyDef definition, int32_t group, uint32_t metadataFlags) {
  return ql::property::WithMetadata(ql::property::InGroup(definition, group), metadataFlags);
}

constexpr TPropertyDef Flag(const char16_t* name, int32_t id, TPropertyMemberAccessor member, int32_t group,
                            const char16_t* dialogGroup, const char16_t* description, uint32_t metadataFlags = 0) {
  return Kept(ql::property::Flag(name, id, member, dialogGroup, description), group, metadataFlags);
}

constexpr TPropertyDef Number(const char16_t* name, int32_t id, TPropertyMemberAccessor member, int32_t group,
                              const char16_t* dialogGroup, const char16_t* description, uint32_t metadataFlags = 0) {
  return Kept(ql::property::Number(name, id, member, dialogGroup, description), group, metadataFlags);
}

constexpr TPropertyDef Text(const char16_t* name, int32_t id, TPropertyMemberAccessor member, int32_t group,
                            const char16_t* dialogGroup, uint32_t metadataFlags) {
  return Kept(ql::property::Text(name, id, member, dialogGroup, nullptr), group, metadataFlags);
}

// A choice among labels; its values are the labels' positions unless given.
constexpr TPropertyDef Choice(const char16_t* name, int32_t id, TPropertyMemberAccessor member, int32_t group,
                              const char16_t* dialogGroup, const char16_t* description, const char16_t* labels,
                              const char16_t* values = nullptr, uint32_t metadataFlags = 0) {
  return Kept(ql::property::Choice(name, id, member, dialogGroup, description, labels, values), group, metadataFlags);
}

// A display option that the session's SaveAll writes too.
constexpr TPropertyDef Marked(TPropertyDef definition) {
  definition.storeFlags = kPropStoreMarked;
  return definition;
}

// A display option the window follows as soon as it changes.
constexpr TPropertyDef Followed(TPropertyDef definition) {
  definition.notifyFlags |= kPropNotifyAfterSet;
  return definition;
}

// One of the two names of the colour scheme: read and written only through
// the session's hooks, never kept.
constexpr TPropertyDef SchemeName(const char16_t* name, int32_t id, TPropertyMemberAccessor member) {
  TPropertyDef definition = Text(name, id, member, T::kGroupDisplay, u"Display", kPropMetaHidden);
  definition.notifyFlags = kPropNotifyBeforeGet | kPropNotifyAfterSet;
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return definition;
}

constexpr TPropertyDef ColourOverride(const char16_t* name, int32_t id, const char16_t* description) {
  return {.name = name,
          .kind = kPropCustom,
          .id = id,
          .group = T::kGroupDisplay,
          .notifyFlags = kPropNotifyAfterSet,
          .metadataFlags = kPropMetaHidden,
          .typeName = u"TColourOvr",
          .dialogGroup = kBoxes,
          .description = description};
}

constexpr TPropertyDef kDefinitions[] = {
    Flag(u"SuppressPrinting", 100, kMember<&T::SuppressPrinting>, T::kGroupSession, u"Printer", u"Suppress printing"),
    Choice(u"ShortcutEditCopy", 101, kMember<&T::ShortcutEditCopy>, T::kGroupClipboard, u"Clipboard",
           u"Shortcut key for clipboard copy", u"None,Ctrl + C,Alt + C"),
    Choice(u"ShortcutEditCut", 102, kMember<&T::ShortcutEditCut>, T::kGroupClipboard, u"Clipboard",
           u"Shortcut key for clipboard cut", u"None,Ctrl + X,Alt + X"),
    Choice(u"ShortcutEditPaste", 103, kMember<&T::ShortcutEditPaste>, T::kGroupClipboard, u"Clipboard",
           u"Shortcut key for clipboard paste", u"None,Ctrl + V,Alt + V"),
    Choice(u"ShortcutEditUndoPaste", 104, kMember<&T::ShortcutEditUndoPaste>, T::kGroupClipboard, u"Clipboard",
           u"Shortcut key for clipboard paste undo", u"None,Ctrl + Z,Alt + Z"),
    Text(u"UserKeyDescrFName", 105, kMember<&T::UserKeyDescrFName>, T::kGroupKeyboard, kMarking, kPropMetaHidden),
    Text(u"KeyLayout", 106, kMember<&T::KeyLayout>, T::kGroupKeyboard, kMarking, kPropMetaHidden),
    Flag(u"UseCtrlPgUpDown", 107, kMember<&T::UseCtrlPgUpDown>, T::kGroupKeyboard, kMarking, nullptr,
         kPropMetaHidden),
    Flag(u"ShiftArrowMarking", 108, kMember<&T::ShiftArrowMarking>, T::kGroupKeyboard, kMarking,
         u"Use shift+arrow keys for marking"),
    Flag(u"FullScreenClipboardDefault", 109, kMember<&T::FullScreenClipboardDefault>, T::kGroupKeyboard, kMarking,
         u"Full screen copy by default"),
    Flag(u"TrimSpaceOnCopy", 110, kMember<&T::TrimSpaceOnCopy>, T::kGroupKeyboard, kMarking,
         u"Trim trailing spaces on copy"),
    Choice(u"KeyMarkMode", 111, kMember<&T::KeyMarkMode>, T::kGroupKeyboard, kMarking, u"Shift+arrow marking mode",
           u"Continuous marking,Rectangular marking", u"1,2"),
    Flag(u"PauseWhenMarked", 112, kMember<&T::PauseWhenMarked>, T::kGroupKeyboard, kMarking, u"Pause when marked"),
    Flag(u"EnableQuillonClpbrdFmt", 113, kMember<&T::EnableQuillonClpbrdFmt>, T::kGroupKeyboard, kMarking,
         u"Enable internal copy format"),
    Choice(u"numpad", 114, kMember<&T::numpad>, T::kGroupKeyboard, u"KeyBoard", u"NumPad state",
           u"Numeric,Cursor,Num Lock", nullptr, kPropMetaHidden),
    Flag(u"numpadshift", 115, kMember<&T::numpadshift>, T::kGroupKeyboard, u"KeyBoard", nullptr, kPropMetaHidden),
    Choice(u"capslock", 116, kMember<&T::capslock>, T::kGroupKeyboard, u"KeyBoard", nullptr, u"No change,On,Off",
           nullptr, kPropMetaHidden),
    Number(u"EmKbLang", 117, kMember<&T::EmKbLang>, T::kGroupKeyboard, u"KeyBoard", nullptr, kPropMetaHidden),
    Number(u"PCKbLang", 118, kMember<&T::PCKbLang>, T::kGroupKeyboard, u"KeyBoard", nullptr, kPropMetaHidden),
    SchemeName(u"ColourScheme", T::kIdColourScheme, kMember<&T::ColourScheme>),
    SchemeName(u"ColorScheme", T::kIdColorScheme, kMember<&T::ColorScheme>),
    Followed(Marked(
        Flag(u"BlinkEm", T::kIdBlinkEm, kMember<&T::BlinkEm>, T::kGroupDisplay, u"Display.Options", u"Enable blink"))),
    Followed(Marked(Flag(u"InvisEm", T::kIdInvisEm, kMember<&T::InvisEm>, T::kGroupDisplay, u"Display.Options",
                         u"Enable invisible"))),
    Marked(Flag(u"BlinkCfg", 123, kMember<&T::BlinkCfg>, T::kGroupDisplay, u"Display.Options",
                u"Enable blink in config")),
    Marked(Flag(u"InvisCfg", 124, kMember<&T::InvisCfg>, T::kGroupDisplay, u"Display.Options",
                u"Enable invisible in config")),
    Choice(u"BoxStyle", 125, kMember<&T::BoxStyle>, T::kGroupDisplay, kBoxes, u"Box style",
           u"Lines,Raised,Lowered,Raised (shallow),Lowered (shallow)", nullptr, kPropMetaHidden),
    Flag(u"MergeBoxes", 126, kMember<&T::MergeBoxes>, T::kGroupDisplay, kBoxes, u"Merge boxes", kPropMetaHidden),
    ColourOverride(u"Colour3DFace", 127, u"Line face colour"),
    ColourOverride(u"Colour3DHgh", 128, u"Line highlight colour"),
    ColourOverride(u"Colour3DShadow", 129, u"Line shadow colour"),
    ColourOverride(u"Colour3DDark", 130, u"Line dark colour"),
    Number(u"MessagePopupFilter", 131, kMember<&T::MessagePopupFilter>, T::kGroupSession, u"Messages", nullptr,
           kPropMetaHidden),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"Session", u"Session"},
    {u"Clipboard", u"Clipboard"},
    {u"Keyboard", u"Keyboard"},
    {u"Display", u"Display"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Printer", 0, 0, nullptr, nullptr},
    {u"Clipboard", 0, 0, nullptr, nullptr},
    {u"Clipboard.Marking/Copy", 0, 0, nullptr, nullptr},
    {u"KeyBoard", 0, 1, nullptr, nullptr},
    {u"Display", 0, 0, nullptr, nullptr},
    {u"Display.Options", 0, 0, nullptr, nullptr},
    {u"Display.Boxes", 0, 1, nullptr, nullptr},
    {u"Messages", 0, 1, nullptr, nullptr},
};

// The desktop colours the box lines take by default, in id order.
constexpr int kSystemColours[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW};

bool IsColourOverride(int32_t id) { return id >= T::kIdColour3DFace && id <= T::kIdColour3DDark; }

}  // namespace

TGuiSessionProperties::TGuiSessionProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"GuiSessionProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TGuiSessionProperties::SetDefaults(int32_t /*group*/) {
  SuppressPrinting = false;
  ShortcutEditCopy = 0;
  ShortcutEditCut = 0;
  ShortcutEditPaste = 0;
  ShortcutEditUndoPaste = 0;
  UserKeyDescrFName = u"AT101";
  KeyLayout = u"English";
  UseCtrlPgUpDown = false;
  ShiftArrowMarking = false;
  FullScreenClipboardDefault = false;
  TrimSpaceOnCopy = true;
  KeyMarkMode = 2;
  PauseWhenMarked = true;
  EnableQuillonClpbrdFmt = false;
  numpad = 2;
  numpadshift = false;
  capslock = 0;
  EmKbLang = 0;
  PCKbLang = 0;
  ColourScheme.clear();
  ColorScheme.clear();
  BlinkEm = true;
  InvisEm = true;
  BlinkCfg = true;
  InvisCfg = true;
  BoxStyle = 0;
  MergeBoxes = false;
  for (int32_t i = 0; i < 4; ++i) colours3D_[i] = {GetSysColor(kSystemColours[i]), 0};
  MessagePopupFilter = 5;
}

int32_t TGuiSessionProperties::WriteCustomValue(int32_t id, std::u16string& out) const {
  if (!IsColourOverride(id)) return TE_FAIL;
  WriteColourOverride(out, ColourOverride(id));
  return TE_OK;
}

int32_t TGuiSessionProperties::ReadCustomValue(int32_t id, ql::TextReader& in) {
  if (!IsColourOverride(id)) return TE_FAIL;
  ReadColourOverride(in, ColourOverride(id));
  return TE_OK;
}

}  // namespace ql
