// The test hooks of the test script engine (testscriptengine.cpp) and of the
// test device module (testdevice.cpp), which a test binds by name on the
// library the kernel loaded.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

// The engine's call log since the last call, one line per event: "open"
// with the eight arguments' texts, what each command's kernel call
// answered, "<origin>: ended" and "<origin>: cancelled", "initialise",
// "finalise", and "ide" with what the editor was given.
QL_EXPORT const char* FakeEngineCalls();
// How often the engine was initialised, and how many scripts it holds.
QL_EXPORT int32_t FakeEngineInitialisations();
QL_EXPORT int32_t FakeEngineOpenScripts();

// The device's calls, each a line such as "dev1 DevMessage 5 256" handed to
// the recorder as it happens, so that the calls of several devices keep
// their order; null records nothing.
using FakeDeviceRecorder = void (*)(const char* line, void* context);
QL_EXPORT void FakeDeviceRecordInto(FakeDeviceRecorder recorder, void* context);
// What DevInit answers (0 until set), and what the device answers to a key
// (message 5).
QL_EXPORT void FakeDeviceAnswers(int32_t init, int32_t key);
