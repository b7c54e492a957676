#include "session/userdetails.h"

namespace ql {

namespace {

using T = TUserDetailsProperties;

constexpr TPropertyDef Detail(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              uint32_t metadataFlags) {
  return {.name = name,
          .kind = kPropWideText,
          .id = id,
          .member = member,
          .storeFlags = kPropStoreScrambled,
          .metadataFlags = metadataFlags,
          .typeName = u"string",
          .dialogGroup = u"User Details",
          .description = name};
}

constexpr TPropertyDef kDefinitions[] = {
    Detail(u"LoginName", 100, ql::PropertyMember<&T::LoginName>, 0),
    Detail(u"Password", 101, ql::PropertyMember<&T::Password>, kPropMetaPassword),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{u"UserDetails", u"UserDetails"}};

constexpr TPropertyDialogGroup kDialogGroups[] = {{u"User Details", 0, 0, nullptr, nullptr}};

}  // namespace

TUserDetailsProperties::TUserDetailsProperties(void* session) : TPropertySet(session, nullptr) {
  SetName(u"UserDetailsProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TUserDetailsProperties::SetDefaults(int32_t /*group*/) {
  LoginName.clear();
  Password.clear();
}

}  // namespace ql
