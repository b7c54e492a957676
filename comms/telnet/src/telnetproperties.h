// The telnet session's settings, kept in the section "Telnet" of the
// session configuration, and the working values its connection code fills
// at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/propertyset.h"
#include "framework/propertyvaluecertificate.h"

namespace ql {

class TTelnetProperties : public TPropertySet {
 public:
  // Values of the set-valued properties.
  enum PromptForHostValue : int32_t { kPromptNever = 0, kPromptIfBlank = 1, kPromptAlways = 2 };
  enum SecurityValue : int32_t { kSecurityNone = 0, kSecuritySsl = 1, kSecuritySshTunnel = 2 };
  enum CrHandlingValue : int32_t { kCrNull = 0, kCrOnly = 1, kCrLf = 2 };
  enum SendLocValue : int32_t { kSendLocNone = 0, kSendLocString = 1, kSendLocHexIp = 2, kSendLocDecimalIp = 3 };

  // Property ids, as the event sink hears them.
  static constexpr int32_t kIdBreakType = 141;

  TTelnetProperties(void* owner, TPropertyEventSink* eventSink);
  void SetDefaults(int32_t group) override;

  std::u16string Host;
  bool UseIpv6 = false;
  std::u16string LUname;
  std::u16string Associate;
  int32_t PortNo = 23;
  int32_t Timeout = 6;
  bool NoAdvancedSetup = false;
  int32_t PromptForHost = kPromptNever;
  bool RememberHost = true;
  bool Tn3270eEnabled = true;
  int32_t SSLEnabled = kSecurityNone;
  bool StrictSecurity = false;
  bool AllowSSL2 = false;
  bool AllowSSL3 = true;
  bool AllowTLS1 = true;
  bool AllowTLS1_1 = false;
  bool AllowTLS1_2 = false;
  bool AutoSelectCert = false;
  TSslCertificateProperty SSLCertificate;
  std::u16string CertFormat;
  std::u16string CertFile;
  std::u16string CertStore;
  std::u16string Certificate;
  bool ELFEnabled = false;
  std::u16string ELFApplId;
  bool SSHOnly = false;
  std::u16string SSHHost;
  int32_t SSHPort = 22;
  std::u16string LocalHost;
  int32_t LocalPort = 23;
  std::u16string SSHUsername;
  std::u16string SSHPassword;
  bool OverrideEm = false;
  std::u16string TermType;
  int32_t TelnetMode = 0;
  int32_t TransmissionType = 1;
  bool Binary = false;
  int32_t CRHandling = kCrNull;
  bool LineMode = false;
  bool RemoteEcho = true;
  bool CommandMode = false;
  std::u16string BreakType;
  bool NAWSEnabled = true;
  bool InitiateNegotiation = false;
  bool ShowNegotiations = false;
  int32_t KeepAlive = 0;
  int32_t SendLoc = kSendLocNone;
  std::u16string Location;
  std::u16string User;
  std::u16string Password;
  bool EncryptionReqd = false;
  // The 5250 sign-on may send the password in clear over a connection
  // without TLS.
  bool PasswordInClear = false;
  std::u16string MSGQNAME;
  std::u16string MSGQLIB;
  std::u16string IBMCURLIB;
  std::u16string IBMIMENU;
  std::u16string IBMPROGRAM;
  std::u16string KBDTYPE;
  std::u16string CODEPAGE;
  std::u16string CHARSET;
  std::u16string IBMSENDCONFREC;
  bool DoDebug = false;
  int32_t Verbose = 0;
  std::u16string DebugFile;
  int32_t BufferedFlag = 0;
  int32_t BufferSize = 0;
  int32_t OpenFileMode = 0;
  int32_t FileCloseFlag = 0;
  bool SilentErrors = false;
  std::u16string PrinterSession;
  std::u16string Device;
};

// The settings and the values the connection works with.
class TTelnetPropertiesEx : public TTelnetProperties {
 public:
  using TTelnetProperties::TTelnetProperties;

  std::u16string workingHost;
  std::u16string workingSshHost;
  std::u16string workingSshUser;
  std::u16string workingSshPassword;
  // Where the connection goes: the host field's host (through the hosts
  // table) and its port, else PortNo; why not, when the field is neither.
  std::u16string resolvedAddress;
  int32_t resolvedPort = 0;
  std::u16string addressError;
  // The first of each pair is announced to the host.
  std::u16string configuredTermTypes[2];
  std::u16string effectiveTermTypes[2];
  // What the emulation calls itself.
  std::u16string emulationTermTypes[2];
  // 0 NVT, 1 IBM-3270, 2 IBM-5250, 3 another record mode.
  int32_t emulationMode = 0;
  int32_t rows = 0;
  int32_t columns = 0;
  bool printerSession = false;
  int32_t effectiveTelnetMode = 0;
  // 0 Interrupt, 1 Break, 2 Abort Output, 3 Synch.
  int32_t specialFunction = 0;
  // The values of the NEW-ENVIRON variables, by their place in the
  // variable table; kept from one request of the host to the next.
  static constexpr size_t kEnvironVariables = 30;
  std::u16string environValues[kEnvironVariables];
};

}  // namespace ql
