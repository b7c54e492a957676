// The members the event interfaces of the terminal control and the COM
// object share, with the variant types their arguments travel as, and the
// argument types their own members use. Each object's interface is these
// members followed by its own (WithSharedEvents).
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "automationcommon/eventinterface.h"

namespace ql::automation {

namespace parameters {

// By reference: a byte array, a number, a text, a 16-bit boolean.
inline constexpr VARTYPE kBytes = VT_BYREF | VT_ARRAY | VT_UI1;
inline constexpr VARTYPE kNumberRef = VT_BYREF | VT_I4;
inline constexpr VARTYPE kTextRef = VT_BYREF | VT_BSTR;
inline constexpr VARTYPE kFlagRef = VT_BYREF | VT_BOOL;

inline constexpr VARTYPE kFilterCommsInput[] = {kBytes, kNumberRef, kNumberRef, kFlagRef};
inline constexpr VARTYPE kFilterCommsOutput[] = {kBytes, kNumberRef, kFlagRef};
inline constexpr VARTYPE kFilterKeyText[] = {kTextRef, kNumberRef, kFlagRef};
inline constexpr VARTYPE kOneNumber[] = {VT_I4};
inline constexpr VARTYPE kTwoNumbers[] = {VT_I4, VT_I4};
inline constexpr VARTYPE kFourNumbers[] = {VT_I4, VT_I4, VT_I4, VT_I4};
inline constexpr VARTYPE kSevenNumbers[] = {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4};
// Booleans by value travel as VT_I2 holding 1 or 0.
inline constexpr VARTYPE kOneFlag[] = {VT_I2};
inline constexpr VARTYPE kOneText[] = {VT_BSTR};
inline constexpr VARTYPE kCommsInput[] = {kBytes, VT_I4, VT_I4};
inline constexpr VARTYPE kCommsOutput[] = {kBytes, VT_I4};
inline constexpr VARTYPE kTextAndNumber[] = {VT_BSTR, VT_I4};
inline constexpr VARTYPE kWatchString[] = {VT_BSTR, VT_I4, VT_I4};
inline constexpr VARTYPE kAllow[] = {kFlagRef};
inline constexpr VARTYPE kWatchScreenString[] = {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4};
inline constexpr VARTYPE kIniFileName[] = {kTextRef};

}  // namespace parameters

// The three filters and the session's events of both interfaces, under the
// control's DISPIDs.
inline constexpr EventMember kSharedEventMembers[] = {
    {u"FilterCommsInput", QL_DISPID_FILTERCOMMSINPUT, parameters::kFilterCommsInput},
    {u"FilterCommsOutput", QL_DISPID_FILTERCOMMSOUTPUT, parameters::kFilterCommsOutput},
    {u"FilterKeyText", QL_DISPID_FILTERKEYTEXT, parameters::kFilterKeyText},
    {u"CommConnectEvent", QL_DISPID_COMMCONNECTEVENT, parameters::kTwoNumbers},
    {u"CommsInputEmptied", QL_DISPID_COMMSINPUTEMPTIED, {}},
    {u"CommsOutputEmptied", QL_DISPID_COMMSOUTPUTEMPTIED, {}},
    {u"KeypressEmptied", QL_DISPID_KEYPRESSEMPTIED, {}},
    {u"KeyStringEmptied", QL_DISPID_KEYSTRINGEMPTIED, {}},
    {u"FieldEnterEvent", QL_DISPID_FIELDENTEREVENT, parameters::kSevenNumbers},
    {u"FieldExitEvent", QL_DISPID_FIELDEXITEVENT, parameters::kSevenNumbers},
    {u"FieldModifyEvent", QL_DISPID_FIELDMODIFYEVENT, parameters::kSevenNumbers},
    {u"KbdStateChangedEvent", QL_DISPID_KBDSTATECHANGEDEVENT, parameters::kTwoNumbers},
    {u"PrintCtrlEvent", QL_DISPID_PRINTCTRLEVENT, parameters::kOneNumber},
    {u"PrintDataEvent", QL_DISPID_PRINTDATAEVENT, parameters::kOneText},
    {u"PauseEvent", QL_DISPID_PAUSEEVENT, parameters::kOneFlag},
    {u"CaptureEvent", QL_DISPID_CAPTUREEVENT, parameters::kOneFlag},
    {u"EmChanged", QL_DISPID_EMCHANGED, parameters::kOneText},
    {u"CommChanged", QL_DISPID_COMMCHANGED, parameters::kOneText},
    {u"FtChanged", QL_DISPID_FTCHANGED, parameters::kOneText},
    {u"ImageChangedEvent", QL_DISPID_IMAGECHANGEDEVENT, parameters::kFourNumbers},
    {u"ImageSizeChangedEvent", QL_DISPID_IMAGESIZECHANGEDEVENT, parameters::kTwoNumbers},
    {u"ConfigFileOpenedEvent", QL_DISPID_CONFIGFILEOPENEDEVENT, parameters::kOneText},
    {u"ConfigFileSavedEvent", QL_DISPID_CONFIGFILESAVEDEVENT, parameters::kOneText},
    {u"CommsInputEvent", QL_DISPID_COMMSINPUTEVENT, parameters::kCommsInput},
    {u"CommsOutputEvent", QL_DISPID_COMMSOUTPUTEVENT, parameters::kCommsOutput},
    {u"KeyStringEvent", QL_DISPID_KEYSTRINGEVENT, parameters::kTextAndNumber},
    {u"BkgndColourEvent", QL_DISPID_BKGNDCOLOUREVENT, parameters::kOneNumber},
    {u"TextSelectEvent", QL_DISPID_TEXTSELECTEVENT, parameters::kOneNumber},
    {u"PasteEvent", QL_DISPID_PASTEEVENT, parameters::kOneFlag},
    {u"HostQuiet", QL_DISPID_HOSTQUIET, parameters::kOneNumber},
    {u"WatchStringEvent", QL_DISPID_WATCHSTRINGEVENT, parameters::kWatchString},
    {u"BeforeCommConnectEvent", QL_DISPID_BEFORECOMMCONNECTEVENT, parameters::kAllow},
    {u"WatchScreenStringEvent", QL_DISPID_WATCHSCREENSTRINGEVENT, parameters::kWatchScreenString},
    {u"HostScreenUpdateEvent", QL_DISPID_HOSTSCREENUPDATEEVENT, {}},
};

// The shared members followed by the object's own.
template <size_t kOwn>
constexpr std::array<EventMember, std::size(kSharedEventMembers) + kOwn> WithSharedEvents(
    const EventMember (&own)[kOwn]) {
  std::array<EventMember, std::size(kSharedEventMembers) + kOwn> members{};
  size_t next = 0;
  for (const EventMember& member : kSharedEventMembers) members[next++] = member;
  for (const EventMember& member : own) members[next++] = member;
  return members;
}

}  // namespace ql::automation
