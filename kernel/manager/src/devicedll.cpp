#include "manager/devicedll.h"

#include "framework/kernelerrors.h"

namespace ql {

TDeviceDll::TDeviceDll(ql::TraceLogOwner* owner, std::u16string moduleFile, std::u16string path)
    : TModuleInterface(owner, nullptr), moduleFile_(std::move(moduleFile)), path_(std::move(path)) {}

void TDeviceDll::ResolveExports() {
  DevInit = reinterpret_cast<DevInitFn>(GetExport("DevInit"));
  DevRelease = reinterpret_cast<DevReleaseFn>(GetExport("DevRelease"));
  DevMessage = reinterpret_cast<DevMessageFn>(GetExport("DevMessage"));
}

void TDeviceDll::ClearExports() {
  DevInit = nullptr;
  DevRelease = nullptr;
  DevMessage = nullptr;
}

int32_t TDeviceDll::Load(HMODULE kernel) {
  const int32_t error = TModuleInterface::Load(path_.c_str(), false);
  if (error != TE_OK) return error;
  return DevInit ? DevInit(kernel) : TE_OK;
}

int32_t TDeviceDll::Message(uint32_t message, uint64_t integer, void* pointer) {
  return DevMessage ? DevMessage(message, integer, pointer) : TE_FAIL;
}

void TDeviceDll::NotifyIniFile(const std::u16string& iniFile) {
  if (DevMessage) DevMessage(kDeviceMsgIniFile, 0, const_cast<char16_t*>(iniFile.c_str()));
}

void TDeviceDll::Release() {
  if (DevRelease) DevRelease();
  Unload();
}

}  // namespace ql
