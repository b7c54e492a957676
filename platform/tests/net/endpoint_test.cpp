/*
 * Checks that an endpoint is made only from numeric IPv4 or IPv6 text or from a complete internet
 * socket address. Failed parses must leave the endpoint invalid, and the table also expects an
 * empty address and port 0 for them.
 */
#include "platform/net/endpoint.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace ql::net::test {

namespace {

using ql::net::AddressFamily;
using ql::net::Endpoint;
using ql::net::ParseNumericEndpoint;

// One input with the code and endpoint it must give. A valid address of a family that is not
// allowed yields WSANO_DATA, and text that is no numeric address WSAHOST_NOT_FOUND. The address is
// the shortened form, so "0:0:0:0:0:0:0:1" comes back as "::1".
struct ParseCase {
  const char* host;
  AddressFamily family;
  int result;
  int addressFamily;
  const char* address;
};

TEST(NetEndpoint, ParsesNumericAddressesOfTheAllowedFamiliesOnly) {
  const ParseCase cases[] = {
      {"127.0.0.1", AddressFamily::Any, 0, AF_INET, "127.0.0.1"},
      {"127.0.0.1", AddressFamily::IPv4, 0, AF_INET, "127.0.0.1"},
      {"::1", AddressFamily::Any, 0, AF_INET6, "::1"},
      {"::1", AddressFamily::IPv6, 0, AF_INET6, "::1"},
      {"0:0:0:0:0:0:0:1", AddressFamily::Any, 0, AF_INET6, "::1"},
      {"::1", AddressFamily::IPv4, WSANO_DATA, AF_UNSPEC, ""},
      {"127.0.0.1", AddressFamily::IPv6, WSANO_DATA, AF_UNSPEC, ""},
      {"localhost", AddressFamily::Any, WSAHOST_NOT_FOUND, AF_UNSPEC, ""},
      {"127.0.0.256", AddressFamily::Any, WSAHOST_NOT_FOUND, AF_UNSPEC, ""},
      {"", AddressFamily::Any, WSAHOST_NOT_FOUND, AF_UNSPEC, ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.host);
    Endpoint endpoint;
    EXPECT_EQ(ParseNumericEndpoint(c.host, 4242, c.family, endpoint), c.result);
    EXPECT_EQ(endpoint.Family(), c.addressFamily);
    EXPECT_EQ(endpoint.Address(), c.address);
    EXPECT_EQ(endpoint.Port(), c.result == 0 ? 4242 : 0);
    EXPECT_EQ(endpoint.IsValid(), c.result == 0);
  }
}

TEST(NetEndpoint, TextWithANulIsNotAnAddress) {
  Endpoint endpoint;
  // The length 12 counts 9 characters, the NUL and ".5". A parser that stopped at the NUL would
  // accept 127.0.0.1.
  EXPECT_EQ(ParseNumericEndpoint(std::string("127.0.0.1\0.5", 12), 1, AddressFamily::Any, endpoint),
            WSAHOST_NOT_FOUND);
  EXPECT_FALSE(endpoint.IsValid());
}

TEST(NetEndpoint, KeepsOnlyInternetAddresses) {
  sockaddr local{};
  local.sa_family = AF_UNIX;
  EXPECT_FALSE(Endpoint(&local, sizeof local).IsValid());
  Endpoint parsed;
  ASSERT_EQ(ParseNumericEndpoint("203.0.113.9", 80, AddressFamily::Any, parsed), 0);
  EXPECT_FALSE(Endpoint(parsed.Sockaddr(), parsed.Length() - 1).IsValid()) << "truncated address";
  const Endpoint copy(parsed.Sockaddr(), parsed.Length());
  EXPECT_EQ(copy.Address(), "203.0.113.9");
  EXPECT_EQ(copy.Port(), 80);
}

}  // namespace

}  // namespace ql::net::test
