// The user's login name and password for the session's host: a property set
// of their own, kept scrambled in the section [UserDetails] of the session
// configuration. The password is flagged as one, so that the configuration
// editor masks it and nothing traces it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

class TUserDetailsProperties : public TPropertySet {
 public:
  // The session owns the set; nothing listens to it.
  explicit TUserDetailsProperties(void* session);

  // Both texts empty, whatever the group.
  void SetDefaults(int32_t group) override;

  std::u16string LoginName;
  std::u16string Password;
};

}  // namespace ql
