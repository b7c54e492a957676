// The script's On Event handlers: the table of their code addresses by
// kind, the kernel filters and events that feed each kind, and the sinks
// that run a handler inside the kernel's callback (host input and output,
// key presses, the mouse) and pass its answer back to the data stream.
// Kinds: 0 HostInput, 1 HostOutput, 2 KeyPress, 3-9 the mouse kinds
// (MouseLeftDown, MouseMiddleDown, MouseRightDown, MouseLeftUp,
// MouseMiddleUp, MouseRightUp, MouseMove), 10-16 the same in the
// alternate numbering.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "basicengine/kernelfunctions.h"
#include "script/scripttask.h"

namespace ql::basic {

class EventHandlers {
 public:
  static constexpr int32_t kKinds = 51;
  static constexpr uint8_t kLastKind = 16;
  // Called with the kind after a handler ran (the Wait statement's value).
  using RanNotice = std::function<void(int32_t kind)>;

  EventHandlers(TKernelFunctions& kernel, RanNotice ran) : kernel_(kernel), ran_(std::move(ran)) { table_.fill(-1); }
  // Unregisters every filter and event before the buffers go.
  ~EventHandlers();
  EventHandlers(const EventHandlers&) = delete;
  EventHandlers& operator=(const EventHandlers&) = delete;

  // 0, or -1 when a handler of the kind is installed already; a kind
  // above 16 is ignored. Address 0 removes the handler.
  int32_t Set(script::TScriptTask& task, uint8_t kind, uint32_t address);
  int32_t Get(int32_t kind) const { return kind >= 0 && kind <= kLastKind ? table_[kind] : -1; }
  bool Any() const;

  // The sinks, as the kernel calls them through the registered entries.
  void OnDataFilter(int32_t kind, const void** data, uint64_t* length);
  void OnKeyPressFilter(const void** record);
  void OnMouse(uint32_t eventId, const void* record);

 private:
  void SwitchFilter(int32_t stream, bool on);
  void SwitchEvent(int32_t event, bool on);
  script::ScriptValue Run(int32_t kind, std::span<const script::TScriptTask::HandlerArgument> arguments);

  TKernelFunctions& kernel_;
  RanNotice ran_;
  script::TScriptTask* task_ = nullptr;
  std::array<int32_t, kKinds> table_{};
  std::array<int32_t, 5> filters_{};
  std::array<uint32_t, 51> events_{};
  std::array<bool, 51> eventOn_{};
  // What the kernel reads after a filter returns: kept until the next call
  // of the same filter or the end of the task.
  std::string hostInput_;
  std::string hostOutput_;
  std::string keyText_;
};

}  // namespace ql::basic
