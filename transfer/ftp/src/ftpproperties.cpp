// The FTP settings table: ids 100 to 113 in the order of the dialogs.
#include "ftp/ftpproperties.h"

#include "framework/propertytable.h"

namespace ql::xfer {
namespace {

using T = TFProperties;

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
    PropertyRow(u"address", 100, M<&T::address>, kPropWideText, u"string", kConnection, u"IP address"),
    PropertyRow(u"port", 101, M<&T::port>, kPropInteger, u"int", kConnection, u"FTP Port No"),
    Encoded(PropertyRow(u"username", 102, M<&T::username>, kPropWideText, u"string", kConnection,
                        u"login user name")),
    Encoded(PropertyRow(u"password", 103, M<&T::password>, kPropWideText, u"string", kConnection,
                        u"login password", kPropMetaPassword)),
    PropertyRow(u"UseEnvVars", 104, M<&T::UseEnvVars>, kPropBoolean, u"bool", kConnection,
                u"Use Environment Variables"),
    PropertyRow(u"username_envvar", 105, M<&T::username_envvar>, kPropWideText, u"string", kConnection,
                u"Username environment variable"),
    PropertyRow(u"password_envvar", 106, M<&T::password_envvar>, kPropWideText, u"string", kConnection,
                u"Password environment variable"),
    NotStored(PropertyRow(u"FileTransferDir", 107, M<&T::FileTransferDir>, kPropWideText, u"directory", kConnection,
                          u"File transfer directory")),
    NotStored(PropertyRow(u"FileTransferDirAlias", 108, M<&T::FileTransferDirAlias>, kPropWideText, u"string",
                          kConnection, u"File transfer directory alias")),
    PropertyRow(u"BlockTimeout", 109, M<&T::BlockTimeout>, kPropInteger, u"int", kProtocol, u"Block Time Out"),
    PropertyRow(u"TransferMode", 110, M<&T::TransferMode>, kPropEnumeration, u"set", kProtocol,
                u"Content Conversion", 0, u"Text,Binary,Auto Detect", u"0,1,2"),
    PropertyRow(u"FileExists", 111, M<&T::FileExists>, kPropEnumeration, u"set", kProtocol,
                u"If Incoming File Exists", 0, u"Rename new,Discard new,Overwrite old,Rename old", u"0,1,2,3"),
    PropertyRow(u"textFileTypes", 112, M<&T::textFileTypes>, kPropWideText, u"string", kProtocol,
                u"Text File Types"),
    PropertyRow(u"TLSMode", 113, M<&T::TLSMode>, kPropEnumeration, u"set", kConnection, u"FTP over TLS", 0,
                u"None,Explicit TLS", u"0,1"),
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
