// The arithmetic of typed operands, one operation per operator and type.
// An error does not stop an operation: it completes with the value computed
// (0 where a division fails) and the task traps the error afterwards.
#pragma once

#include <cstdint>

#include "script/scriptfaults.h"

namespace ql::script {

// Integer and Long: 32 bits. Addition, subtraction and the Integer product
// wrap; the Long product raises 6 when its sign is not that of the factors.
int32_t AddInt(int32_t left, int32_t right);
int32_t SubtractInt(int32_t left, int32_t right);
int32_t MultiplyInteger(int32_t left, int32_t right);
int32_t MultiplyLong(ScriptFaults& faults, int32_t left, int32_t right);
// Quotient truncated toward zero, C remainder; divisor 0: error 11 and 0;
// -2147483648 by -1: error 6 and 0.
int32_t DivideInt(ScriptFaults& faults, int32_t left, int32_t right);
int32_t RemainderInt(ScriptFaults& faults, int32_t left, int32_t right);
// The base multiplied by itself exponent times (1 for an exponent of 0 or
// less): wrapping for Integer, with the checked product for Long.
int32_t PowerInteger(int32_t base, int32_t exponent);
int32_t PowerLong(ScriptFaults& faults, int32_t base, int32_t exponent);
int32_t NegateInt(int32_t value);
int32_t AbsInt(int32_t value);

// Single and Double: error 6 for a result that is not finite; division by 0
// error 11 and 0, a quotient that is not finite error 3017.
float AddSingle(ScriptFaults& faults, float left, float right);
float SubtractSingle(ScriptFaults& faults, float left, float right);
float MultiplySingle(ScriptFaults& faults, float left, float right);
float DivideSingle(ScriptFaults& faults, float left, float right);
float PowerSingle(ScriptFaults& faults, float base, float exponent);
double AddDouble(ScriptFaults& faults, double left, double right);
double SubtractDouble(ScriptFaults& faults, double left, double right);
double MultiplyDouble(ScriptFaults& faults, double left, double right);
double DivideDouble(ScriptFaults& faults, double left, double right);
double PowerDouble(ScriptFaults& faults, double base, double exponent);

// Three-way comparisons: -1, 0 or 1; an unordered pair of reals gives 1.
int CompareInt(int32_t left, int32_t right);
int CompareReal(double left, double right);

}  // namespace ql::script
