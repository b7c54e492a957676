// The FTP settings table: ids 100 to 113 in the order of the dialogs.
#include "ftp/ftpproperties.h"

#include "framework/propertytable.h"

namespace ql::xfer {
namespace {

using T = TFProperties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kConnection = u"Connection";
constexpr const char16_t* kProtocol = u"Protocol Settings";

// Kept in the marked encoded form, read back in either form.
constexpr TPropertyDef Encoded(TPropertyDef definition) {
  definition.storeFlags = kPropStoreScrambled;
  return definition;
}

// Taken from the session's own folder settings, never stored here.
constexpr TPropertyDef NotStored(TPropertyDef definition) {
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return definition;
}

constexpr TPropertyDef kDefinitions[] = {
    Text(u"address", 100, M<&T::address>, kConnection, u"IP address"),
    Number(u"port", 101, M<&T::port>, kConnection, u"FTP Port No"),
    Encoded(Text(u"username", 102, M<&T::username>, kConnection, u"login user name")),
    Encoded(WithMetadata(Text(u"password", 103, M<&T::password>, kConnection, u"login password"), kPropMetaPassword)),
    Flag(u"UseEnvVars", 104, M<&T::UseEnvVars>, kConnection, u"Use Environment Variables"),
    Text(u"username_envvar", 105, M<&T::username_envvar>, kConnection, u"Username environment variable"),
    Text(u"password_envvar", 106, M<&T::password_envvar>, kConnection, u"Password environment variable"),
    NotStored(Directory(u"FileTransferDir", 107, M<&T::FileTransferDir>, kConnection, u"File transfer directory")),
    NotStored(Text(u"FileTransferDirAlias", 108, M<&T::FileTransferDirAlias>, kConnection,
                   u"File transfer directory alias")),
    Number(u"BlockTimeout", 109, M<&T::BlockTimeout>, kProtocol, u"Block Time Out"),
    Choice(u"TransferMode", 110, M<&T::TransferMode>, kProtocol, u"Content Conversion", u"Text,Binary,Auto Detect",
           u"0,1,2"),
    Choice(u"FileExists", 111, M<&T::FileExists>, kProtocol, u"If Incoming File Exists",
           u"Rename new,Discard new,Overwrite old,Rename old", u"0,1,2,3"),
    Text(u"textFileTypes", 112, M<&T::textFileTypes>, kProtocol, u"Text File Types"),
    Choice(u"TLSMode", 113, M<&T::TLSMode>, kConnection, u"FTP over TLS", u"None,Explicit TLS", u"0,1"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kConnection, 1, 0, nullptr, nullptr},
    {kProtocol, 1, 0, nullptr, nullptr},
};

}  // namespace

TFProperties::TFProperties(void* owner, TPropertyEventSink* sink) : TPropertySet(owner, sink) {
  SetName(u"FTPProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"FTP", u"FTP"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TFProperties::SetDefaults(-1);
}

TFProperties::~TFProperties() = default;

void TFProperties::SetDefaults(int32_t /*group*/) {
  address.clear();
  port = 21;
  username.clear();
  password.clear();
  UseEnvVars = false;
  username_envvar.clear();
  password_envvar.clear();
  FileTransferDir.clear();
  FileTransferDirAlias.clear();
  BlockTimeout = 10;
  TransferMode = kAutoDetect;
  FileExists = 0;
  textFileTypes = u"txt ini qlc";
  TLSMode = kTlsNone;
}

}  // namespace ql::xfer
