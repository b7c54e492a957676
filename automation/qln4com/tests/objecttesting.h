// The COM object in a test program as a headless host program has it: no
// X server, no DISPLAY; copies of qln4com.so in directories of the test's
// home, each with the kernel it is to find beside it (a stand-in host-API
// kernel copied as qln4core.so, or none), loaded by path; objects made
// through the class object; a sink of their events; the thread's queue
// pumped while the kernel works.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation.h"
#include "testing/apikernelstandin.h"
#include "testing/comreferences.h"
#include "testing/eventsink.h"
#include "testing/scripthost.h"
#include "testing/temphome.h"

namespace ql::qln4com::test {

using ql::testing::Ask;
using ql::testing::Held;

// A directory of the home holding a copy of qln4com.so and, unless the
// variant is empty, the stand-in kernel built as that variant
// ("apikernel", "apikernel_nocustommessage" …) copied as qln4core.so.
std::string ObjectDirectory(const ql::testing::TempHome& home, const std::string& name, const std::string& variant);

// The copy of qln4com.so in a directory, loaded as a host loads it.
class ObjectLibrary {
 public:
  explicit ObjectLibrary(const std::string& directory);
  ~ObjectLibrary();
  ObjectLibrary(const ObjectLibrary&) = delete;
  ObjectLibrary& operator=(const ObjectLibrary&) = delete;

  bool Loaded() const { return library_ != nullptr; }
  // A new object; null when it cannot be made.
  Held<ICoreKernel> NewObject();
  // DllGetClassObject for the class.
  HRESULT ClassObject(const CLSID& classId, void** object);
  HRESULT CanUnloadNow();
  HRESULT Register();
  HRESULT Unregister();

 private:
  template <typename Function>
  Function Bound(const char* name) const;

  void* library_ = nullptr;
};

// A sink of the object's events (testing/eventsink.h).
class CoreKernelEvents final : public ql::testing::EventSink {
 public:
  CoreKernelEvents() : EventSink(DIID__ICoreKernelEvents) {}
};

// A new sink, held by the caller.
Held<IUnknown> NewSink(CoreKernelEvents** events);

// The object's one connection point.
Held<IConnectionPoint> PointOf(const Held<ICoreKernel>& object);
// Connects the sink; its cookie, 0 when refused.
DWORD Connect(const Held<ICoreKernel>& object, IUnknown* sink);

// What the process writes to standard error while it lives.
class StandardError {
 public:
  StandardError();
  ~StandardError();
  StandardError(const StandardError&) = delete;
  StandardError& operator=(const StandardError&) = delete;
  // What was written so far.
  std::string Text() const;

 private:
  std::string path_;
  int saved_ = -1;
};

// A new object of the library, and what was written to standard error
// while it was made.
Held<ICoreKernel> NewObjectTelling(ObjectLibrary& library, std::string& told);

// Whether the library at the path is loaded in the process.
bool LibraryLoaded(const std::string& path);

// The process's environment, one "NAME=value" a line, in order.
std::vector<std::string> Environment();

// A headless host's test: no X server to reach.
class CoreKernelTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  static int32_t LastResult(const Held<ICoreKernel>& object);
};

// One object of a copy of qln4com.so beside the stand-in kernel, with a
// sink of its events connected (cookie 1); the stand-in's logs are empty
// when the test begins.
class StandInObjectTest : public CoreKernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The member called by name with its arguments: its result, as shown.
  std::string Call(std::u16string_view member, std::vector<ql::testing::Argument> arguments);
  std::string Got(std::u16string_view property);

  std::string directory_;
  std::optional<ql::testing::ApiKernelStandIn> kernel_;
  std::optional<ObjectLibrary> library_;
  Held<ICoreKernel> object_;
  Held<IUnknown> sinkHeld_;
  CoreKernelEvents* sink_ = nullptr;
  std::optional<ql::testing::ScriptHost> script_;
};

// A script host on the object (testing/scripthost.h).
using ql::testing::Argument;
using ql::testing::Outcome;
using ql::testing::ScriptHost;
using ql::testing::Show;
using ql::testing::Value;

}  // namespace ql::qln4com::test
