// The language's own library of built-ins, one per script task: text and
// numbers, pattern matching, file channels and dates (the rows
// QL_LIBRARY_BUILTINS and QL_CHANNEL_BUILTINS of script/builtinlist.h). It
// needs nothing of the kernel; the engine's dispatch hands it the numbers of
// those rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "script/builtintable.h"
#include "script/filechannels.h"
#include "script/scriptclock.h"
#include "script/scripttask.h"

namespace ql::script {

// The generator behind Rnd, of the task's own: 0 to 32767, seeded with 1.
class ScriptRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  int32_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int32_t>((state_ / 65536u) % 32768u);
  }

 private:
  uint32_t state_ = 1;
};

class LanguageLibrary {
 public:
  // arguments: what GetArgs answers; directory: the task's first current
  // directory (the process's when empty); clock: the wall clock when null.
  explicit LanguageLibrary(std::string arguments = {}, std::string directory = {},
                           std::shared_ptr<const ScriptClock> clock = nullptr);

  // Runs built-in id on the task; false when the id is not the library's
  // (its channels' included).
  bool Call(TScriptTask& task, int32_t id);

  ChannelTable& Channels() { return channels_; }
  // The rules of a script the host started: files only inside the folder
  // (the user's documents), and no environment variables (Environ answers
  // the empty text and raises error 5).
  void KeepHostRules(const std::string& folder);

 private:
  // The handlers of the rows; id is the number the routine was called by,
  // one of its row's.
  void ToChannels(TScriptTask& task, int32_t id);

  // Text.
  void Asc(TScriptTask& task, int32_t id);
  void Chr(TScriptTask& task, int32_t id);
  void InStr(TScriptTask& task, int32_t id);
  void ChangeCase(TScriptTask& task, int32_t id);
  void LeftOrRight(TScriptTask& task, int32_t id);
  void Length(TScriptTask& task, int32_t id);
  void Mid(TScriptTask& task, int32_t id);
  void Repeat(TScriptTask& task, int32_t id);
  void Trim(TScriptTask& task, int32_t id);
  void StrComp(TScriptTask& task, int32_t id);
  void Environ(TScriptTask& task, int32_t id);
  void Replace(TScriptTask& task, int32_t id);
  void GetArgs(TScriptTask& task, int32_t id);
  void StripVTSeq(TScriptTask& task, int32_t id);
  void MatchRegex(TScriptTask& task, int32_t id);

  // Numbers.
  void AbsWhole(TScriptTask& task, int32_t id);
  void AbsSingle(TScriptTask& task, int32_t id);
  void AbsDouble(TScriptTask& task, int32_t id);
  void VariantAbsOrFix(TScriptTask& task, int32_t id);
  void Sgn(TScriptTask& task, int32_t id);
  void WholeUnchanged(TScriptTask& task, int32_t id);
  void TruncateSingle(TScriptTask& task, int32_t id);
  void TruncateDouble(TScriptTask& task, int32_t id);
  void Atn(TScriptTask& task, int32_t id);
  void Cos(TScriptTask& task, int32_t id);
  void Exp(TScriptTask& task, int32_t id);
  void Log(TScriptTask& task, int32_t id);
  void Sin(TScriptTask& task, int32_t id);
  void Sqr(TScriptTask& task, int32_t id);
  void Tan(TScriptTask& task, int32_t id);
  void StrSingle(TScriptTask& task, int32_t id);
  void StrDouble(TScriptTask& task, int32_t id);
  void HexOrOct(TScriptTask& task, int32_t id);
  void Val(TScriptTask& task, int32_t id);
  void ToDouble(TScriptTask& task, int32_t id);
  void ToInteger(TScriptTask& task, int32_t id);
  void ToLong(TScriptTask& task, int32_t id);
  void ToSingle(TScriptTask& task, int32_t id);
  void ToString(TScriptTask& task, int32_t id);
  void ToVariant(TScriptTask& task, int32_t id);
  void VariantTest(TScriptTask& task, int32_t id);
  void Null(TScriptTask& task, int32_t id);
  void Rnd(TScriptTask& task, int32_t id);
  void RandomizeSeed(TScriptTask& task, int32_t id);
  void Randomize(TScriptTask& task, int32_t id);
  void Bound(TScriptTask& task, int32_t id);

  // Dates and times.
  void ConvDateToDays(TScriptTask& task, int32_t id);
  void ConvDaysToDate(TScriptTask& task, int32_t id);
  void SetBaseDate(TScriptTask& task, int32_t id);
  void TodaysDate(TScriptTask& task, int32_t id);
  void Timer(TScriptTask& task, int32_t id);
  void MilliTimer(TScriptTask& task, int32_t id);
  void TimeString(TScriptTask& task, int32_t id);
  void FormatNow(TScriptTask& task, int32_t id);
  void DateString(TScriptTask& task, int32_t id);
  void DateFormat(TScriptTask& task, int32_t id);

  std::string arguments_;
  std::shared_ptr<const ScriptClock> clock_;
  ScriptRandom random_;
  ChannelTable channels_;
  bool hostRules_ = false;
};

}  // namespace ql::script
