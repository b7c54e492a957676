// The plug-ins the session manager loads once for the whole process: the
// two script engines and the device modules. Both are looked for by bare
// name in the kernel's directory only.
#include <array>

#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "manager/sessionmanager.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

// The [Device] section: its key names, and each value.
constexpr DWORD kDeviceKeyUnits = 200;
constexpr DWORD kDeviceValueUnits = 300;

}  // namespace

void TSessionMngr::LoadScriptEngines() {
  for (const int32_t index : {ScriptEngines::kBasic, ScriptEngines::kVba}) {
    TScriptDll& engine = engines_[index];
    if (engine.Module()) continue;
    engine.SetOwner(this);
    const std::u16string path = MakeFullPath(configDirs_.Directory(TConfigDirs::kProgramsDir), engine.FileName());
    engine.Load(path.c_str(), false);
    engine.Initialise();
  }
}

void TSessionMngr::LoadDevices() {
  if (devicesLoaded_) return;
  devicesLoaded_ = true;
  const std::u16string& iniFile = configDirs_.IniPath();
  std::array<char16_t, kDeviceKeyUnits> keys{};
  IniReadString(u"Device", nullptr, u"", keys.data(), kDeviceKeyUnits, iniFile.c_str());
  for (const char16_t* key = keys.data(); *key; key += std::char_traits<char16_t>::length(key) + 1) {
    std::array<char16_t, kDeviceValueUnits> value{};
    IniReadString(u"Device", key, u"", value.data(), kDeviceValueUnits, iniFile.c_str());
    const std::u16string name = value.data();
    if (name.empty()) continue;
    const std::optional<std::u16string> path = TSession::ModuleInKernelDir(configDirs_, name);
    if (!path) {
      TraceLog()->Print(1, ql::kTraceDebug,
                        u"Device %ls refused: a module is named by its bare file name and loaded from the "
                        u"kernel's directory",
                        name);
      continue;
    }
    devices_.push_back(std::make_unique<TDeviceDll>(this, name, *path));
    if (devices_.back()->Load(ql::KernelLibrary()) != TE_OK) devices_.pop_back();
  }
  for (const auto& device : devices_) {
    device->NotifyIniFile(iniFile);
    device->Message(kDeviceMsgLoaded, 0, nullptr);
  }
}

int32_t TSessionMngr::BroadcastToDevices(uint32_t message, uint64_t integer, void* pointer) {
  int32_t result = TE_OK;
  for (const auto& device : devices_) result = device->Message(message, integer, pointer);
  return result;
}

bool TSessionMngr::PassKeyToDevices(uint32_t message, WPARAM wParam, LPARAM lParam) {
  DeviceKeyMessage key{message, 0, wParam, static_cast<uint64_t>(lParam)};
  for (const auto& device : devices_)
    if (device->Message(kDeviceMsgKey, 0, &key) == kDeviceKeyTaken) return true;
  return false;
}

void TSessionMngr::ReleaseDevices() {
  for (const auto& device : devices_) {
    device->Message(kDeviceMsgRelease, 0, nullptr);
    device->Release();
  }
  devices_.clear();
}

void TSessionMngr::ReleasePlugins() {
  for (const int32_t index : {ScriptEngines::kBasic, ScriptEngines::kVba}) {
    TScriptDll& engine = engines_[index];
    if (!engine.Module()) continue;
    engine.Finalise();
    engine.Unload();
  }
  ReleaseDevices();
}

}  // namespace ql
