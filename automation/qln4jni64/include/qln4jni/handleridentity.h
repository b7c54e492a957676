// What the Java native bridge writes into a registration request and reads
// from the events that come back: the handler's identity as members of the
// JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ql::jni {

// The request with "event_cb" (the event entry's address), "object" and
// "event_notifier" (both the registration's number) set in that order, each
// as lower-case hexadecimal text; a member of one of those names already
// there is replaced where it stands. Written compact; nothing when the
// request is no JSON object.
std::optional<std::string> WithHandlerIdentity(std::string_view request, uint64_t eventEntry,
                                               uint64_t registration);

// The number a member of a JSON object holds as text of 1 to 16
// hexadecimal digits; nothing for any other text or member.
std::optional<uint64_t> RegistrationMember(std::string_view text, std::string_view name);

// The registration an event names: "object" and "event_notifier" hold the
// same number.
std::optional<uint64_t> EventRegistration(std::string_view eventText);

}  // namespace ql::jni
