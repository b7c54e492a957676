// A session of the tiny emulation, or of a variant of its descriptor, opened
// on a fake kernel in the test's temporary home.
#pragma once

#include <string>
#include <string_view>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "testing/fakekernel.h"
#include "testing/temphome.h"
#include "tiny/tinyemulation.h"

namespace ql::emulation::test {

class TinySession {
 public:
  explicit TinySession(const EmModuleDescriptor& descriptor = tiny::Descriptor(),
                       HMODULE kernelModule = testing::FakeKernel::Module())
      : module(descriptor) {
    opened = module.OpenSession(kernel.Session(), kernelModule, &session);
  }
  ~TinySession() {
    if (session) module.CloseSession(session);
  }
  TinySession(const TinySession&) = delete;
  TinySession& operator=(const TinySession&) = delete;

  tiny::TinyEmulation& Emulation() const { return *static_cast<tiny::TinyEmulation*>(session->Emulation()); }
  // Host bytes through the parser; answers the bytes taken.
  int32_t Feed(std::string_view bytes) {
    return session->DisplayString(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  0);
  }
  std::u16string Transcript() const { return Emulation().Transcript(); }

  testing::FakeKernel kernel;
  EmulModule module;
  EmulSession* session = nullptr;
  int32_t opened = -1;
};

// The tiny descriptor with changes.
inline EmModuleDescriptor TinyVariant() { return tiny::Descriptor(); }

}  // namespace ql::emulation::test
