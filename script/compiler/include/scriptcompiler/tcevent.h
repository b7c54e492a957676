// The events a script can handle with On Event: their names, the numbers
// the On Event instruction carries, and the signature a handler must have.
// A second table, chosen by Option NewMouseEvent, numbers the mouse events
// from 10 and gives their handlers a sixth parameter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql::script::compiler {

struct EventDecl {
  std::string_view name;
  int32_t number;
  // 0: the handler is a Sub.
  int32_t resultType;
  int32_t count;
  std::array<int32_t, 7> params;
};

// The handler as the checks see it.
struct EventHandler {
  std::string_view name;
  bool function;
  int32_t resultType;
  std::vector<int32_t> params;
};

class EventTable {
 public:
  explicit EventTable(bool second) : second_(second) {}

  // The event's number, or -1.
  int32_t Find(std::string_view name) const;
  // The messages the handler's declaration earns for the event; none for
  // a number the table does not have.
  std::vector<std::string> CheckHandler(int32_t number, const EventHandler& handler) const;

 private:
  const EventDecl* ByNumber(int32_t number) const;
  bool second_;
};

}  // namespace ql::script::compiler
