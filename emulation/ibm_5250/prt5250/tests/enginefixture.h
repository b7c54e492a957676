// The print engine in the test process: a session's services record with
// the three callbacks a display module gives (an EBCDIC translation, the
// sense codes and alerts kept), the engine's pages into a page recorder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "emulbase/sessionservices.h"
#include "printing/pagerecorder.h"
#include "prt5250/scsprinter.h"

namespace ql::ibm5250::test {

// One calling session as the engine sees it.
class EngineSession {
 public:
  EngineSession();
  ~EngineSession();

  void* Key() { return &record_; }
  // The session's engine, made on first use with the callbacks (without
  // SendHostStatus when `withStatus` is false) and the recorder.
  SCSPrinter& Printer(bool withStatus = true);
  // Host bytes in hex as one ProcessPrint block.
  void Feed(std::string_view hex, uint32_t flags = 0);
  // Each page record's text, UTF-8.
  std::vector<std::string> Records() const;

  printing::test::PageRecorder pages;
  std::vector<std::array<uint8_t, 4>> senses;
  std::vector<uint16_t> translated;
  int notifies = 0;
  std::vector<std::pair<uint32_t, int32_t>> events;

 private:
  static EngineSession& Of(void* key);
  static uint16_t Translate(void* key, uint16_t code);
  static int32_t SendStatus(void* key, const uint8_t* sense);
  static void Notify(void* key);
  static int32_t KernelMessage(const EmSessionServices*, uint32_t, WPARAM, LPARAM) { return 1; }
  static int32_t EventEnable(const EmSessionServices* services, uint32_t event, int32_t on);
  static const char16_t* TranslateText(const EmSessionServices*, const char*, const char16_t* english) {
    return english;
  }

  EmSessionServices record_;
};

// The EBCDIC of a sense code's first two bytes.
std::array<uint8_t, 4> Sense(uint8_t b0, uint8_t b1);

}  // namespace ql::ibm5250::test
