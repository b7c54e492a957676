// The print manager on the recording print back end, with its session
// played by an owner that keeps the events, errors and settings changes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/monitor.h"
#include "framework/monitorclient.h"
#include "printing/printmngr.h"
#include "testing/recordingprintbackend.h"
#include "testing/temphome.h"

namespace ql::printing::test {

struct PostedError {
  int32_t level;
  int32_t code;
  std::u16string text;
  int32_t number;
};

class RecordingOwner final : public PrintMngrOwner {
 public:
  void NotifyPrintEvent(int32_t event, uint64_t wParam) override { events.push_back({event, wParam}); }
  void NotifyPrintData(const char16_t* text, size_t count) override { printData.append(text, count); }
  void PostPrintError(int32_t level, int32_t code, const char16_t* text, int32_t number) override {
    errors.push_back({level, code, text ? text : u"", number});
  }
  void RecordPrintJobClosed() override { ++closesRecorded; }
  void PrinterSettingsChanged() override { ++settingsChanged; }
  const TWideCharMap& PrinterConversion(int32_t selector) const override {
    return selector == 0 ? printerMap : secondPrinterMap;
  }
  TDebugLog* PrintTrace() override { return &log; }

  std::vector<std::pair<int32_t, uint64_t>> events;
  std::u16string printData;
  std::vector<PostedError> errors;
  int closesRecorded = 0;
  int settingsChanged = 0;
  TWideCharMap printerMap;
  TWideCharMap secondPrinterMap;
  TDebugLog log{TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort};
};

class PrintMngrTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    recorder_ = std::make_unique<ql::testing::RecordingPrintBackEnd>();
    manager_ = std::make_unique<TPrintMngr>(owner_);
  }
  void TearDown() override {
    manager_.reset();
    recorder_.reset();
    TempHomeTest::TearDown();
  }

  TPrintMngr& Manager() { return *manager_; }
  RecordingOwner& Owner() { return owner_; }
  ql::testing::RecordingPrintBackEnd& Recorder() { return *recorder_; }
  // A fresh manager (settings at their defaults) on the same back end.
  void Renew() {
    manager_.reset();
    manager_ = std::make_unique<TPrintMngr>(owner_);
  }
  // Polls until the queue is empty and one poll more has run (at most
  // 100000 polls).
  void PollOut() {
    for (int i = 0; i < 100000 && !manager_->QueueEmpty(); ++i) manager_->Poll();
    manager_->Poll();
  }
  void Queue(const std::u16string& text) { ASSERT_EQ(manager_->QueueData(text.data(), text.size()), 0); }
  // The texts of a page's runs, in order.
  std::vector<std::u16string> PageTexts(size_t document, size_t page) const {
    std::vector<std::u16string> texts;
    for (const ql::testing::RecordedRun& run : recorder_->Documents().at(document).pages.at(page).runs)
      texts.push_back(run.text);
    return texts;
  }

 private:
  RecordingOwner owner_;
  std::unique_ptr<ql::testing::RecordingPrintBackEnd> recorder_;
  std::unique_ptr<TPrintMngr> manager_;
};

}  // namespace ql::printing::test
