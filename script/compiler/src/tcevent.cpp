#include "scriptcompiler/tcevent.h"

#include <string>

#include "scriptcompiler/tcexprnodes.h"
#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tctypes.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {
namespace {

constexpr int32_t I = kTypeInteger;

constexpr std::array<EventDecl, 10> kFirstTable = {{
    {"HostInput", 0, kTypeString, 1, {kTypeString}},
    {"HostOutput", 1, kTypeString, 1, {kTypeString}},
    {"KeyPress", 2, kTypeVariant, 4, {I, I, I, I}},
    {"MouseLeftDown", 3, 0, 5, {I, I, I, I, I}},
    {"MouseMiddleDown", 4, 0, 5, {I, I, I, I, I}},
    {"MouseRightDown", 5, 0, 5, {I, I, I, I, I}},
    {"MouseLeftUp", 6, 0, 5, {I, I, I, I, I}},
    {"MouseMiddleUp", 7, 0, 5, {I, I, I, I, I}},
    {"MouseRightUp", 8, 0, 5, {I, I, I, I, I}},
    {"MouseMove", 9, 0, 5, {I, I, I, I, I}},
}};

constexpr std::array<EventDecl, 10> kSecondTable = {{
    {"HostInput", 0, kTypeString, 1, {kTypeString}},
    {"HostOutput", 1, kTypeString, 1, {kTypeString}},
    {"KeyPress", 2, kTypeVariant, 4, {I, I, I, I}},
    {"MouseLeftDown", 10, 0, 6, {I, I, I, I, I, I}},
    {"MouseMiddleDown", 11, 0, 6, {I, I, I, I, I, I}},
    {"MouseRightDown", 12, 0, 6, {I, I, I, I, I, I}},
    {"MouseLeftUp", 13, 0, 6, {I, I, I, I, I, I}},
    {"MouseMiddleUp", 14, 0, 6, {I, I, I, I, I, I}},
    {"MouseRightUp", 15, 0, 6, {I, I, I, I, I, I}},
    {"MouseMove", 16, 0, 6, {I, I, I, I, I, I}},
}};

}  // namespace

int32_t EventTable::Find(std::string_view name) const {
  for (const EventDecl& event : second_ ? kSecondTable : kFirstTable) {
    if (EqualsNoCaseA(event.name, name)) return event.number;
  }
  return -1;
}

const EventDecl* EventTable::ByNumber(int32_t number) const {
  for (const EventDecl& event : second_ ? kSecondTable : kFirstTable) {
    if (event.number == number) return &event;
  }
  return nullptr;
}

std::vector<std::string> EventTable::CheckHandler(int32_t number, const EventHandler& handler) const {
  std::vector<std::string> messages;
  const EventDecl* event = ByNumber(number);
  if (event == nullptr) return messages;
  for (size_t i = 0; i < handler.params.size() && static_cast<int32_t>(i) < event->count; ++i) {
    if (handler.params[i] == event->params[i]) continue;
    messages.push_back(FormatA(CompilerText("tcevent_cpp_129", "parameter %d of %s must be of type %s to receive %s events"),
                               static_cast<int32_t>(i + 1), handler.name, TypeName(event->params[i]), event->name));
  }
  if (static_cast<int32_t>(handler.params.size()) != event->count) {
    messages.push_back(FormatA(CompilerText("tcevent_cpp_136", "%s must have %d parameter%s to receive %s events"),
                               handler.name, event->count, event->count == 1 ? "" : "s", event->name));
  }
  if (event->resultType != 0) {
    if (!handler.function || handler.resultType != event->resultType) {
      messages.push_back(FormatA(CompilerText("tcevent_cpp_147", "%s must be declared as %s to receive %s events"),
                                 handler.name, TypeName(event->resultType), event->name));
    }
  } else if (handler.function) {
    messages.push_back(FormatA(CompilerText("tcevent_cpp_142", "%s must be declared as a Sub to receive %s events"),
                               handler.name, event->name));
  }
  return messages;
}

}  // namespace ql::script::compiler
