/*
 * Implements a tagged value whose kind_ says which field holds the payload: whole_, single_,
 * double_ or an owned text_. The setters call ReleaseText before they change the tag, so an old
 * string is freed while kind_ still shows that there is one. The To... readers convert from
 * whatever kind is held, and kinds without a payload read as zero or empty text.
 */
#include "script/scriptvariant.h"

#include <new>

namespace ql::script {
namespace {

// Allocation and construction are separate steps, so a failed ScriptAllocate gives nullptr and no
// constructor runs. Callers must test the result.
ScriptVariant* Make(ScriptFaults& task) {
  void* block = ScriptAllocate(task, sizeof(ScriptVariant));
  return block ? new (block) ScriptVariant(task) : nullptr;
}

}  // namespace

ScriptVariant* ScriptVariant::Create(ScriptFaults& task) { return Make(task); }

// The copy is created with the source's task. CopyFrom duplicates a string payload, so each object
// is released on its own.
ScriptVariant* ScriptVariant::CreateCopy(const ScriptVariant& other) {
  ScriptVariant* variant = Make(other.Task());
  if (variant) variant->CopyFrom(other);
  return variant;
}

ScriptVariant* ScriptVariant::CreateText(ScriptFaults& task, std::string_view text) {
  ScriptVariant* variant = Make(task);
  if (variant) variant->SetText(text);
  return variant;
}

// Undoes Make in reverse: placement new requires an explicit destructor call before the block
// returns to ScriptFree.
void ScriptVariant::Release(ScriptVariant* variant) {
  if (!variant) return;
  variant->~ScriptVariant();
  ScriptFree(variant);
}

bool ScriptVariant::IsNumeric() const {
  if (kind_ >= kVariantInteger && kind_ <= kVariantDouble) return true;
  return kind_ == kVariantString && IsNumericText(Text());
}

// Must run before kind_ is overwritten, because kind_ decides whether text_ is owned. It leaves
// kind_ as it was, so the caller has to set a new one.
void ScriptVariant::ReleaseText() {
  if (kind_ == kVariantString) ScriptString::Release(text_);
  text_ = nullptr;
}

void ScriptVariant::SetWhole(int32_t kind, int32_t value) {
  ReleaseText();
  kind_ = kind;
  whole_ = value;
}

void ScriptVariant::SetSingle(float value) {
  ReleaseText();
  kind_ = kVariantSingle;
  single_ = value;
}

void ScriptVariant::SetDouble(double value) {
  ReleaseText();
  kind_ = kVariantDouble;
  double_ = value;
}

void ScriptVariant::SetText(std::string_view text) {
  // The text may be this Variant's own.
  ScriptString* string = ScriptString::Create(*task_, text);
  // The new string already has its own characters, so the old one can go now. If creation failed,
  // the kind becomes Empty rather than a string without text.
  ReleaseText();
  kind_ = string ? kVariantString : kVariantEmpty;
  text_ = string;
}

void ScriptVariant::Clear() {
  ReleaseText();
  kind_ = kVariantNull;
}

void ScriptVariant::CopyFrom(const ScriptVariant& other) {
  if (&other == this) return;
  if (other.kind_ == kVariantString) {
    SetText(other.Text());
    return;
  }
  switch (other.kind_) {
    case kVariantInteger:
    case kVariantLong: SetWhole(other.kind_, other.whole_); break;
    case kVariantSingle: SetSingle(other.single_); break;
    case kVariantDouble: SetDouble(other.double_); break;
    // Kinds without a payload hand over only their tag.
    default:
      ReleaseText();
      kind_ = other.kind_;
      break;
  }
}

int32_t ScriptVariant::ToInteger() const {
  switch (kind_) {
    case kVariantInteger:
    case kVariantLong: return whole_;
    case kVariantSingle: return RealToInteger(*task_, single_);
    case kVariantDouble: return RealToInteger(*task_, double_);
    case kVariantString: return TextToInteger(*task_, Text());
    default: return 0;
  }
}

float ScriptVariant::ToSingle() const {
  switch (kind_) {
    case kVariantInteger:
    // A float has 24 significant bits, so large whole numbers may be rounded: 16777217 becomes
    // 16777216.
    case kVariantLong: return static_cast<float>(whole_);
    case kVariantSingle: return single_;
    case kVariantDouble: return DoubleToSingle(*task_, double_);
    case kVariantString: return TextToSingle(*task_, Text());
    default: return 0;
  }
}

double ScriptVariant::ToDouble() const {
  switch (kind_) {
    case kVariantInteger:
    case kVariantLong: return whole_;
    case kVariantSingle: return single_;
    case kVariantDouble: return double_;
    case kVariantString: return TextToDouble(*task_, Text());
    default: return 0;
  }
}

std::string ScriptVariant::ToText() const {
  switch (kind_) {
    case kVariantInteger:
    case kVariantLong: return IntegerText(whole_);
    case kVariantSingle: return RealText(single_);
    case kVariantDouble: return RealText(double_);
    case kVariantString: return std::string(Text());
    default: return {};
  }
}

}  // namespace ql::script
