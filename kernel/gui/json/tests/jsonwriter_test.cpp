// The compact writer: built trees and their texts with the escaping of
// names and strings, and requests written back after some members were
// read, the unread ones byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "guijson/jsonreader.h"
#include "guijson/jsonvalue.h"

namespace ql::gui::test {
namespace {

using namespace std::string_literals;

JsonRef Container(JsonKind kind, const char* name, std::initializer_list<JsonRef> children) {
  JsonRef container = JsonValue::Make(kind);
  if (*name != '\0') container.SetName(name);
  for (const JsonRef& child : children) container.PushBack(child);
  return container;
}

JsonRef Object(std::initializer_list<JsonRef> members, const char* name = "") {
  return Container(JsonKind::kObject, name, members);
}

JsonRef Array(std::initializer_list<JsonRef> elements, const char* name = "") {
  return Container(JsonKind::kArray, name, elements);
}

JsonRef Int(const char* name, int32_t value) { return JsonValue::Number(name, value); }
JsonRef Text(const char* name, std::string_view text) { return JsonValue::String(name, text); }

TEST(JsonWriter, BuiltTreesAndTheirTexts) {
  const struct {
    JsonRef tree;
    std::string text;
  } cases[] = {
      {Object({Int("Rows", 24), Int("Cols", 80), Int("retcode", 0)}), R"({"Rows":24,"Cols":80,"retcode":0})"},
      {Array({JsonValue::Number("", static_cast<int8_t>(72)), JsonValue::Number("", static_cast<int8_t>(-23))}),
       "[72,-23]"},
      {Object({Text("s", "a/b")}), R"({"s":"a\/b"})"},
      {Object({Text("s", "caf\xE9")}), R"({"s":"caf\u00E9"})"},
      {Object({Text("s", "say \"hi\"")}), R"({"s":"say \"hi\""})"},
      {Object({Text("s", "\\\b\t\n\f\r\x0B\x7F\x01"s + '\0')}),
       R"({"s":"\\\b\t\n\f\r\u000B\u007F\u0001\u0000"})"},
      {Object({Int("a\"b/\xFF", 1)}), R"({"a\"b\/\u00FF":1})"},
      {Object({JsonValue::Boolean("macroActive", false), JsonValue::Number("Count", 3u),
               JsonValue::Number("event_handle", uint64_t{1} << 40)}),
       R"({"macroActive":false,"Count":3,"event_handle":1099511627776})"},
      {Object({Object({Array({Int("", 1)}, "Screen"), Int("retcode", 0)}, "result")}),
       R"({"result":{"Screen":[1],"retcode":0}})"},
      {Object({Object({}, "e"), Array({}, "list")}), R"({"e":{},"list":[]})"},
      // An array's elements are written without their names.
      {Array({Int("named", 5), Object({Int("m", 6)}, "o")}), R"([5,{"m":6}])"},
      {Int("root", 1), ""},
      {Text("root", "x"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonValue::WriteCompact(c.tree, 1024), c.text);
  }
}

TEST(JsonWriter, RequestsWrittenBackAfterSomeReads) {
  const struct {
    std::string request;
    std::initializer_list<const char*> read;
    std::string written;
  } cases[] = {
      {R"({"class": [ 1, 2 ], "function":4})", {"function"}, R"({"class":[1,2],"function":4})"},
      {R"({"s":"x\/y"})", {"s"}, R"({"s":"x\/y"})"},
      {"{\"s\":\"caf\xE9\"}", {"s"}, "{\"s\":\"caf\xE9\"}"},
      {R"({"s":"a\"b\u0041"})", {}, R"({"s":"a\"b\u0041"})"},
      {R"({"s":"a\"b\u0041"})", {"s"}, R"({"s":"a\"bA"})"},
      {R"({"n":0x1F,"m":1e3,"k":017})", {"n", "m", "k"}, R"({"n":0x1F,"m":1e3,"k":017})"},
      {R"({"a":tru,"b":null})", {"a", "b"}, R"({"a":null,"b":null})"},
      {R"({"a":tru})", {}, R"({"a":tru})"},
      {R"({"a":[1,,2]})", {"a"}, R"({"a":[1,,2]})"},
      // A comment inside an unread value stands between "#" bytes; before
      // a value that is read it is gone.
      {"{\"a\":[/*c*/1], # x\n\"b\":2}", {"b"}, R"({"a":[#c#1],"b":2})"},
      {R"({"a\"b":1})", {"a\"b"}, R"({"a\"b":1})"},
      // A member whose text is more than one value is null: a reply that
      // echoes it stays JSON.
      {R"({"class":"class":"x","function":4})", {"function"}, R"({"class":null,"function":4})"},
      {R"({"b":[1][2],"c":{"d":1}{"e":2},"f":"ok"})", {"f"}, R"({"b":null,"c":null,"f":"ok"})"},
      {"{\"function\"\n:\t4,\n\"x\":{\"y\": [ \"z\" , 5 ]}}", {"function", "x"},
       R"({"function":4,"x":{"y":["z",5]}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    JsonRef request = JsonParse(c.request);
    for (const char* member : c.read) {
      const JsonRef* found = request->Find(member);
      ASSERT_NE(found, nullptr) << member;
      (*found)->AsString();
    }
    EXPECT_EQ(JsonValue::WriteCompact(request, 1024), c.written);
  }
}

TEST(JsonWriter, ReplyEchoesTheEnvelopeOfItsRequest) {
  JsonRef request = JsonParse("{\"class\":\"x\",\n  \"function\": 4,\n  \"cbhandle\": \"7\"}");
  JsonRef reply = JsonValue::Make(JsonKind::kObject);
  for (const char* member : {"class", "function", "cbhandle"}) reply.PushBack(request.At(member));
  ASSERT_EQ(request.At("function")->AsInt(), 4);
  JsonRef result = Object({Int("Rows", 24), Int("Cols", 80), Int("Size", 1920), Int("retcode", 0)}, "result");
  reply.PushBack(result);
  EXPECT_EQ(JsonValue::WriteCompact(reply, 1024),
            R"({"class":"x","function":4,"cbhandle":"7","result":{"Rows":24,"Cols":80,"Size":1920,"retcode":0}})");
  // The request itself is as it was.
  EXPECT_EQ(JsonValue::WriteCompact(request, 1024), R"({"class":"x","function":4,"cbhandle":"7"})");
}

}  // namespace
}  // namespace ql::gui::test
