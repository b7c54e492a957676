// The ssh module's settings: one SSH connection as the session
// configuration keeps it, in its section "SSH", and as the configuration
// dialogs show it. TSshPropertiesEx adds the working values a connection
// uses, which the connect prompt may change without touching the settings.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

class TSshProperties : public TPropertySet {
 public:
  // PromptForHost.
  enum : int32_t { kPromptNever = 0, kPromptIfBlank = 1, kPromptAlways = 2 };

  TSshProperties(void* owner, TPropertyEventSink* eventSink);

  // Every default, except that the key file stays as chosen.
  void SetDefaults(int32_t group) override;

  std::u16string Host;
  int32_t Port = 22;
  bool UseIpv6 = false;
  std::u16string Username;
  std::u16string Password;
  std::u16string AuthKeyFile;
  std::u16string AuthKeyPassphrase;
  bool UseFIPS140 = false;
  bool PasswordReqd = true;
  int32_t PromptForHost = kPromptNever;
  bool RememberHost = true;
  bool OverrideTermType = false;
  std::u16string TermType;
  bool StrictSecurity = true;
  bool EnableWindowSize = true;
  // Seconds; 0 sends no keep-alive messages.
  int32_t KeepAliveTime = 0;
  bool DoDebug = false;
  int32_t Verbose = 0;
  std::u16string DebugFile;
};

class TSshPropertiesEx : public TSshProperties {
 public:
  using TSshProperties::TSshProperties;

  std::u16string WorkingHost;
  int32_t WorkingPort = 22;
  std::u16string WorkingUsername;
  std::u16string WorkingPassword;
};

}  // namespace ql
