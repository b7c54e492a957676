// The session's named variables, which scripts, key macros and clients
// share while the session lives: each has a type (1 byte string, 2 integer,
// 3 wide string) and a value of that type. Nothing is saved; other sessions
// do not see them. Every operation passes its data in a SessionVarRecord,
// which the session has checked for its size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/records.h"

class SessionVars {
 public:
  // TE_VAREXISTS when the name is taken (nothing changes). Otherwise the
  // variable is added and its value set from the record as its type's set
  // does; a type other than 1 to 3 is kept as it is, with TE_INVALIDTYPE.
  // TE_INVALID_PARAM, and nothing added, for a string value of a positive
  // length without a buffer.
  int32_t CreateVar(SessionVarRecord& record);
  // Every other operation: TE_VARNOTFOUND for an unknown name,
  // TE_VARWRONGTYPE for a get or set of a variable of another type.
  int32_t DestroyVar(SessionVarRecord& record);
  // The type into the record.
  int32_t QueryVar(SessionVarRecord& record);
  int32_t GetIntVar(SessionVarRecord& record);
  int32_t SetIntVar(SessionVarRecord& record);
  // With a buffer: TE_BUFFTOOSMALL (nothing copied) when the capacity in the
  // record is below the value's length, else the value without a
  // terminator. Without one only the length is asked for. The length goes
  // into the record in every case.
  int32_t GetStringVar(SessionVarRecord& record);
  int32_t GetWStringVar(SessionVarRecord& record);
  // The value becomes a copy of the record's length of bytes or characters;
  // a length of 0 or less empties it. TE_INVALID_PARAM, nothing changed, for
  // a positive length without a buffer.
  int32_t SetStringVar(SessionVarRecord& record);
  int32_t SetWStringVar(SessionVarRecord& record);

  // The value of the variable of that name as text: a wide string as it is,
  // a byte string unit for byte, an integer in decimal; none for an unknown
  // name or a variable of another type.
  std::optional<std::u16string> Text(std::u16string_view name) const;

  // The operations by which messages and exports reach the store.
  using Operation = int32_t (SessionVars::*)(SessionVarRecord&);

 private:
  struct Variable {
    std::u16string name;
    int32_t type = 0;
    int32_t integer = 0;
    std::string bytes;
    std::u16string wide;
  };

  // The variable the record names, checked for the type (0: any): the
  // variable, or the code to answer.
  struct Found {
    Variable* variable;
    int32_t code;
  };
  Found Find(const SessionVarRecord& record, int32_t type);
  // The string value of a variable of that type (1 or 3).
  int32_t SetString(SessionVarRecord& record, int32_t type);

  // In creation order.
  std::vector<Variable> variables_;
};
