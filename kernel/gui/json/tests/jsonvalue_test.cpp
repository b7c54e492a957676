// The JSON value model: built values and their texts, the integer reading
// of members, lookups, handles sharing values and copies on write, and the
// growth of the child list.
#include "guijson/jsonvalue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "guijson/jsonreader.h"

namespace ql::gui::test {
namespace {

std::string Compact(const JsonRef& root) { return JsonValue::WriteCompact(root, 1024); }

JsonRef ObjectOf(std::initializer_list<JsonRef> members) {
  JsonRef object = JsonValue::Make(JsonKind::kObject);
  for (const JsonRef& member : members) object.PushBack(member);
  return object;
}

TEST(JsonValueModel, BuiltValuesHaveTheirTexts) {
  const struct {
    JsonRef value;
    JsonKind kind;
    const char* text;
  } cases[] = {
      {JsonValue::Number("n", -5), JsonKind::kNumber, "-5"},
      {JsonValue::Number("n", 0), JsonKind::kNumber, "0"},
      {JsonValue::Number("n", static_cast<int8_t>(-128)), JsonKind::kNumber, "-128"},
      {JsonValue::Number("n", std::numeric_limits<int32_t>::min()), JsonKind::kNumber, "-2147483648"},
      {JsonValue::Number("n", std::numeric_limits<uint32_t>::max()), JsonKind::kNumber, "4294967295"},
      {JsonValue::Number("n", std::numeric_limits<uint64_t>::max()), JsonKind::kNumber, "18446744073709551615"},
      {JsonValue::Boolean("n", true), JsonKind::kBoolean, "true"},
      {JsonValue::Boolean("n", false), JsonKind::kBoolean, "false"},
      {JsonValue::String("n", "a b"), JsonKind::kString, "a b"},
      // A scalar built by its kind still writes a JSON value.
      {JsonValue::Make(JsonKind::kNull), JsonKind::kNull, "null"},
      {JsonValue::Make(JsonKind::kNumber), JsonKind::kNumber, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value->Kind(), c.kind);
    EXPECT_TRUE(c.value->Parsed());
    EXPECT_EQ(c.value->AsString(), c.text);
  }
  EXPECT_EQ(JsonValue::Number("n", static_cast<int8_t>(-128))->AsInt(), -128);
  EXPECT_EQ(JsonValue::Number("n", std::numeric_limits<int32_t>::min())->AsInt(), std::numeric_limits<int32_t>::min());

  const JsonRef yes = JsonValue::Boolean("yes", true);
  EXPECT_EQ(Compact(ObjectOf({yes})), "{\"yes\":true}");
  EXPECT_EQ(yes->AsInt(), 1);
  EXPECT_EQ(Compact(ObjectOf({JsonValue::Make(JsonKind::kNull), JsonValue::Make(JsonKind::kString)})),
            "{\"\":null,\"\":\"\"}");
}

TEST(JsonValueModel, MembersReadAsIntegers) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const struct {
    const char* request;
    int64_t value;
  } cases[] = {
      {R"({"n":"12abc"})", 12},
      {R"({"n":"0x1F"})", 0},
      {R"({"n":"  42"})", 42},
      {R"({"n":"-7.9e1"})", -79},
      {R"({"n":"1e"})", 1},
      {R"({"n":"."})", 0},
      {R"({"n":3.9})", 3},
      {R"({"n":-3.9})", -3},
      {R"({"n":017})", 17},
      {R"({"n":0x10})", 0},
      {R"({"n":1e3})", 1000},
      {R"({"n":true})", 1},
      {R"({"n":false})", 0},
      {R"({"n":null})", 0},
      {R"({"n":[5]})", 0},
      {R"({"n":{"m":5}})", 0},
      // Beyond the signed 64-bit range: the nearest limit; no number at
      // all (the conversion would read "inf" and "nan"): 0.
      {R"({"n":"1e30"})", kMax},
      {R"({"n":"-1e30"})", kMin},
      {R"({"n":1e400})", kMax},
      {R"({"n":-1e400})", kMin},
      {R"({"n":"inf"})", 0},
      {R"({"n":"-infinity"})", 0},
      {R"({"n":"nan"})", 0},
      {R"({"n":"0x1p3"})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    JsonRef request = JsonParse(c.request);
    EXPECT_EQ(request.At("n")->AsInt(), c.value);
  }
}

TEST(JsonValueModel, LookupsMatchNamesByteForByte) {
  JsonRef request = JsonParse(R"({"function":4,"function":5,"fn":6})");
  EXPECT_EQ(request.At("function")->AsInt(), 4);
  EXPECT_EQ((*request->Find("fn"))->AsInt(), 6);
  EXPECT_EQ(request->Find("Function"), nullptr);
  try {
    request.At("Function");
    ADD_FAILURE() << "no out_of_range";
  } catch (const std::out_of_range& missing) {
    EXPECT_STREQ(missing.what(), "");
  }
  // Only arrays and objects have children.
  JsonRef number = JsonValue::Number("n", 1);
  EXPECT_THROW(number.At("n"), std::out_of_range);
}

TEST(JsonValueModel, ChangesThroughOneHandleStayThere) {
  JsonRef first = ObjectOf({JsonValue::Number("a", 1)});
  JsonRef second = first;
  first.PushBack(JsonValue::Number("b", 2));
  EXPECT_EQ(Compact(first), "{\"a\":1,\"b\":2}");
  EXPECT_EQ(Compact(second), "{\"a\":1}");

  // A child kept while its parent changes, and a renamed copy.
  JsonRef child = second->Children()[0];
  child.SetName("renamed");
  EXPECT_EQ(Compact(second), "{\"a\":1}");
  EXPECT_EQ(child->Name(), "renamed");

  // A member read with At from a shared request leaves the other holder's
  // tree untouched; a copy changes apart from its original.
  JsonRef request = JsonParse(R"({"m":{"x":1}})");
  const JsonRef kept = request;
  JsonRef member = request.At("m");
  member.PushBack(JsonValue::Number("y", 2));
  EXPECT_EQ(Compact(kept), R"({"m":{"x":1}})");
  JsonRef copy = member->Clone();
  copy.PushBack(JsonValue::Boolean("w", false));
  EXPECT_EQ(Compact(member), R"({"x":1,"y":2})");
  EXPECT_EQ(Compact(copy), R"({"x":1,"y":2,"w":false})");
}

TEST(JsonValueModel, SetMemberReplacesTheFirstOfItsNameOrAppends) {
  JsonRef request = JsonParse(R"({"a":1,"b":{"x":[2]},"a":3})");
  const JsonRef kept = request;
  request.SetMember(JsonValue::String("a", "one"));
  request.SetMember(JsonValue::String("c", "new"));
  request.SetMember(JsonValue::Number("b", 2));
  EXPECT_EQ(Compact(request), R"({"a":"one","b":2,"a":3,"c":"new"})");
  EXPECT_EQ(Compact(kept), R"({"a":1,"b":{"x":[2]},"a":3})") << "the other holder's tree";
  // Arrays and scalars take no members.
  JsonRef array = JsonParse("[1]");
  array.SetMember(JsonValue::Number("a", 1));
  EXPECT_EQ(Compact(array), "[1]");
}

TEST(JsonValueModel, AppendingGoesToContainersOnly) {
  JsonRef number = JsonValue::Number("n", 7);
  number.PushBack(JsonValue::Number("m", 1));
  EXPECT_EQ(number->Kind(), JsonKind::kNumber);
  EXPECT_TRUE(number->Children().empty());
  EXPECT_EQ(number->AsString(), "7");

  // A container appended to itself gets a copy of what it held: a tree
  // never holds itself.
  JsonRef array = JsonValue::Make(JsonKind::kArray);
  array.PushBack(array);
  array.PushBack(array);
  EXPECT_EQ(Compact(array), "[[],[[]]]");

  // Appending to a request's object first reads its members.
  JsonRef request = JsonParse(R"({"a":1})");
  request.PushBack(JsonValue::Number("b", 2));
  EXPECT_EQ(Compact(request), R"({"a":1,"b":2})");
}

TEST(JsonValueModel, ChildListGrowsFromEightByDoubling) {
  JsonRef object = JsonValue::Make(JsonKind::kObject);
  EXPECT_EQ(object->Children().capacity(), 0u);
  for (int32_t i = 0; i < 8; ++i) object.PushBack(JsonValue::Number("n", i));
  EXPECT_EQ(object->Children().capacity(), 8u);
  object.PushBack(JsonValue::Number("n", 8));
  EXPECT_EQ(object->Children().capacity(), 16u);
  EXPECT_EQ(object->Children().size(), 9u);
}

}  // namespace
}  // namespace ql::gui::test
