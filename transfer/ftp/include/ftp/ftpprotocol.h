// The protocol object of an FTP transfer: sends and receives single files
// through its session, with the remote file-exists policy of uploads.
#pragma once

#include <cstdint>
#include <string>

#include "ftp/ftpproperties.h"
#include "ftp/ftpsession.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

class xfer_FTP::Protocol final : public SessionProtocol {
 public:
  Protocol(xfer_FTP& session, TFProperties& properties);

  // Loads the connection settings and connects, once for the transfer.
  void Prepare() override;
  int32_t SendFile(const std::u16string& localName, const std::u16string& remoteName, int32_t flag) override;
  int32_t ReceiveFile(const std::u16string& remoteName, const std::u16string& localName, int32_t flag) override;
  // A local file that cannot be read is refused, with its cause, before
  // anything goes to the server.
  int32_t RefuseSource(const std::u16string& sourceName, int32_t flag) override;
  // True lets the upload go on, to `remoteName` as the policy leaves it.
  bool CheckRemoteExists(std::u16string& remoteName, int32_t policy) override;

 private:
  bool RemoteExists(const std::u16string& name);
  // The first name + "." + N that the server does not have; empty when
  // every candidate is taken.
  std::u16string FreeRemoteName(const std::u16string& name);
  // Connects unless Prepare has already done so for this transfer.
  void Connected();

  xfer_FTP& ftp_;
  TFProperties& properties_;
  bool prepared_ = false;
};

}  // namespace ql::xfer
