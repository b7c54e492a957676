// What the scripted test module counts of its life.
#pragma once

namespace ql::comms::test {

// Runs of the module's start-up and shut-down hooks.
int StartUps();
int ShutDowns();

}  // namespace ql::comms::test
