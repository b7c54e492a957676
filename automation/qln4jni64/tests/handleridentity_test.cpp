// The handler identity the bridge writes into registrations and reads from
// events, on texts as a library or a host may send them.
#include "qln4jni/handleridentity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ql::jni {
namespace {

TEST(HandlerIdentity, RegistrationsGainTheIdentityInOrder) {
  struct Case {
    const char* request;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {"{}", R"({"event_cb":"abc0","object":"2a","event_notifier":"2a"})"},
      {R"({"class":"session","function":"registerEvent","event_id":4})",
       R"({"class":"session","function":"registerEvent","event_id":4,"event_cb":"abc0","object":"2a",)"
       R"("event_notifier":"2a"})"},
      // Members the request brought are replaced where they stand.
      {R"({"object":"7f00dead","x":{"event_cb":1},"event_notifier":"0"})",
       R"({"object":"2a","x":{"event_cb":1},"event_notifier":"2a","event_cb":"abc0"})"},
      {"[1]", std::nullopt},
      {"\"text\"", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(WithHandlerIdentity(c.request, 0xabc0, 42), c.written);
  }
}

TEST(HandlerIdentity, EventsNameARegistrationByBothMembers) {
  struct Case {
    const char* event;
    std::optional<uint64_t> registration;
  };
  const Case cases[] = {
      {R"({"type":"event","event_id":4,"event_notifier":"1f","event_cb":"0","object":"1f","e":{}})", 0x1f},
      {R"({"object":"ffffffffffffffff","event_notifier":"ffffffffffffffff"})", UINT64_MAX},
      {R"({"object":"1F","event_notifier":"1f"})", 0x1f},
      {R"({"object":"1","event_notifier":"2"})", std::nullopt},
      {R"({"object":"1"})", std::nullopt},
      {R"({"object":"0x1","event_notifier":"0x1"})", std::nullopt},
      {R"({"object":"-1","event_notifier":"-1"})", std::nullopt},
      {R"({"object":"10000000000000000","event_notifier":"10000000000000000"})", std::nullopt},
      {R"({"object":"","event_notifier":""})", std::nullopt},
      {R"({"object":1,"event_notifier":1})", std::nullopt},
      {R"({"object":"1 ","event_notifier":"1 "})", std::nullopt},
      {R"(["1","1"])", std::nullopt},
      {"{\"object\":\"1\",\"event_notifier\":\"1\"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(EventRegistration(c.event), c.registration);
  }
  EXPECT_EQ(RegistrationMember(R"({"class":"session","object":"a"})", "object"), 10u);
  EXPECT_EQ(RegistrationMember(R"({"class":"session"})", "object"), std::nullopt);
}

}  // namespace
}  // namespace ql::jni
