// The ftp module: its protocol name and the factory of its sessions, for
// the Ft* exports it compiles in.
#include "ftp/ftpsession.h"
#include "ftwindow/transferapp.h"
#include "xfer/ftmodule.h"

namespace {

ql::xfer::TFtSession* NewFtpSession(void* kernelContext, HMODULE kernelModule) {
  return new ql::xfer::xfer_FTP(kernelContext, kernelModule);
}

}  // namespace

const ql::xfer::FtModuleDescriptor& ql::xfer::ThisTransferModule() {
  static const FtModuleDescriptor descriptor{.protocolName = u"ftp",
                                             .NewSession = NewFtpSession,
                                             .Windows = ModuleWindows,
                                             .EndWindows = EndModuleWindows};
  return descriptor;
}
