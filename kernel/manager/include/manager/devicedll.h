// The binding of a device module: a library named in the [Device] section of
// the global INI file, with the exports DevInit, DevRelease and DevMessage
// looked up in that order (once one is missing, it and the later ones stay
// null and the load fails).
#pragma once

#include <cstdint>
#include <string>

#include "api/pluginexports.h"
#include "framework/moduleinterface.h"

namespace ql {

class TDeviceDll : public TModuleInterface {
 public:
  // The library at the path, for the [Device] value that named it.
  TDeviceDll(ql::TraceLogOwner* owner, std::u16string moduleFile, std::u16string path);
  ~TDeviceDll() override = default;

  const std::u16string& ModuleFile() const { return moduleFile_; }
  // Loads the library (its failure traced) and initialises the device: the
  // load's error, else DevInit's answer; 0 keeps the device.
  int32_t Load(HMODULE kernel);
  // DevMessage's answer; TE_FAIL when unbound.
  int32_t Message(uint32_t message, uint64_t integer, void* pointer);
  // Message 2 with the global INI file's path.
  void NotifyIniFile(const std::u16string& iniFile);
  // DevRelease, then the library is unloaded.
  void Release();

  DevInitFn DevInit = nullptr;
  DevReleaseFn DevRelease = nullptr;
  DevMessageFn DevMessage = nullptr;

 protected:
  void ResolveExports() override;
  void ClearExports() override;

 private:
  std::u16string moduleFile_;
  std::u16string path_;
};

}  // namespace ql
