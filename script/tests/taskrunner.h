// Runs an assembled image on a script task and keeps what it reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "imagebuilder.h"
#include "script/scripttask.h"

namespace ql::script::test {

class RecordingReporter : public ScriptReporter {
 public:
  void ShowRunTimeError(const std::u16string& caption, const std::u16string& text) override {
    captions.push_back(caption);
    texts.push_back(text);
  }

  std::vector<std::u16string> captions;
  std::vector<std::u16string> texts;
};

// A task on the builder's image, run until it stops running or a bounded
// number of slices have gone by.
inline std::unique_ptr<TScriptTask> RunImage(const ImageBuilder& builder, RecordingReporter& reporter) {
  std::string why;
  std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(builder.Build(), &why);
  EXPECT_TRUE(image) << why;
  if (!image) return nullptr;
  auto task = std::make_unique<TScriptTask>(std::move(*image), reporter);
  for (int slice = 0; slice < 100 && task->State() == TScriptTask::kRunning; ++slice) task->Run();
  return task;
}

inline int32_t IntegerAt(TScriptTask& task, uint32_t cell) {
  return task.Variables().Load(kTypeInteger, cell).whole;
}

inline std::string TextAt(TScriptTask& task, uint32_t cell) {
  ScriptValue value = task.Variables().Load(kTypeString, cell);
  std::string text(TextOf(value.text));
  ReleaseValue(value);
  return text;
}

inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace ql::script::test
