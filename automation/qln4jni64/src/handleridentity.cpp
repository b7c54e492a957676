#include "qln4jni/handleridentity.h"

#include <charconv>
#include <exception>

#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"

namespace ql::jni {
namespace {

// Every object a text is about to be written from, or read, holds few
// members.
constexpr size_t kCapacityHint = 256;
constexpr size_t kLongestNumberDigits = 16;

std::string HexText(uint64_t value) {
  char digits[kLongestNumberDigits];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  return std::string(digits, end);
}

// The root when the text is a JSON object.
std::optional<JsonRef> ObjectOf(std::string_view text) {
  JsonRef root = JsonParse(text);
  if (root->Kind() != JsonKind::kObject) return std::nullopt;
  return root;
}

// The member's text as a number of 1 to 16 hexadecimal digits.
std::optional<uint64_t> MemberNumber(JsonRef& root, std::string_view name) {
  const JsonRef* member = root->Find(name);
  if (!member || (*member)->Kind() != JsonKind::kString) return std::nullopt;
  const std::string digits = (*member)->AsString();
  if (digits.empty() || digits.size() > kLongestNumberDigits) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> WithHandlerIdentity(std::string_view request, uint64_t eventEntry,
                                               uint64_t registration) {
  try {
    std::optional<JsonRef> root = ObjectOf(request);
    if (!root) return std::nullopt;
    root->SetMember(JsonValue::String("event_cb", HexText(eventEntry)));
    root->SetMember(JsonValue::String("object", HexText(registration)));
    root->SetMember(JsonValue::String("event_notifier", HexText(registration)));
    return JsonValue::WriteCompact(*root, request.size() + kCapacityHint);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<uint64_t> RegistrationMember(std::string_view text, std::string_view name) {
  try {
    std::optional<JsonRef> root = ObjectOf(text);
    return root ? MemberNumber(*root, name) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<uint64_t> EventRegistration(std::string_view eventText) {
  try {
    std::optional<JsonRef> root = ObjectOf(eventText);
    if (!root) return std::nullopt;
    const std::optional<uint64_t> object = MemberNumber(*root, "object");
    if (!object || MemberNumber(*root, "event_notifier") != object) return std::nullopt;
    return object;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace ql::jni
