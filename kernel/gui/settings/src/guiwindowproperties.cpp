#include "guisession/guiwindowproperties.h"

#include "framework/kernelerrors.h"
#include "framework/propertytable.h"
#include "guisession/valueconverters.h"

namespace ql {

namespace {

using T = TGuiWindowProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Display.Options";
constexpr const char16_t* kScroll = u"Display.Scroll";
constexpr const char16_t* kDisconnect = u"Display.Disconnect screen";
constexpr const char16_t* kFonts = u"Fonts";
constexpr const char16_t* kBattery = u"Status Monitors.Battery Monitor";
constexpr const char16_t* kSignal = u"Status Monitors.Signal Strength";
constexpr const char16_t* kScrollBarModes = u"Always off,Always on,Auto hide";

// Notes of a definition beyond its kind.
constexpr uint32_t kHidden = 0x1;
constexpr uint32_t kTransient = 0x2;
constexpr uint32_t kBeforeGet = 0x4;
constexpr uint32_t kAfterSet = 0x8;

using ql::property::Setting;

// The definition kept in the storage group given, with its notes.
constexpr TPropertyDef Noted(TPropertyDef definition, uint32_t notes, int32_t group = T::kGroupDisplay) {
  definition.group = group;
  if (notes & kHidden) definition.metadataFlags = kPropMetaHidden;
  if (notes & kTransient) definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  if (notes & kBeforeGet) definition.notifyFlags |= kPropNotifyBeforeGet;
  if (notes & kAfterSet) definition.notifyFlags |= kPropNotifyAfterSet;
  return definition;
}

constexpr TPropertyDef Number(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* dialogGroup, const char16_t* description, uint32_t notes = 0,
                              int32_t group = T::kGroupDisplay) {
  return Noted(ql::property::Number(name, id, member, dialogGroup, description), notes, group);
}

constexpr TPropertyDef Flag(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description, uint32_t notes = 0,
                            int32_t group = T::kGroupDisplay) {
  return Noted(ql::property::Flag(name, id, member, dialogGroup, description), notes, group);
}

constexpr TPropertyDef Text(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description, uint32_t notes = 0,
                            int32_t group = T::kGroupDisplay) {
  return Noted(ql::property::Text(name, id, member, dialogGroup, description), notes, group);
}

constexpr TPropertyDef FilePath(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* dialogGroup, const char16_t* description, const char16_t* filter,
                                uint32_t notes = 0) {
  TPropertyDef definition =
      Noted(Setting(name, id, kPropWideText, u"filepath", member, dialogGroup, description), notes);
  definition.values = filter;
  return definition;
}

constexpr TPropertyDef Choice(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* dialogGroup, const char16_t* description, const char16_t* labels,
                              uint32_t notes = 0, const char16_t* values = nullptr) {
  return Noted(ql::property::Choice(name, id, member, dialogGroup, description, labels, values), notes);
}

constexpr TPropertyDef Colour(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* description) {
  return Noted(Setting(name, id, kPropColour, u"rgb", member, kDisconnect, description), kHidden);
}

constexpr TPropertyDef Font(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* description) {
  return Noted(Setting(name, id, kPropFont, u"font", member, kFonts, description), kAfterSet);
}

// A palette index of one byte, kept as a decimal number.
constexpr TPropertyDef ColourIndex(const char16_t* name, int32_t id, const char16_t* description) {
  return Noted(Setting(name, id, kPropCustom, u"TEmColourProp", {}, u"Display.History", description), kHidden);
}

// The font and size settings the window fills and takes itself.
constexpr uint32_t kFontField = kHidden | kTransient | kBeforeGet | kAfterSet;
constexpr uint32_t kSizeField = kHidden | kBeforeGet | kAfterSet;
constexpr uint32_t kCellField = kTransient | kBeforeGet | kAfterSet;

constexpr TPropertyDef kDefinitions[] = {
    Number(u"DisplayBusyRefresh", 100, kMember<&T::DisplayBusyRefresh>, kOptions, u"Display busy refresh (ms)",
           kAfterSet),
    Number(u"KeypressUpdatePeriod", 101, kMember<&T::KeypressUpdatePeriod>, kOptions, u"Keypress update period (ms)",
           kHidden),
    Flag(u"DrawUnderlineChars", 102, kMember<&T::DrawUnderlineChars>, kOptions, u"Draw underline characters"),
    Flag(u"CursorOnlyOnFocus", 103, kMember<&T::CursorOnlyOnFocus>, kOptions, u"Hide cursor when not in focus"),
    Choice(u"BellEnabled", 104, kMember<&T::BellEnabled>, kOptions, u"Bell Sound",
           u"[disabled],Windows Default,Windows OK,Windows Question,Windows Hand,Windows Exclamation,"
           u"Windows Asterisk,Sound File"),
    FilePath(u"BellSoundFile", 105, kMember<&T::BellSoundFile>, kOptions, u"Bell Sound File",
             u"Sound files (*.wav)|*.wav"),
    Flag(u"LockStatusLine", 106, kMember<&T::LockStatusLine>, kOptions, u"Lock status line"),
    Choice(u"ScrollMode", 107, kMember<&T::ScrollMode>, kScroll, u"Jump scroll",
           u"Unlimited,Page,1 line,2 lines,4 lines,8 lines,16 lines,32 lines,64 lines", 0,
           u"10000,10001,1,2,4,8,16,32,64"),
    Choice(u"VScrollMode", 108, kMember<&T::VScrollMode>, kScroll, u"Vertical scroll bar", kScrollBarModes),
    Choice(u"HScrollMode", 109, kMember<&T::HScrollMode>, kScroll, u"Horizontal scroll bar", kScrollBarModes),
    Choice(u"FollowCursor", 110, kMember<&T::FollowCursor>, kScroll, u"Follow cursor", u"Off,Follow,Centered"),
    ColourIndex(u"HistoryTextColr", T::kIdHistoryTextColr, u"History text colour"),
    ColourIndex(u"HistoryBackColr", T::kIdHistoryBackColr, u"History background colour"),
    Choice(u"DisconScreenMode", 113, kMember<&T::DisconScreenMode>, kDisconnect, u"Disconnect screen mode",
           u"Off,Blank,Text,Image tiled,Image centered,Image stretched", kHidden | kAfterSet),
    Text(u"DisconScreenText", 114, kMember<&T::DisconScreenText>, kDisconnect, u"Disconnect screen text message",
         kHidden),
    FilePath(u"DisconScreenImageFile", 115, kMember<&T::DisconScreenImageFile>, kDisconnect,
             u"Disconnect screen image file", u"Bitmap files (*.bmp)|*.bmp", kHidden),
    Colour(u"DisconScreeenBgColour", 116, kMember<&T::DisconScreeenBgColour>, u"Disconnect screen background colour"),
    Colour(u"DisconScreeenFgColour", 117, kMember<&T::DisconScreeenFgColour>, u"Disconnect screen text colour"),
    Flag(u"AutoScale", 118, kMember<&T::AutoScale>, kFonts, u"Auto scale", kAfterSet),
    Flag(u"SmoothScaling", 119, kMember<&T::SmoothScaling>, kFonts, u"Smooth scaling", kAfterSet),
    Flag(u"DynamicDisplaySize", 120, kMember<&T::DynamicDisplaySize>, kFonts, u"Dynamic emulation display size",
         kAfterSet),
    Text(u"BaseFontFile", 121, kMember<&T::BaseFontFile>, kFonts, nullptr, kHidden),
    Font(u"BaseFont", 122, kMember<&T::BaseFont>, u"Standard text font"),
    Font(u"DBCSFont", 123, kMember<&T::DBCSFont>, u"Unicode/DBCS font"),
    Text(u"FontName", 124, kMember<&T::FontName>, kFonts, nullptr, kFontField),
    Text(u"FontStyles", 125, kMember<&T::FontStyles>, kFonts, nullptr, kFontField),
    Number(u"FontWeight", 126, kMember<&T::FontWeight>, kFonts, nullptr, kFontField),
    Number(u"VisibleRows", 127, kMember<&T::VisibleRows>, kFonts, nullptr, kSizeField),
    Number(u"VisibleCols", 128, kMember<&T::VisibleCols>, kFonts, nullptr, kSizeField),
    Number(u"CharHeight", 129, kMember<&T::CharHeight>, kFonts, nullptr, kCellField),
    Number(u"CharWidth", 130, kMember<&T::CharWidth>, kFonts, nullptr, kCellField),
    Flag(u"JapaneseFontMapping", 131, kMember<&T::JapaneseFontMapping>, kFonts, nullptr, kHidden),
    Flag(u"LHotSpot", 132, kMember<&T::LHotSpot>, u"Session Preferences", nullptr, kHidden, T::kGroupSession),
    Flag(u"RHotSpot", 133, kMember<&T::RHotSpot>, u"Session Preferences", nullptr, kHidden, T::kGroupSession),
    Flag(u"BattMonitorVisible", 134, kMember<&T::BattMonitorVisible>, kBattery, u"View battery monitor", 0,
         T::kGroupBattery),
    Number(u"BattInterval", 135, kMember<&T::BattInterval>, kBattery, u"Update interval (tenths sec)", 0,
           T::kGroupBattery),
    Flag(u"BattMonitorDrag", 136, kMember<&T::BattMonitorDrag>, kBattery, u"Enable drag", 0, T::kGroupBattery),
    Text(u"BattMonitorX", 137, kMember<&T::BattMonitorX>, kBattery, u"X coordinate", kHidden, T::kGroupBattery),
    Text(u"BattMonitorY", 138, kMember<&T::BattMonitorY>, kBattery, u"Y coordinate", kHidden, T::kGroupBattery),
    Flag(u"SignalMonitorVisible", 139, kMember<&T::SignalMonitorVisible>, kSignal, u"View signal monitor", 0,
         T::kGroupSignal),
    Number(u"SignalInterval", 140, kMember<&T::SignalInterval>, kSignal, u"Update interval (tenths sec)", 0,
           T::kGroupSignal),
    Flag(u"SignalMonitorDrag", 141, kMember<&T::SignalMonitorDrag>, kSignal, u"Enable drag", 0, T::kGroupSignal),
    Text(u"SignalMonitorX", 142, kMember<&T::SignalMonitorX>, kSignal, u"X coordinate", kHidden, T::kGroupSignal),
    Text(u"SignalMonitorY", 143, kMember<&T::SignalMonitorY>, kSignal, u"Y coordinate", kHidden, T::kGroupSignal),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"Display", u"Display"},
    {u"Session", u"Session"},
    {u"cequillon.battery", u"cequillon.battery"},
    {u"cequillon.signal", u"cequillon.signal"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Display.Options", 0, 0, nullptr, nullptr},
    {u"Display.Scroll", 0, 0, nullptr, nullptr},
    {u"Display.History", 0, 0, nullptr, nullptr},
    {u"Display.Disconnect screen", 0, 0, nullptr, nullptr},
    {u"Fonts", 0, 0, nullptr, nullptr},
    {u"Session Preferences", 0, 0, nullptr, nullptr},
    {u"Status Monitors.Battery Monitor", 0, 0, nullptr, nullptr},
    {u"Status Monitors.Signal Strength", 0, 0, nullptr, nullptr},
};

}  // namespace

TGuiWindowProperties::TGuiWindowProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"GuiWindowProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TGuiWindowProperties::SetDefaults(int32_t /*group*/) {
  DisplayBusyRefresh = 500;
  KeypressUpdatePeriod = 500;
  DrawUnderlineChars = false;
  CursorOnlyOnFocus = true;
  BellEnabled = 1;
  BellSoundFile.clear();
  LockStatusLine = false;
  ScrollMode = 4;
  VScrollMode = 2;
  HScrollMode = 2;
  FollowCursor = 0;
  HistoryTextColr = 15;
  HistoryBackColr = 8;
  DisconScreenMode = 1;
  DisconScreenText.clear();
  DisconScreenImageFile.clear();
  DisconScreeenBgColour = 0x200000;
  DisconScreeenFgColour = 0x808080;
  AutoScale = true;
  SmoothScaling = true;
  DynamicDisplaySize = false;
  BaseFontFile = u"qls1.fon";
  BaseFont = TFontSpec(u"");
  DBCSFont = TFontSpec(u"");
  FontName = u"Courier New";
  FontStyles.clear();
  FontWeight = 400;
  VisibleRows = 0;
  VisibleCols = 0;
  CharHeight = 20;
  CharWidth = 12;
  JapaneseFontMapping = false;
  LHotSpot = true;
  RHotSpot = false;
  BattMonitorVisible = false;
  BattInterval = 600;
  BattMonitorDrag = true;
  BattMonitorX.clear();
  BattMonitorY.clear();
  SignalMonitorVisible = false;
  SignalInterval = 10;
  SignalMonitorDrag = true;
  SignalMonitorX.clear();
  SignalMonitorY.clear();
}

int32_t TGuiWindowProperties::WriteCustomValue(int32_t id, std::u16string& out) const {
  switch (id) {
    case kIdHistoryTextColr:
      ByteToText(HistoryTextColr, out);
      return TE_OK;
    case kIdHistoryBackColr:
      ByteToText(HistoryBackColr, out);
      return TE_OK;
    default:
      return TE_FAIL;
  }
}

int32_t TGuiWindowProperties::ReadCustomValue(int32_t id, ql::TextReader& in) {
  switch (id) {
    case kIdHistoryTextColr:
      TextToByte(in, HistoryTextColr);
      return TE_OK;
    case kIdHistoryBackColr:
      TextToByte(in, HistoryBackColr);
      return TE_OK;
    default:
      return TE_FAIL;
  }
}

}  // namespace ql
