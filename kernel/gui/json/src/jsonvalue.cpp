/*
 * Keeps JSON trees whose nodes are shared through counted handles and whose texts are parsed only
 * when read. A node is either built with its final text or holds source text, which Fetch turns
 * into a value, cutting a container into children that wait for their own first read. Readers call
 * Fetch before they look at the kind, since it can turn a malformed node into null. Changes to a
 * child list first copy a tree that others share, then fetch, then append.
 */
#include "guijson/jsonvalue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "guijson/jsonreader.h"
#include "jsonparts.h"

namespace ql {
namespace {

constexpr size_t kFirstChildCapacity = 8;

template <typename Integer>
std::string DecimalText(Integer value) {
  // The longest 64-bit values take 20 characters. to_chars writes no terminating NUL, so the
  // length comes from result.ptr.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Truncation toward zero, kept within the signed 64-bit range (a double
// beyond it has no integer to truncate to).
int64_t TruncateToInt64(double value) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  // 2^63 is one past the largest int64_t, hence >= here, while -2^63 fits exactly, hence < below.
  // NaN would fail both tests and reach the cast, so it is handled first.
  if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (value < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace

// ---- handles ----

JsonRef::JsonRef(const JsonRef& other) noexcept : value_(other.value_) { ++value_->refCount_; }

JsonRef& JsonRef::operator=(const JsonRef& other) noexcept {
  // Counting up first lets a handle be assigned to itself: the count goes 1, 2, 1 and never
  // reaches 0.
  ++other.value_->refCount_;
  value_->Release();
  value_ = other.value_;
  return *this;
}

JsonRef::~JsonRef() { value_->Release(); }

void JsonRef::MakeUnique() {
  // With a count of 1 nobody else sees the node. Otherwise the whole tree is cloned, and handles
  // taken earlier to its children stay with the old nodes.
  if (value_->refCount_ < 2) return;
  JsonRef copy = value_->Clone();
  // The copy's handle takes the shared value and drops it on leaving.
  std::swap(value_, copy.value_);
}

// The returned handle shares the child with this tree, so a later change through it works on a
// copy and does not show in the tree.
JsonRef JsonRef::At(std::string_view name) {
  MakeUnique();
  const JsonRef* child = value_->Find(name);
  if (child == nullptr) throw std::out_of_range("");
  return *child;
}

void JsonRef::PushBack(const JsonRef& child) {
  // Holding the child here makes a container that the child's tree holds
  // (the container itself among them) shared, so that it is copied before
  // the append: a tree never comes to hold itself.
  const JsonRef kept = child;
  MakeUnique();
  // Must precede Append: the writer puts out an unread node's source text and would omit the new
  // child.
  value_->Fetch();
  value_->Append(kept);
}

void JsonRef::SetMember(const JsonRef& member) {
  // Held here for the reason PushBack holds its child.
  const JsonRef kept = member;
  MakeUnique();
  value_->Fetch();
  if (value_->kind_ != JsonKind::kObject) return;
  for (JsonRef& child : value_->children_) {
    // Only the first match is replaced, in its place: setting "a" in {"a":1,"a":3} leaves the 3.
    if (child->name_ == kept->name_) {
      child = kept;
      return;
    }
  }
  value_->Append(kept);
}

void JsonRef::SetName(std::string_view name) {
  MakeUnique();
  value_->name_ = name;
  value_->nameEscaped_ = true;
}

// ---- building ----

JsonRef JsonValue::NewNode(JsonKind kind, bool parsed) { return JsonRef(new JsonValue(kind, parsed)); }

JsonRef JsonValue::Named(std::string_view name, JsonKind kind, std::string text, double value) {
  // Marked parsed because the text is final; ParseString would make null of a string without its
  // quotes.
  JsonRef node = NewNode(kind, true);
  node->name_ = name;
  node->nameEscaped_ = true;
  node->text_ = std::move(text);
  node->textEscaped_ = kind == JsonKind::kString;
  node->value_ = value;
  return node;
}

JsonRef JsonValue::Make(JsonKind kind) {
  JsonRef node = NewNode(kind, true);
  switch (kind) {
    case JsonKind::kNull:
      node->text_ = "null";
      break;
    case JsonKind::kNumber:
      node->text_ = "0";
      break;
    case JsonKind::kBoolean:
      node->text_ = "false";
      break;
    case JsonKind::kString:
      node->textEscaped_ = true;
      break;
    case JsonKind::kArray:
    case JsonKind::kObject:
      break;
  }
  return node;
}

JsonRef JsonValue::Number(std::string_view name, int8_t value) {
  return Named(name, JsonKind::kNumber, DecimalText(value), value);
}

JsonRef JsonValue::Number(std::string_view name, int32_t value) {
  return Named(name, JsonKind::kNumber, DecimalText(value), value);
}

JsonRef JsonValue::Number(std::string_view name, uint32_t value) {
  return Named(name, JsonKind::kNumber, DecimalText(value), value);
}

JsonRef JsonValue::Number(std::string_view name, uint64_t value) {
  // Above 2^53 the double may round, while the text keeps every digit.
  return Named(name, JsonKind::kNumber, DecimalText(value), static_cast<double>(value));
}

JsonRef JsonValue::Boolean(std::string_view name, bool value) {
  return Named(name, JsonKind::kBoolean, value ? "true" : "false", value ? 1 : 0);
}

JsonRef JsonValue::String(std::string_view name, std::string_view text) {
  return Named(name, JsonKind::kString, std::string(text), 0);
}

// ---- reading ----

const JsonRef* JsonValue::Find(std::string_view name) {
  Fetch();
  // The first of several equal names wins. The pointer leads into the child list and is good only
  // until that list changes.
  for (const JsonRef& child : children_)
    if (child->name_ == name) return &child;
  return nullptr;
}

const std::vector<JsonRef>& JsonValue::Children() {
  Fetch();
  return children_;
}

int64_t JsonValue::AsInt() {
  Fetch();
  switch (kind_) {
    case JsonKind::kString:
      // A string is converted here on each call, not by Fetch: "12abc" gives 12.
      value_ = JsonDecimalValue(text_);
      return TruncateToInt64(value_);
    case JsonKind::kNumber:
      return TruncateToInt64(value_);
    case JsonKind::kBoolean:
      return value_ != 0 ? 1 : 0;
    case JsonKind::kNull:
    case JsonKind::kArray:
    case JsonKind::kObject:
      break;
  }
  return 0;
}

std::string JsonValue::AsString() {
  Fetch();
  if (kind_ == JsonKind::kArray || kind_ == JsonKind::kObject) return {};
  return text_;
}

// ---- parsing on first read ----

void JsonValue::Fetch() {
  if (parsed_) return;
  switch (kind_) {
    case JsonKind::kString:
      ParseString();
      break;
    case JsonKind::kNumber:
      value_ = JsonDecimalValue(text_);
      break;
    case JsonKind::kArray:
    case JsonKind::kObject:
      try {
        if (kind_ == JsonKind::kArray)
          JsonSplitArray(*this);
        else
          JsonSplitObject(*this);
      } catch (...) {
        // The text stays, so that a later read splits it afresh.
        children_.clear();
        throw;
      }
      break;
    case JsonKind::kNull:
    case JsonKind::kBoolean:
      Nullify();
      break;
  }
  parsed_ = true;
}

void JsonValue::ParseString() {
  // A lone quote is both first and last byte, so the size is tested too.
  if (text_.size() < 2 || text_.front() != '"' || text_.back() != '"') {
    Nullify();
    return;
  }
  text_ = JsonUnescape(std::string_view(text_).substr(1, text_.size() - 2), textEscaped_);
}

// The children go as well, because a split can fail midway: [1,"a":2] has already added the 1.
// Views of the old text end here, so the splitters return at once.
void JsonValue::Nullify() {
  kind_ = JsonKind::kNull;
  text_ = "null";
  textEscaped_ = false;
  value_ = 0;
  parsed_ = true;
  std::vector<JsonRef>().swap(children_);
}

// ---- copies and lifetime ----

JsonRef JsonValue::Clone() const {
  // An unread node is copied unread, so cloning parses nothing.
  JsonRef copy = NewNode(kind_, parsed_);
  copy->name_ = name_;
  copy->nameEscaped_ = nameEscaped_;
  copy->text_ = text_;
  copy->textEscaped_ = textEscaped_;
  copy->value_ = value_;
  copy->comment_ = comment_;
  copy->depth_ = depth_;
  copy->children_.reserve(children_.capacity());
  for (const JsonRef& child : children_) copy->children_.push_back(child->Clone());
  return copy;
}

void JsonValue::Release() noexcept {
  if (--refCount_ == 0) delete this;
}

void JsonValue::Append(const JsonRef& child) {
  if (kind_ != JsonKind::kArray && kind_ != JsonKind::kObject) return;
  // An empty full list has capacity 0, which doubling would never raise.
  if (children_.size() == children_.capacity())
    children_.reserve(children_.empty() ? kFirstChildCapacity : children_.capacity() * 2);
  children_.push_back(child);
}

}  // namespace ql
