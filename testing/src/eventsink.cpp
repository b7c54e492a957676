/*
 * Builds an IDispatch event receiver from a plain function table: Invoke finds the EventSink
 * behind the interface pointer and hands the event to Received. That adds a line to `seen`, the
 * member id in hex and then the arguments, and calls the handler if one is set. SeenOf later
 * selects lines by the leading id.
 */
#include "testing/eventsink.h"

#include <cstdio>

#include "testing/scripthost.h"

namespace ql::testing {
namespace {

HRESULT SinkGetTypeInfoCount(IDispatch*, UINT* count) {
  *count = 0;
  return S_OK;
}
HRESULT SinkGetTypeInfo(IDispatch*, UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT SinkGetIDsOfNames(IDispatch*, REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }
HRESULT SinkInvoke(IDispatch* self, DISPID member, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*,
                   UINT*) {
  return automation::ObjectOf<EventSink>(self).Received(member, arguments);
}

constexpr IDispatchVtbl kSinkEntries = {
    .QueryInterface = &automation::UnknownEntries<IDispatch>::QueryInterface,
    .AddRef = &automation::UnknownEntries<IDispatch>::AddRef,
    .Release = &automation::UnknownEntries<IDispatch>::Release,
    .GetTypeInfoCount = &SinkGetTypeInfoCount,
    .GetTypeInfo = &SinkGetTypeInfo,
    .GetIDsOfNames = &SinkGetIDsOfNames,
    .Invoke = &SinkInvoke,
};

std::string Hex(DISPID member) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(member));
  return text;
}

}  // namespace

EventSink::EventSink(const IID& events) : events_(events), face_{{&kSinkEntries}, this} {}

void* EventSink::InterfaceFor(const IID& iid) {
  // A query for IDispatch itself gets null unless that is the id given at construction.
  if (automation::SameId(iid, IID_IUnknown) || automation::SameId(iid, events_)) return &face_.face;
  return nullptr;
}

std::vector<std::string> EventSink::SeenOf(DISPID member) const {
  std::vector<std::string> lines;
  for (const std::string& line : seen)
    if (line.substr(0, line.find(' ')) == Hex(member)) lines.push_back(line);
  return lines;
}

HRESULT EventSink::Received(DISPID member, DISPPARAMS* arguments) {
  std::string shown = Hex(member);
  for (size_t index = 0; index < arguments->cArgs; ++index) shown += " " + ShowArgument(ArgumentAt(*arguments, index));
  seen.push_back(shown);
  // The line is stored first, so a handler that reads `seen` finds its own event there.
  if (handler) handler(member, *arguments);
  return S_OK;
}

}  // namespace ql::testing
