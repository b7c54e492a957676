// The table by which an owner of built-ins finds the handler of a number:
// an array with a place for every row of the list (script/builtinlist.h),
// built at compile time from the owner's group of rows, so that a call is
// one look-up. A number no row has, or a row of another owner, finds no
// handler.
//
// An owner builds its table from its group with QL_BUILTIN_ROW, where the
// name Owner stands for the owner's class:
//   using Owner = ChannelTable;
//   static constexpr BuiltinTable<ChannelTable> kTable({QL_CHANNEL_BUILTINS(QL_BUILTIN_ROW)});
//   return kTable.Call(*this, task, id);
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "script/builtinlist.h"

#define QL_BUILTIN_ROW(Ident, Name, Number, Result, Parameters, Handler) \
  {::ql::script::builtin::k##Ident, &Owner::Handler},
// The numbers of a group, for BuiltinTable::Route.
#define QL_BUILTIN_NUMBER(Ident, Name, Number, Result, Parameters, Handler) ::ql::script::builtin::k##Ident,

namespace ql::script {

namespace builtin {

// Each number's place in the list, -1 for a number no row has.
inline constexpr std::array<int16_t, kHighestNumber + 1> kPlaceOfNumber = [] {
  std::array<int16_t, kHighestNumber + 1> places{};
  places.fill(-1);
  for (size_t place = 0; place < kCount; ++place)
    places[static_cast<size_t>(kRows[place].number)] = static_cast<int16_t>(place);
  return places;
}();

constexpr int32_t PlaceOf(int32_t number) {
  return number >= 0 && number <= kHighestNumber ? kPlaceOfNumber[static_cast<size_t>(number)] : -1;
}

}  // namespace builtin

class TScriptTask;

// Handler: what the owner's rows name, by default a member that takes the
// task and the number it was called by.
template <class Owner, class Handler = void (Owner::*)(TScriptTask& task, int32_t id)>
class BuiltinTable {
 public:
  struct Row {
    int32_t number;
    Handler handler;
  };

  // The numbers are the list's names, builtin::k…, so each has a place.
  constexpr explicit BuiltinTable(std::initializer_list<Row> rows) {
    for (const Row& row : rows) handlers_[static_cast<size_t>(builtin::PlaceOf(row.number))] = row.handler;
  }

  // One handler for each number: the rows of a group another object serves.
  constexpr void Route(std::initializer_list<int32_t> numbers, Handler handler) {
    for (const int32_t number : numbers) handlers_[static_cast<size_t>(builtin::PlaceOf(number))] = handler;
  }

  // The number's handler, null when the table has none.
  Handler Find(int32_t number) const {
    const int32_t place = builtin::PlaceOf(number);
    return place < 0 ? Handler{} : handlers_[static_cast<size_t>(place)];
  }

  // Runs the number's handler on the owner; false when the table has none.
  bool Call(Owner& owner, TScriptTask& task, int32_t number) const {
    const Handler handler = Find(number);
    if (!handler) return false;
    (owner.*handler)(task, number);
    return true;
  }

 private:
  std::array<Handler, builtin::kCount> handlers_{};
};

}  // namespace ql::script
