#include "testtransfer.h"

#include <filesystem>
#include <system_error>

#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"
#include "xfer/ftmodule.h"

namespace ql::xfer::test {

namespace {

const TPropertyDef kDefinitions[] = {
    {.name = u"FileTransferDir", .kind = kPropWideText, .id = 1,
     .member = ql::PropertyMember<&TestTransferProperties::transferDir>},
    {.name = u"FileTransferDirAlias", .kind = kPropWideText, .id = 2,
     .member = ql::PropertyMember<&TestTransferProperties::transferDirAlias>},
    {.name = u"LocalPolicy", .kind = kPropInteger, .id = 3,
     .member = ql::PropertyMember<&TestTransferProperties::localPolicy>},
    {.name = u"HostNotReady", .kind = kPropBoolean, .id = 4,
     .member = ql::PropertyMember<&TestTransferProperties::hostNotReady>},
    {},
};

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(ql::Utf16ToUtf8(name)); }

TFtSession* NewTestSession(void* kernelContext, HMODULE kernelModule) {
  return new TestFtSession(kernelContext, kernelModule);
}

}  // namespace

TestTransferProperties::TestTransferProperties() : TPropertySet(this, nullptr) {
  SetName(u"TestTransfer");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Transfer", u"Transfer"}};
  InstallGroups(kGroups);
  SetDefaults(-1);
}

void TestTransferProperties::SetDefaults(int32_t /*group*/) {
  transferDir.clear();
  transferDirAlias.clear();
  localPolicy = 0;
  hostNotReady = false;
}

int32_t CopyProtocol::Copy(const std::u16string& source, std::u16string target) {
  SetSourceName(source);
  if (!CheckLocalExists(target, policy_)) {
    ReportError(u"Local file refused");
    return TE_FAIL;
  }
  SetTargetName(target);
  const std::u16string written = ReplaceTarget() ? TemporaryTarget(target) : target;
  std::error_code error;
  std::filesystem::copy_file(PathOf(source), PathOf(written), std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) {
    if (ReplaceTarget()) DiscardTemporary(target);
    ReportError(u"Copy failed");
    return TE_FAIL;
  }
  if (ReplaceTarget() && !CommitTarget(target)) {
    ReportError(u"Replace failed");
    return TE_FAIL;
  }
  TransferComplete();
  return TE_OK;
}

int32_t CopyProtocol::ReceiveFile(const std::u16string& remoteName, const std::u16string& localName,
                                  int32_t /*flag*/) {
  return Copy(remoteName, localName);
}

int32_t CopyProtocol::SendFile(const std::u16string& localName, const std::u16string& remoteName, int32_t /*flag*/) {
  return Copy(localName, remoteName);
}

TestFtSession::TestFtSession(void* kernelContext, HMODULE kernelModule) : TFtSession(kernelContext, kernelModule) {
  RegisterPropertySet(&properties);
}

bool TestFtSession::HostReadyForTransfer(bool /*interactive*/) { return hostReady && !properties.hostNotReady; }

std::unique_ptr<SessionProtocol> TestFtSession::NewProtocol() {
  ++protocolsMade;
  return std::make_unique<CopyProtocol>(*this, properties.localPolicy);
}

}  // namespace ql::xfer::test

const ql::xfer::FtModuleDescriptor& ql::xfer::ThisTransferModule() {
  static const FtModuleDescriptor descriptor{.protocolName = u"copy", .NewSession = test::NewTestSession};
  return descriptor;
}
