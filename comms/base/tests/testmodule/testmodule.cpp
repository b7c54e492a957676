// The scripted test module's descriptor: the base's test program and the
// module library tinycomms.so are both this module.
#include "commsbase/moduledescriptor.h"
#include "scriptedsession.h"
#include "testmodule.h"

namespace ql::comms::test {

namespace {

int g_startUps = 0;
int g_shutDowns = 0;

}  // namespace

int StartUps() { return g_startUps; }
int ShutDowns() { return g_shutDowns; }

}  // namespace ql::comms::test

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"scripted",
      .ModuleName = u"SCRIPTED",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "Scripted test transport",
      .CreateSession = &CreateSessionOf<ql::comms::test::ScriptedSession>,
      .StartUp = [] { ++ql::comms::test::g_startUps; },
      .ShutDown = [] { ++ql::comms::test::g_shutDowns; },
  };
  return descriptor;
}
