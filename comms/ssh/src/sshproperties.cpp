/*
 * Describes the ssh settings in constant tables and gives them their defaults. Each row of
 * kDefinitions ties a name and a numeric id to a member of TSshProperties, a dialog group and a
 * label. The constructor hands the tables to the TPropertySet base and then sets the defaults, so
 * a new setting needs a member in the class, a row here and, as a rule, a line in SetDefaults.
 */
#include "sshproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TSshProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

// Rows and kDialogGroups share these constants, so a group's name cannot differ between the two.
constexpr const char16_t* kConnection = u"Connection";
constexpr const char16_t* kUserDetails = u"Connection.User Details";
constexpr const char16_t* kTerminal = u"Terminal";
constexpr const char16_t* kSecurity = u"Security";
constexpr const char16_t* kMisc = u"Misc";
constexpr const char16_t* kDebug = u"Debug";

using ql::property::Flag;
using ql::property::Number;
using ql::property::Setting;
using ql::property::Text;

// Kept scrambled in the file; a password is also masked in the dialogs.
constexpr TPropertyDef Scrambled(TPropertyDef definition, bool password) {
  // Works on its own copy of the row. The assignments replace any flags already there instead of
  // adding to them. The user name passes false, so it is scrambled in the file but readable in the
  // dialogs.
  definition.storeFlags = kPropStoreScrambled;
  if (password) definition.metadataFlags = kPropMetaPassword;
  return definition;
}

// Ids run from 100 to 118 in row order, and an empty row closes the table.
constexpr TPropertyDef kDefinitions[] = {
    Text(u"Host", 100, kMember<&T::Host>, kConnection, u"Remote host address"),
    Number(u"Port", 101, kMember<&T::Port>, kConnection, u"Port No"),
    Flag(u"UseIpv6", 102, kMember<&T::UseIpv6>, kConnection, u"Use TCP IPv6"),
    Scrambled(Text(u"Username", 103, kMember<&T::Username>, kUserDetails, u"Username"), false),
    Scrambled(Text(u"Password", 104, kMember<&T::Password>, kUserDetails, u"Password"), true),
    Setting(u"AuthKeyFile", 105, kPropSshKeyFile, u"sshauthfile", kMember<&T::AuthKeyFile>, kUserDetails,
            u"Authentication key file"),
    Scrambled(Text(u"AuthKeyPassphrase", 106, kMember<&T::AuthKeyPassphrase>, kUserDetails,
                   u"Authentication key pass-phrase"),
              true),
    Flag(u"UseFIPS140", 107, kMember<&T::UseFIPS140>, kUserDetails, u"Enable FIPS-140-2 mode"),
    Flag(u"PasswordReqd", 108, kMember<&T::PasswordReqd>, kConnection, u"Password Required"),
    [] {
      // Setting takes no choice lists, so a lambda called on the spot adds them and the table
      // stays a compile-time constant.
      TPropertyDef definition =
          Setting(u"PromptForHost", 109, kPropInteger, u"set", kMember<&T::PromptForHost>, kConnection,
                  u"Prompt for host");
      // Labels and numbers pair by position: "If blank" is second, as is 1, which is
      // kPromptIfBlank. Reorder both lists together, and in step with the enum.
      definition.strings = u"Never,If blank,Always";
      definition.values = u"0,1,2";
      return definition;
    }(),
    Flag(u"RememberHost", 110, kMember<&T::RememberHost>, kConnection, u"Remember host on successful connect"),
    Flag(u"OverrideTermType", 111, kMember<&T::OverrideTermType>, kTerminal, u"Override Terminal Type"),
    Text(u"TermType", 112, kMember<&T::TermType>, kTerminal, u"Terminal Type"),
    Flag(u"StrictSecurity", 113, kMember<&T::StrictSecurity>, kSecurity, u"Strict Security"),
    Flag(u"EnableWindowSize", 114, kMember<&T::EnableWindowSize>, kMisc, u"Enable Window Size"),
    Number(u"KeepAliveTime", 115, kMember<&T::KeepAliveTime>, kMisc, u"Keep Alive Time (sec.)", u"0", u"7200"),
    Flag(u"DoDebug", 116, kMember<&T::DoDebug>, kDebug, u"Enable Debug"),
    Number(u"Verbose", 117, kMember<&T::Verbose>, kDebug, u"Debug Level (0-9)", u"0", u"9"),
    [] {
      TPropertyDef definition =
          Setting(u"DebugFile", 118, kPropWideText, u"filepath", kMember<&T::DebugFile>, kDebug, u"Debug File");
      // Here values holds a file filter, a label and its pattern split by a bar, not a list of
      // numbers.
      definition.values = u"Log files (*.log)|*.log";
      return definition;
    }(),
    {},
};
// A row that fails the check stops the build.
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{u"SSH", u"SSH"}};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kConnection, 1, 0, nullptr, nullptr}, {kUserDetails, 1, 0, nullptr, nullptr},
    {kTerminal, 0, 0, nullptr, nullptr},   {kSecurity, 0, 0, nullptr, nullptr},
    {kMisc, 0, 0, nullptr, nullptr},       {kDebug, 0, 0, nullptr, nullptr},
};

}  // namespace

TSshProperties::TSshProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"SshProperties");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // During construction this virtual call reaches the version in this class, even when a
  // TSshPropertiesEx is being built.
  SetDefaults(-1);
}

// The group is ignored, so a call for a single group resets the others too.
void TSshProperties::SetDefaults(int32_t /*group*/) {
  Host.clear();
  Port = 22;
  UseIpv6 = false;
  Username.clear();
  Password.clear();
  AuthKeyPassphrase.clear();
  UseFIPS140 = false;
  PasswordReqd = true;
  PromptForHost = kPromptNever;
  RememberHost = true;
  OverrideTermType = false;
  TermType.clear();
  StrictSecurity = true;
  EnableWindowSize = true;
  KeepAliveTime = 0;
  DoDebug = false;
  Verbose = 0;
  // The member initialiser leaves this path empty; the default comes only from here.
  DebugFile = u"c:\\ssh.log";
}

}  // namespace ql
