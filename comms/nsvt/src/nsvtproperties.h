// The nsvt module's settings: one NS/VT connection as the session
// configuration keeps it, in its section "Ns vt". TNsVtPropertiesEx adds
// the host name a connection uses, filled at connect.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

class TNsVtProperties : public TPropertySet {
 public:
  TNsVtProperties(void* owner, TPropertyEventSink* eventSink);

  void SetDefaults(int32_t group) override;

  std::u16string Host;
  std::u16string NodeName;
  bool UseCustomPrompt = false;
  std::u16string Prompt;
  bool DoStreamMode = true;
  bool ShowDiagnostics = false;
  bool DoDebug = false;
  std::u16string LogFileName;
  int32_t Verbose = 0;
  bool SilentErrors = false;
};

class TNsVtPropertiesEx : public TNsVtProperties {
 public:
  static constexpr size_t kHostNameCapacity = 63;

  using TNsVtProperties::TNsVtProperties;

  // The host to connect to: Host, or what the kernel's hosts table gives
  // for it, as narrow text.
  std::string hostName;
};
