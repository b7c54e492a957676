// The settings of an FTP session ("FTPProperties", stored under "FTP"): the
// server and log-on, where the user name and password come from, the
// transfer folder, and how files are transferred.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::xfer {

class TFProperties : public TPropertySet {
 public:
  enum TransferModes : int32_t { kText = 0, kBinary = 1, kAutoDetect = 2 };
  enum TlsModes : int32_t { kTlsNone = 0, kTlsExplicit = 1 };

  TFProperties(void* owner, TPropertyEventSink* sink);
  ~TFProperties() override;
  void SetDefaults(int32_t group) override;

  std::u16string address;
  int32_t port = 21;
  std::u16string username;
  std::u16string password;
  bool UseEnvVars = false;
  std::u16string username_envvar;
  std::u16string password_envvar;
  std::u16string FileTransferDir;
  std::u16string FileTransferDirAlias;
  // Seconds a server may keep a call waiting without moving; 0 means 10.
  int32_t BlockTimeout = 10;
  int32_t TransferMode = kAutoDetect;
  int32_t FileExists = 0;
  std::u16string textFileTypes;
  int32_t TLSMode = kTlsNone;
};

}  // namespace ql::xfer
