// What a transfer session needs of the "File Transfer" window while it is
// open: the connection fields, the title and connection state, the remote
// folder and the rows of the remote list.
#pragma once

#include <string>
#include <vector>

#include "xfer/filelistentry.h"

namespace ql::xfer {

class TransferWindow {
 public:
  virtual ~TransferWindow() = default;

  virtual std::u16string HostText() const = 0;
  virtual std::u16string PortText() const = 0;
  virtual std::u16string UserText() const = 0;
  virtual std::u16string PasswordText() const = 0;
  virtual void SetConnectionFields(const std::u16string& host, const std::u16string& port,
                                   const std::u16string& user, const std::u16string& password) = 0;
  virtual void SetTitle(const std::u16string& title) = 0;
  virtual void ShowConnectionState(bool connected) = 0;
  virtual void ShowRemoteDir(const std::u16string& folder) = 0;
  // 0 the remote file list; 3 the data sets.
  virtual int RemotePageIndex() const = 0;
  // The rows the remote list shows, refilled by the session.
  virtual void ShowRemoteList(std::vector<FileListEntry> rows) = 0;
  // The local name entry and the name entry of the remote page shown.
  virtual std::u16string LocalNameText() const = 0;
  virtual std::u16string RemoteNameText() const = 0;
  // Starts the window's repeating keep-alive timer.
  virtual void StartKeepAliveTimer(int milliseconds) = 0;
};

}  // namespace ql::xfer
