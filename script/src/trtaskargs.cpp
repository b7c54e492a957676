// What built-ins take from the operand stack: argument lists, a value of
// any type as an integer, and the top entry converted in place.
#include "script/builtinargs.h"
#include "script/scripttask.h"

namespace ql::script {
namespace {

// The instruction type code of a stack entry's type.
uint8_t CodeOfType(ValueType type) {
  switch (type) {
    case kTypeInteger: return 0;
    case kTypeLong: return 1;
    case kTypeSingle: return 2;
    case kTypeDouble: return 3;
    case kTypeString: return 4;
    default: return 5;
  }
}

}  // namespace

BuiltinArgList::~BuiltinArgList() {
  for (size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i] == 1) ScriptString::Release(slots_[i].text);
}

BuiltinArgList::BuiltinArgList(BuiltinArgList&& other) noexcept
    : kinds_(std::move(other.kinds_)), slots_(std::move(other.slots_)) {
  other.kinds_.clear();
  other.slots_.clear();
}

BuiltinArgList TScriptTask::PopArgList() {
  BuiltinArgList list;
  const int32_t count = stack_.PopInteger();
  if (state_ != kRunning) return list;
  // Each argument has a kind word and a value on the stack.
  if (count < 0 || int64_t{count} * 2 > stack_.Count()) {
    FatalError({}, "stack underflow");
    return list;
  }
  for (int32_t i = 0; i < count; ++i) list.Append(stack_.PopInteger());
  for (int32_t i = 0; i < count && state_ == kRunning; ++i) {
    if (list.IsText(i))
      list.SetText(i, stack_.PopString());
    else
      list.SetWhole(i, stack_.PopInteger());
  }
  return list;
}

int32_t TScriptTask::PopAsInteger() {
  const ValueType type = stack_.TopKind();
  if (type == kTypeNone) {
    FatalError({}, "stack underflow");
    return 0;
  }
  ScriptValue value = stack_.Pop(type);
  int32_t result = 0;
  switch (type) {
    case kTypeString: result = RealToInteger(*this, TextToDouble(*this, TextOf(value.text)) + 0.5); break;
    case kTypeSingle: result = RealToInteger(*this, value.single); break;
    case kTypeDouble: result = RealToInteger(*this, value.real); break;
    case kTypeVariant: result = value.variant ? value.variant->ToInteger() : 0; break;
    default: result = value.whole; break;
  }
  ReleaseValue(value);
  return result;
}

void TScriptTask::ConvertTop(uint8_t typeCode) {
  const ValueType type = stack_.TopKind();
  if (type == kTypeNone) return;
  Convert(CodeOfType(type), typeCode);
}

}  // namespace ql::script
