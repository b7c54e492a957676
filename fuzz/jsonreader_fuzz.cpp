// The JSON reader on arbitrary bytes: every member of a text that reads as
// an array or object is read all the way down, by name and as integer and
// text; the tree is copied and written, and the written text read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzzfail.h"
#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"

namespace ql::fuzz {

namespace {

// The reader builds no array or object deeper than this (the root is 1).
constexpr uint32_t kDeepestLevel = 256;

bool IsContainer(JsonValue& value) { return value.Kind() == JsonKind::kArray || value.Kind() == JsonKind::kObject; }

void ReadAll(JsonValue& container, uint32_t level) {
  if (level > kDeepestLevel) Fail("an array or object below the reader's limit");
  for (const JsonRef& child : container.Children()) {
    if (container.Kind() == JsonKind::kObject) {
      const JsonRef* found = container.Find(child->Name());
      if (found == nullptr || (*found)->Name() != child->Name()) Fail("a member not found by its name");
    }
    child->AsInt();
    child->AsString();
    if (IsContainer(*child)) ReadAll(*child, level + 1);
  }
}

std::string Written(const JsonRef& root) {
  const std::string text = JsonValue::WriteCompact(root, 1024);
  const char first = root->Kind() == JsonKind::kArray ? '[' : root->Kind() == JsonKind::kObject ? '{' : '\0';
  if (first == '\0' ? !text.empty() : text.empty() || text.front() != first) Fail("a root written in the wrong form");
  return text;
}

// The tree of a text read all the way down, and its compact text; the
// text is empty when the reader rejects it.
std::string ReadAndWrite(std::string_view text) {
  try {
    JsonRef root = JsonParse(text);
    const JsonRef unread = root->Clone();
    if (IsContainer(*root)) ReadAll(*root, 1);
    const std::string written = Written(root);
    if (Written(root->Clone()) != written) Fail("a copy written differently");
    Written(unread);
    return written;
  } catch (const std::invalid_argument&) {
    return {};
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::string written = ReadAndWrite(std::string_view(reinterpret_cast<const char*>(data), size));
  ReadAndWrite(written);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
