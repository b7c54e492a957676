/*
 * Describes the settings of a telnet session as a constant table, in which each row ties a name,
 * an id, an editor type, a dialog group and a caption to one member of TTelnetProperties. The
 * constructor hands this table and the list of dialog groups to the TPropertySet base, then fills
 * the members with their defaults. SetDefaults writes the members directly instead of going
 * through the table, so the two are tied together only by the member names. A new setting
 * therefore needs a row, a default and, if its group path is new, an entry in the group list.
 */
#include "telnetproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TTelnetProperties;
// Turns a pointer to member, given as a template argument, into an accessor constant at compile
// time. The accessor names a member and not an object, so the one table serves every
// TTelnetProperties instance.
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

using ql::property::Flag;
using ql::property::Number;
using ql::property::Setting;
using ql::property::Text;
using ql::property::WithChoices;
using ql::property::WithMetadata;

// The ids run from 100 to 170 with no gap and no repeat, but the rows are not sorted by them: 170
// stands between 150 and 151, and the next unused id is 171. In WithChoices the two lists pair up
// by position, so their counts must agree: for SendLoc, "Hex IP" is the third caption and goes
// with the third value, 2. Where the value list is nullptr, as for CertFormat, the property is a
// text and the captions are the only values given. The table ends with an empty entry, so add rows
// above it.
constexpr TPropertyDef kDefinitions[] = {
    Text(u"Host", 100, kMember<&T::Host>, u"Connection", nullptr),
    Flag(u"UseIpv6", 101, kMember<&T::UseIpv6>, u"Connection", u"Use TCP IPv6"),
    Text(u"LUname", 102, kMember<&T::LUname>, u"Connection", u"LU Name"),
    Text(u"Associate", 103, kMember<&T::Associate>, u"Connection", nullptr),
    Number(u"PortNo", 104, kMember<&T::PortNo>, u"Advanced", u"Port No"),
    Number(u"Timeout", 105, kMember<&T::Timeout>, u"Advanced", u"Connection Attempt Timeout"),
    Flag(u"NoAdvancedSetup", 106, kMember<&T::NoAdvancedSetup>, u"Advanced", nullptr),
    WithChoices(Setting(u"PromptForHost", 107, kPropInteger, u"set", kMember<&T::PromptForHost>, u"Advanced",
                        u"Prompt for host"),
                u"Never,If blank,Always", u"0,1,2"),
    Flag(u"RememberHost", 108, kMember<&T::RememberHost>, u"Advanced", u"Remember host on successful connect"),
    Flag(u"Tn3270eEnabled", 109, kMember<&T::Tn3270eEnabled>, u"Advanced", nullptr),
    WithChoices(Setting(u"SSLEnabled", 110, kPropInteger, u"set", kMember<&T::SSLEnabled>, u"Advanced.Security Section",
                        u"Security"),
                u"[none],SSL,SSH Tunnel", u"0,1,2"),
    Flag(u"StrictSecurity", 111, kMember<&T::StrictSecurity>, u"Advanced.Security Section", u"Strict"),
    Flag(u"AllowSSL2", 112, kMember<&T::AllowSSL2>, u"Advanced.Security Section.SSL.SSL Enabled Protocols", u"SSL2"),
    Flag(u"AllowSSL3", 113, kMember<&T::AllowSSL3>, u"Advanced.Security Section.SSL.SSL Enabled Protocols", u"SSL3"),
    Flag(u"AllowTLS1", 114, kMember<&T::AllowTLS1>, u"Advanced.Security Section.SSL.SSL Enabled Protocols", u"TLS1"),
    Flag(u"AllowTLS1_1", 115, kMember<&T::AllowTLS1_1>, u"Advanced.Security Section.SSL.SSL Enabled Protocols",
         u"TLS1.1"),
    Flag(u"AllowTLS1_2", 116, kMember<&T::AllowTLS1_2>, u"Advanced.Security Section.SSL.SSL Enabled Protocols",
         u"TLS1.2"),
    Flag(u"AutoSelectCert", 117, kMember<&T::AutoSelectCert>, u"Advanced.Security Section.SSL",
         u"Auto select certificate"),
    Setting(u"SSLCertificate", 118, kPropSslCertificate, u"sslcertificate", kMember<&T::SSLCertificate>,
            u"Advanced.Security Section.SSL", u"Certificate"),
    WithMetadata(WithChoices(Setting(u"CertFormat", 119, kPropWideText, u"stringset", kMember<&T::CertFormat>,
                                     u"Advanced.Security Section.SSL", u"Cert. File Format"),
                             u"NONE,CertStore,PEM,DER,P12", nullptr),
                 kPropMetaHidden),
    WithMetadata(Setting(u"CertFile", 120, kPropWideText, u"filepath", kMember<&T::CertFile>,
                         u"Advanced.Security Section.SSL", u"Certificate File"),
                 kPropMetaHidden),
    WithMetadata(Text(u"CertStore", 121, kMember<&T::CertStore>, u"Advanced.Security Section.SSL", nullptr),
                 kPropMetaHidden),
    WithMetadata(Text(u"Certificate", 122, kMember<&T::Certificate>, u"Advanced.Security Section.SSL", nullptr),
                 kPropMetaHidden),
    Flag(u"ELFEnabled", 123, kMember<&T::ELFEnabled>, u"Advanced.Security Section.SSL",
         u"Enable Express Logon Feature (tn3270e only)"),
    Text(u"ELFApplId", 124, kMember<&T::ELFApplId>, u"Advanced.Security Section.SSL", u"ELF Application ID"),
    Flag(u"SSHOnly", 125, kMember<&T::SSHOnly>, u"Advanced.Security Section.SSH Tunnel", u"SSH Only"),
    Text(u"SSHHost", 126, kMember<&T::SSHHost>, u"Advanced.Security Section.SSH Tunnel", u"SSH Host"),
    Number(u"SSHPort", 127, kMember<&T::SSHPort>, u"Advanced.Security Section.SSH Tunnel", u"SSH Port No"),
    Text(u"LocalHost", 128, kMember<&T::LocalHost>, u"Advanced.Security Section.SSH Tunnel", u"Local Host"),
    Number(u"LocalPort", 129, kMember<&T::LocalPort>, u"Advanced.Security Section.SSH Tunnel", u"Local Port No"),
    [] {
      // The helper functions have no argument for the store flags, so the row is built in a lambda
      // that is called on the spot. The lambda is still evaluated at compile time, which the
      // constexpr table requires.
      TPropertyDef definition =
          Text(u"SSHUsername", 130, kMember<&T::SSHUsername>, u"Advanced.Security Section.SSH Tunnel", u"Username");
      // The user name gets the same store flag as the password below, but not the password
      // metadata: the flag concerns the stored form, the metadata the property itself.
      definition.storeFlags = kPropStoreScrambled;
      return definition;
    }(),
    [] {
      // WithMetadata wraps the finished row and returns the changed definition, so it can be
      // nested around Text, Number, Setting or WithChoices alike.
      TPropertyDef definition = WithMetadata(
          Text(u"SSHPassword", 131, kMember<&T::SSHPassword>, u"Advanced.Security Section.SSH Tunnel", u"Password"),
          kPropMetaPassword);
      // Metadata and store flags are separate fields: marking a row with kPropMetaPassword does
      // not set this one, so a new password row needs both.
      definition.storeFlags = kPropStoreScrambled;
      return definition;
    }(),
    Flag(u"OverrideEm", 132, kMember<&T::OverrideEm>, u"Advanced.Terminal", u"Override terminal characteristics"),
    Text(u"TermType", 133, kMember<&T::TermType>, u"Advanced.Terminal", u"Terminal Type"),
    WithChoices(Setting(u"TelnetMode", 134, kPropInteger, u"set", kMember<&T::TelnetMode>, u"Advanced.Terminal",
                        u"Telnet Mode"),
                u"NVT,IBM-3270,IBM-5250", u"0,1,2"),
    Number(u"TransmissionType", 135, kMember<&T::TransmissionType>, u"Advanced.Telnet Options", u"Transmission Type"),
    Flag(u"Binary", 136, kMember<&T::Binary>, u"Advanced.Telnet Options", u"Binary"),
    WithChoices(Setting(u"CRHandling", 137, kPropInteger, u"set", kMember<&T::CRHandling>, u"Advanced.Telnet Options",
                        u"CR Handling"),
                u"CR NULL,CR Only,CR LF", u"0,1,2"),
    Flag(u"LineMode", 138, kMember<&T::LineMode>, u"Advanced.Telnet Options", u"Line Mode"),
    Flag(u"RemoteEcho", 139, kMember<&T::RemoteEcho>, u"Advanced.Telnet Options", u"Remote Echo"),
    WithMetadata(Flag(u"CommandMode", 140, kMember<&T::CommandMode>, u"Advanced.Telnet Options", u"Command Mode"),
                 kPropMetaHidden),
    [] {
      TPropertyDef definition =
          WithChoices(Setting(u"BreakType", 141, kPropWideText, u"stringset", kMember<&T::BreakType>,
                              u"Advanced.Telnet Options", u"'Break' Action"),
                      u"Interrupt,Break,Abort Output,Synch", nullptr);
      // This is the one row that sets notifyFlags by hand. With this flag the notice belongs after
      // the assignment, when BreakType already holds the new text.
      definition.notifyFlags = kPropNotifyAfterSet;
      return definition;
    }(),
    Flag(u"NAWSEnabled", 142, kMember<&T::NAWSEnabled>, u"Advanced.Telnet Options", u"Enable Window Size"),
    Flag(u"InitiateNegotiation", 143, kMember<&T::InitiateNegotiation>, u"Advanced.Telnet Options.Option Negotiation",
         u"Initiate Negotiation"),
    Flag(u"ShowNegotiations", 144, kMember<&T::ShowNegotiations>, u"Advanced.Telnet Options.Option Negotiation",
         u"Show Negotiations"),
    Number(u"KeepAlive", 145, kMember<&T::KeepAlive>, u"Advanced.Miscellaneous", u"Keep Alive (secs.)"),
    WithChoices(Setting(u"SendLoc", 146, kPropInteger, u"set", kMember<&T::SendLoc>, u"Advanced.Miscellaneous",
                        u"Send Location"),
                u"[none],String,Hex IP,Decimal IP", u"0,1,2,3"),
    Text(u"Location", 147, kMember<&T::Location>, u"Advanced.Miscellaneous", nullptr),
    [] {
      TPropertyDef definition = Text(u"User", 148, kMember<&T::User>, u"Advanced.TERM5250 Options", nullptr);
      // User and Password of the 5250 group follow the same pattern as the SSH pair: both carry
      // the scrambled store flag, and only Password has the password metadata.
      definition.storeFlags = kPropStoreScrambled;
      return definition;
    }(),
    [] {
      TPropertyDef definition = WithMetadata(
          Text(u"Password", 149, kMember<&T::Password>, u"Advanced.TERM5250 Options", nullptr), kPropMetaPassword);
      definition.storeFlags = kPropStoreScrambled;
      return definition;
    }(),
    Flag(u"EncryptionReqd", 150, kMember<&T::EncryptionReqd>, u"Advanced.TERM5250 Options", u"Encryption Required"),
    Flag(u"PasswordInClear", 170, kMember<&T::PasswordInClear>, u"Advanced.TERM5250 Options",
         u"Send the password in clear without SSL"),
    Text(u"MSGQNAME", 151, kMember<&T::MSGQNAME>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"MSGQLIB", 152, kMember<&T::MSGQLIB>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"IBMCURLIB", 153, kMember<&T::IBMCURLIB>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"IBMIMENU", 154, kMember<&T::IBMIMENU>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"IBMPROGRAM", 155, kMember<&T::IBMPROGRAM>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"KBDTYPE", 156, kMember<&T::KBDTYPE>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"CODEPAGE", 157, kMember<&T::CODEPAGE>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"CHARSET", 158, kMember<&T::CHARSET>, u"Advanced.TERM5250 Options", nullptr),
    Text(u"IBMSENDCONFREC", 159, kMember<&T::IBMSENDCONFREC>, u"Advanced.TERM5250 Options", nullptr),
    Flag(u"DoDebug", 160, kMember<&T::DoDebug>, u"Advanced.Debug", u"Enable Debug"),
    Number(u"Verbose", 161, kMember<&T::Verbose>, u"Advanced.Debug", u"Debug Level"),
    Setting(u"DebugFile", 162, kPropWideText, u"filepath", kMember<&T::DebugFile>, u"Advanced.Debug",
            u"Debug Log File"),
    WithMetadata(Number(u"BufferedFlag", 163, kMember<&T::BufferedFlag>, u"Advanced.Debug", nullptr), kPropMetaHidden),
    WithMetadata(Number(u"BufferSize", 164, kMember<&T::BufferSize>, u"Advanced.Debug", nullptr), kPropMetaHidden),
    WithMetadata(Number(u"OpenFileMode", 165, kMember<&T::OpenFileMode>, u"Advanced.Debug", nullptr), kPropMetaHidden),
    WithMetadata(Number(u"FileCloseFlag", 166, kMember<&T::FileCloseFlag>, u"Advanced.Debug", nullptr),
                 kPropMetaHidden),
    Flag(u"SilentErrors", 167, kMember<&T::SilentErrors>, u"Advanced", u"Silent Errors"),
    [] {
      // The two metadata flags are bits joined with |, so the row is both hidden and not listed.
      // Device below is built in the same way.
      TPropertyDef definition =
          WithMetadata(Text(u"PrinterSession", 168, kMember<&T::PrinterSession>, u"Advanced", nullptr),
                       kPropMetaHidden | kPropMetaNotListed);
      // Neither loaded nor saved: the value belongs to the running session, and a new object
      // starts with the empty text from SetDefaults. Both bits are needed, since each covers one
      // direction.
      definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
      return definition;
    }(),
    [] {
      TPropertyDef definition = WithMetadata(Text(u"Device", 169, kMember<&T::Device>, u"Advanced", nullptr),
                                             kPropMetaHidden | kPropMetaNotListed);
      definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
      return definition;
    }(),
    {},
};
// Checks the rows while compiling, so a row that the check reports stops the build instead of
// failing when a session is opened. It also means that everything in the table must remain a
// constant expression.
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

// Holds each group path used in kDefinitions once, in the order in which the rows first use it;
// that is why the SSL protocols group comes before its parent SSL group. A dot separates the
// levels, and the text must match the rows exactly, spaces included. Unlike kDefinitions, this
// list has no empty entry at its end.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Connection", 0, 0, nullptr, nullptr},
    {u"Advanced", 0, 0, nullptr, nullptr},
    {u"Advanced.Security Section", 0, 0, nullptr, nullptr},
    {u"Advanced.Security Section.SSL.SSL Enabled Protocols", 0, 0, nullptr, nullptr},
    {u"Advanced.Security Section.SSL", 0, 0, nullptr, nullptr},
    {u"Advanced.Security Section.SSH Tunnel", 0, 0, nullptr, nullptr},
    {u"Advanced.Terminal", 0, 0, nullptr, nullptr},
    {u"Advanced.Telnet Options", 0, 0, nullptr, nullptr},
    {u"Advanced.Telnet Options.Option Negotiation", 0, 0, nullptr, nullptr},
    {u"Advanced.Miscellaneous", 0, 0, nullptr, nullptr},
    {u"Advanced.TERM5250 Options", 0, 0, nullptr, nullptr},
    {u"Advanced.Debug", 0, 0, nullptr, nullptr},
};

}  // namespace

TTelnetProperties::TTelnetProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"TelnetProperties");
  SetHelpFile(u"telnet");
  InstallDefinitions(kDefinitions);
  // Being static, the array outlives the constructor, so a pointer to it stays valid for as long
  // as the program runs. The other two tables have the same lifetime because they stand at
  // namespace scope.
  static constexpr TPropertyGroupDef kGroups[] = {{u"Telnet", u"Telnet"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The class name in front makes this a direct call to this version, with no virtual dispatch
  // during construction. The -1 has no effect here, since SetDefaults ignores its argument.
  TTelnetProperties::SetDefaults(-1);
}

// Resets every property of the table, whatever group is passed, so a call meant for one group also
// clears the host, the user names and the passwords. The assignments follow the order of
// kDefinitions, which makes a missing default easy to spot.
void TTelnetProperties::SetDefaults(int32_t /*group*/) {
  Host.clear();
  UseIpv6 = false;
  LUname.clear();
  Associate.clear();
  // The standard telnet port.
  PortNo = 23;
  Timeout = 6;
  NoAdvancedSetup = false;
  PromptForHost = kPromptNever;
  RememberHost = true;
  Tn3270eEnabled = true;
  SSLEnabled = kSecurityNone;
  StrictSecurity = false;
  AllowSSL2 = false;
  AllowSSL3 = true;
  AllowTLS1 = true;
  AllowTLS1_1 = false;
  // TLS 1.2 and later are the only versions the TLS layer speaks: without
  // them a new TLS session could never connect.
  AllowTLS1_2 = true;
  AutoSelectCert = false;
  // The certificate is a structured value, so it is reset by assigning a freshly constructed one.
  SSLCertificate = TSslCertificateProperty();
  // Must be spelled exactly like an entry of the CertFormat choices, which are in capitals for
  // this one.
  CertFormat = u"NONE";
  CertFile.clear();
  // "My" is the system name of the personal certificate store in Windows, not a placeholder.
  CertStore = u"My";
  Certificate.clear();
  ELFEnabled = false;
  ELFApplId.clear();
  SSHOnly = false;
  SSHHost.clear();
  // The standard SSH port; PortNo keeps its own default of 23, so the two are set independently.
  SSHPort = 22;
  // The loopback address: with the port below, this default names an endpoint on the user's own
  // machine.
  LocalHost = u"127.0.0.1";
  LocalPort = 23;
  SSHUsername.clear();
  SSHPassword.clear();
  OverrideEm = false;
  TermType = u"nvt";
  // Stands for NVT, the first of the TelnetMode choices, and so agrees with the default terminal
  // type above.
  TelnetMode = 0;
  TransmissionType = 1;
  Binary = false;
  CRHandling = kCrNull;
  LineMode = false;
  RemoteEcho = true;
  CommandMode = false;
  // BreakType holds the caption itself and not a number, so this text has to match one of its four
  // choices.
  BreakType = u"Interrupt";
  NAWSEnabled = true;
  InitiateNegotiation = false;
  ShowNegotiations = false;
  KeepAlive = 0;
  SendLoc = kSendLocNone;
  Location = u"Quillon telnet";
  User.clear();
  Password.clear();
  EncryptionReqd = false;
  PasswordInClear = false;
  MSGQNAME.clear();
  MSGQLIB.clear();
  IBMCURLIB.clear();
  IBMIMENU.clear();
  IBMPROGRAM.clear();
  KBDTYPE.clear();
  CODEPAGE.clear();
  CHARSET.clear();
  IBMSENDCONFREC.clear();
  DoDebug = false;
  Verbose = 0;
  DebugFile = u"c:\\telnet.log";
  BufferedFlag = 0;
  BufferSize = 0;
  OpenFileMode = 0;
  FileCloseFlag = 0;
  SilentErrors = false;
  PrinterSession.clear();
  Device.clear();
}

}  // namespace ql
