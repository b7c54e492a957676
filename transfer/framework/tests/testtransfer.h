// The file-transfer module of the framework's tests: a session with a small
// property set and a protocol that "transfers" by copying local files (the
// remote name is a local path), through the local file-exists policy and,
// where the policy keeps the old file, a temporary file that replaces it
// only when the copy is complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/propertyset.h"
#include "xfer/ftsession.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer::test {

// FileTransferDir, FileTransferDirAlias and the local file-exists policy,
// in the section "Transfer".
class TestTransferProperties : public TPropertySet {
 public:
  TestTransferProperties();
  void SetDefaults(int32_t group) override;

  std::u16string transferDir;
  std::u16string transferDirAlias;
  int32_t localPolicy = 0;
  // The host is not ready for transfers (a host program sets it).
  bool hostNotReady = false;
};

class CopyProtocol : public SessionProtocol {
 public:
  CopyProtocol(TFtSession& session, int32_t policy) : SessionProtocol(session), policy_(policy) {}

  int32_t ReceiveFile(const std::u16string& remoteName, const std::u16string& localName, int32_t flag) override;
  int32_t SendFile(const std::u16string& localName, const std::u16string& remoteName, int32_t flag) override;

 private:
  int32_t Copy(const std::u16string& source, std::u16string target);

  int32_t policy_;
};

class TestFtSession : public TFtSession {
 public:
  TestFtSession(void* kernelContext, HMODULE kernelModule);

  bool HostReadyForTransfer(bool interactive) override;
  std::unique_ptr<SessionProtocol> NewProtocol() override;
  const char* ProtocolName() const override { return "COPY"; }

  TestTransferProperties properties;
  bool hostReady = true;
  // Protocol objects made so far.
  int protocolsMade = 0;
};

}  // namespace ql::xfer::test
