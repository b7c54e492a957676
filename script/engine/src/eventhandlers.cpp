#include "basicengine/eventhandlers.h"

#include <cstring>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "script/scriptstring.h"
#include "script/scriptvariant.h"

namespace ql::basic {

namespace {

enum Kind : int32_t { kHostInput = 0, kHostOutput = 1, kKeyPress = 2, kFirstMouse = 3, kMouseMove = 9, kAlternate = 7 };
enum Stream : int32_t { kHostInputStream = 1, kHostOutputStream = 2, kKeyPressStream = 3 };
constexpr int32_t kKeyReleased = 2;
enum Button : int32_t { kLeft = 0, kRight = 1, kMiddle = 2 };
constexpr int32_t kShift = 1;
constexpr int32_t kCtrl = 2;

using Argument = script::TScriptTask::HandlerArgument;

EventHandlers* Of(uint64_t userData) { return reinterpret_cast<EventHandlers*>(userData); }

int32_t HostInputEntry(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t*, int32_t*) {
  if (Of(userData)) Of(userData)->OnDataFilter(kHostInput, data, length);
  return 0;
}

int32_t HostOutputEntry(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t*) {
  if (Of(userData)) Of(userData)->OnDataFilter(kHostOutput, data, length);
  return 0;
}

int32_t KeyPressEntry(uint64_t, uint64_t userData, const void** data, uint64_t*, int32_t*) {
  if (Of(userData)) Of(userData)->OnKeyPressFilter(data);
  return 0;
}

int32_t MouseEntry(uint64_t, uint32_t eventId, uint64_t userData, uint64_t, uint64_t lParam) {
  if (Of(userData)) Of(userData)->OnMouse(eventId, reinterpret_cast<const void*>(lParam));
  return 0;
}

// The kernel event of a mouse kind, classic or alternate.
int32_t MouseEvent(int32_t kind) {
  const int32_t classic = kind > kMouseMove ? kind - kAlternate : kind;
  if (classic == kMouseMove) return NEV_MOUSEMOVE;
  return classic < kFirstMouse + 3 ? NEV_MOUSEDOWN : NEV_MOUSEUP;
}

}  // namespace

EventHandlers::~EventHandlers() {
  for (int32_t stream = 0; stream < static_cast<int32_t>(filters_.size()); ++stream) SwitchFilter(stream, false);
  for (int32_t event = 0; event < kEventIdLimit; ++event) SwitchEvent(event, false);
}

bool EventHandlers::Any() const {
  for (int32_t address : table_)
    if (address != -1) return true;
  return false;
}

int32_t EventHandlers::Set(script::TScriptTask& task, uint8_t kind, uint32_t address) {
  if (kind > kLastKind) return 0;
  if (address != 0 && table_[kind] != -1) return -1;
  task_ = &task;
  table_[kind] = address == 0 ? -1 : static_cast<int32_t>(address);
  const bool on = address != 0;
  if (kind == kHostInput)
    SwitchFilter(kHostInputStream, on);
  else if (kind == kHostOutput)
    SwitchFilter(kHostOutputStream, on);
  else if (kind == kKeyPress)
    SwitchFilter(kKeyPressStream, on);
  else
    // The mouse kinds share three kernel events: removing one kind stops
    // the event for the kinds beside it too.
    SwitchEvent(MouseEvent(kind), on);
  return 0;
}

void EventHandlers::SwitchFilter(int32_t stream, bool on) {
  int32_t& handle = filters_[stream];
  if (on && handle == 0) {
    FilterProc entry = nullptr;
    // The kernel calls host-input filters with the block's status too.
    if (stream == kHostInputStream)
      entry = reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&HostInputEntry));
    if (stream == kHostOutputStream) entry = &HostOutputEntry;
    if (stream == kKeyPressStream) entry = &KeyPressEntry;
    if (!entry) return;
    int32_t id = 0;
    if (kernel_.RegisterFilter(stream, reinterpret_cast<uint64_t>(this), entry, u"class TQuillonBase", &id) == TE_OK)
      handle = id;
  } else if (!on && handle != 0) {
    kernel_.UnregisterFilter(stream, handle);
    handle = 0;
  }
}

void EventHandlers::SwitchEvent(int32_t event, bool on) {
  if (on && !eventOn_[event]) {
    if (kernel_.RegisterEvent(event, reinterpret_cast<uint64_t>(this), &MouseEntry, &events_[event]) == TE_OK)
      eventOn_[event] = true;
  } else if (!on && eventOn_[event]) {
    kernel_.UnregisterEvent(event, static_cast<int32_t>(events_[event]));
    eventOn_[event] = false;
  }
}

script::ScriptValue EventHandlers::Run(int32_t kind, std::span<const Argument> arguments) {
  script::ScriptValue result;
  result.type = script::kTypeNone;
  if (!task_ || task_->State() != script::TScriptTask::kRunning || table_[kind] == -1) return result;
  result = task_->CallEventHandler(static_cast<uint32_t>(table_[kind]), arguments);
  if (ran_) ran_(kind);
  return result;
}

void EventHandlers::OnDataFilter(int32_t kind, const void** data, uint64_t* length) {
  if (!data || !length || !*data) return;
  const std::string_view block(static_cast<const char*>(*data), *length);
  const Argument argument{true, 0, block};
  script::ScriptValue result = Run(kind, {&argument, 1});
  if (result.type != script::kTypeString) {
    script::ReleaseValue(result);
    return;
  }
  const std::string_view answer = script::TextOf(result.text);
  if (answer != block) {
    std::string& buffer = kind == kHostInput ? hostInput_ : hostOutput_;
    buffer.assign(answer);
    *data = buffer.data();
    *length = buffer.size();
  }
  script::ReleaseValue(result);
}

void EventHandlers::OnKeyPressFilter(const void** record) {
  if (!record || !*record) return;
  const auto* bytes = static_cast<const uint8_t*>(*record);
  uint16_t code = 0;
  int16_t character = 0;
  uint16_t emulationKey = 0;
  int32_t kind = 0;
  int32_t value = 0;
  std::memcpy(&code, bytes, 2);
  std::memcpy(&character, bytes + 2, 2);
  std::memcpy(&emulationKey, bytes + 4, 2);
  std::memcpy(&kind, bytes + 6, 4);
  std::memcpy(&value, bytes + 10, 4);
  if (kind == kKeyReleased) return;
  const Argument arguments[] = {{false, code, {}}, {false, emulationKey, {}}, {false, character, {}}, {false, value, {}}};
  script::ScriptValue result = Run(kKeyPress, arguments);
  std::string_view text;
  bool isText = false;
  if (result.type == script::kTypeVariant && result.variant && result.variant->Kind() == script::kVariantString) {
    isText = true;
    text = result.variant->Text();
  } else if (result.type == script::kTypeString) {
    isText = true;
    text = script::TextOf(result.text);
  }
  if (isText) {
    // A String answer takes the key's place.
    *record = nullptr;
    if (!text.empty()) {
      keyText_.assign(text);
      kernel_.KbdTextM(keyText_.c_str(), static_cast<uint64_t>(keyText_.size()));
    }
  }
  script::ReleaseValue(result);
}

void EventHandlers::OnMouse(uint32_t eventId, const void* record) {
  if (!record || !task_) return;
  const auto& mouse = *static_cast<const MouseEventInfo*>(record);
  int32_t kind = -1;
  int32_t button = mouse.button;
  if (eventId == NEV_MOUSEMOVE) {
    kind = kMouseMove;
    button = kLeft;
  } else if (button == kLeft || button == kMiddle || button == kRight) {
    const int32_t offset = button == kLeft ? 0 : button == kMiddle ? 1 : 2;
    if (eventId == NEV_MOUSEDOWN) kind = kFirstMouse + offset;
    if (eventId == NEV_MOUSEUP) kind = kFirstMouse + 3 + offset;
  }
  if (kind < 0) return;
  const bool alternate = task_->AlternateMouseEvents();
  if (alternate) kind += kAlternate;
  if (table_[kind] == -1) return;
  std::vector<Argument> arguments = {
      {false, mouse.x, {}}, {false, mouse.y, {}}, {false, mouse.row + 1, {}}, {false, mouse.column + 1, {}}};
  if (alternate) {
    arguments.push_back({false, mouse.modifiers, {}});
    arguments.push_back({false, button == kLeft ? 1 : button == kRight ? 2 : 4, {}});
  } else {
    const int32_t flags = ((mouse.modifiers & kShift) ? 4 : 0) + ((mouse.modifiers & kCtrl) ? 8 : 0) +
                          (button == kLeft ? 1 : button == kRight ? 2 : 16);
    arguments.push_back({false, flags, {}});
  }
  script::ScriptValue result = Run(kind, arguments);
  script::ReleaseValue(result);
}

}  // namespace ql::basic
