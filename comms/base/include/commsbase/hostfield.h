// A host field's text as a person types it: "name", "name:port",
// "[v6-address]:port" or "name port". A bare name, and a bare IPv6 address
// (more than one colon, no brackets), is a host alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

struct HostField {
  std::u16string host = {};
  // 0 when the text names no port: the configured one applies.
  int32_t port = 0;
  // Why the text is neither a host nor a host and a port; empty when it is.
  std::u16string error = {};
};

HostField ParseHostField(std::u16string_view text);

}  // namespace ql
