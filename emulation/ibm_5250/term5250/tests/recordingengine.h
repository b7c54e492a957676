// What the recording print engine (recordingengine.cpp, built as
// prt5250.so beside the tests) keeps of the calls the 5250 module makes:
// the real engine runs behind every export.
#pragma once

#include <cstdint>

extern "C" {

struct RecordedEngineCalls {
  int32_t setup;
  int32_t processPrint;
  uint32_t lastFlags;
  int32_t lastCount;
  uint16_t firstWord;
  int32_t reset;
  int32_t load;
  int32_t save;
  int32_t poll;
  int32_t printerChange;
  int32_t close;
  uint8_t lastCloseFlag;
  int32_t message;
};

typedef RecordedEngineCalls* (*RecordedEngineCallsFn)();

}  // extern "C"
