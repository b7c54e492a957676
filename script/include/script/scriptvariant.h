// The language's Variant: a kind (Empty, Null, Integer, Long, Single,
// Double, String) and its value, belonging to one script task, on which its
// conversions raise their errors. A held string is owned by the Variant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/scriptfaults.h"
#include "script/scriptnumbers.h"
#include "script/scriptstring.h"

namespace ql::script {

class ScriptVariant {
 public:
  explicit ScriptVariant(ScriptFaults& task) : task_(&task) {}
  ~ScriptVariant() { ReleaseText(); }
  ScriptVariant(const ScriptVariant&) = delete;
  ScriptVariant& operator=(const ScriptVariant&) = delete;

  // A heap Variant (Empty, or a copy of another, or holding text): null,
  // after the fatal "insufficient memory", when no block is had.
  static ScriptVariant* Create(ScriptFaults& task);
  static ScriptVariant* CreateCopy(const ScriptVariant& other);
  static ScriptVariant* CreateText(ScriptFaults& task, std::string_view text);
  // Null is allowed.
  static void Release(ScriptVariant* variant);

  ScriptFaults& Task() const { return *task_; }
  int32_t Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == kVariantEmpty; }
  bool IsNull() const { return kind_ == kVariantNull; }
  bool IsNumeric() const;

  void SetInteger(int32_t value) { SetWhole(kVariantInteger, value); }
  void SetLong(int32_t value) { SetWhole(kVariantLong, value); }
  void SetSingle(float value);
  void SetDouble(double value);
  void SetText(std::string_view text);
  void Clear();
  void CopyFrom(const ScriptVariant& other);

  // The value as it is held: the integer of kinds 2 and 3, the float, the
  // double, the text of kind 8.
  int32_t Whole() const { return whole_; }
  float SingleValue() const { return single_; }
  double DoubleValue() const { return double_; }
  std::string_view Text() const { return kind_ == kVariantString ? TextOf(text_) : std::string_view(); }

  // Conversions: Empty and Null give 0 or empty text; errors 6 and 3020.
  int32_t ToInteger() const;
  float ToSingle() const;
  double ToDouble() const;
  std::string ToText() const;

 private:
  void ReleaseText();
  void SetWhole(int32_t kind, int32_t value);

  ScriptFaults* task_;
  int32_t kind_ = kVariantEmpty;
  union {
    int32_t whole_ = 0;
    float single_;
    double double_;
    ScriptString* text_;
  };
};

// The Variant operations: the result replaces the left operand. Binary
// operations bring both operands to numbers first (error 13 when one is not
// numeric text); addition joins them as text instead when either fails the
// numeric test.
void VariantAdd(ScriptVariant& left, const ScriptVariant& right);
void VariantSubtract(ScriptVariant& left, const ScriptVariant& right);
void VariantMultiply(ScriptVariant& left, const ScriptVariant& right);
void VariantDivide(ScriptVariant& left, const ScriptVariant& right);
void VariantPower(ScriptVariant& left, const ScriptVariant& right);
// Integers only: error 3015 for operands that unify to a real.
void VariantMod(ScriptVariant& left, const ScriptVariant& right);
void VariantNegate(ScriptVariant& value);
void VariantAbs(ScriptVariant& value);
// The integral part of a real, truncated toward zero (also for Int); a text
// is read as a Double and the result is a Double.
void VariantFix(ScriptVariant& value);
// -1, 0 or 1: as numbers when both pass the numeric test, else as text.
int VariantCompare(const ScriptVariant& left, const ScriptVariant& right);

}  // namespace ql::script
