// The engine of each calling session, found by its session key. One list
// for the process; when the plug-in is unloaded, the engines still listed
// are destroyed (their open jobs finished).
#pragma once

#include <cstddef>
#include <unordered_map>

namespace ql::ibm5250 {

class SCSPrinter;

class InstanceList {
 public:
  static InstanceList& Get();
  ~InstanceList();

  SCSPrinter* Find(const void* key) const;
  void Add(const void* key, SCSPrinter* printer);
  // Only when the key still names this engine.
  void Remove(const void* key, const SCSPrinter* printer);
  size_t Size() const { return printers_.size(); }

 private:
  InstanceList() = default;
  std::unordered_map<const void*, SCSPrinter*> printers_;
};

}  // namespace ql::ibm5250
