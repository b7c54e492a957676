// Lines of OpenSSH's own known-hosts form, which a user may have copied
// into the known-hosts file: "[marker] patterns key-type base64-key
// [comment]". The patterns are comma-separated host names or addresses,
// "[name]:port" for a port other than 22, with "*" and "?" wildcards and
// "!" negations, or a hashed name "|1|salt|hash" (HMAC-SHA1 of the name
// keyed with the salt, both base64).
#pragma once

#include <string>
#include <string_view>

namespace ql {

struct OpenSshKnownHost {
  // "@revoked" or "@cert-authority"; empty for a plain line.
  std::string marker;
  std::string patterns;
  std::string keyType;
  // The key in base64, as the line holds it.
  std::string key;
};

// The line read in OpenSSH's form; false when it is not in that form (its
// key is no base64 text of a key of its type).
bool ParseOpenSshKnownHost(std::string_view line, OpenSshKnownHost& out);

// Whether the patterns name the host at the port: one pattern matches and
// no negated one does.
bool OpenSshPatternsName(const std::string& patterns, const std::string& host, int port);

// The bytes in base64, with padding.
std::string Base64Encode(std::string_view bytes);

}  // namespace ql
