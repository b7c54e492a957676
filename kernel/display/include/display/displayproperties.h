// The history settings of a display: property set "DisplayProperties".
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

inline constexpr int32_t kPropIdHistory = 100;
inline constexpr int32_t kPropIdClearToHistory = 101;
inline constexpr int32_t kPropIdAttrsToHistory = 102;
inline constexpr int32_t kPropIdSaveHistory = 103;
inline constexpr int32_t kPropIdHistoryFileName = 104;
inline constexpr int32_t kPropIdHistorySize = 105;

class TDisplayProperties : public TPropertySet {
 public:
  // The sink hears of loads, saves and sets (History and HistorySize ask
  // for PropertyAfterSet).
  TDisplayProperties(void* owner, TPropertyEventSink* eventSink);

  void SetDefaults(int32_t group) override;

  bool History() const { return history_; }
  bool ClearToHistory() const { return clearToHistory_; }
  bool AttrsToHistory() const { return attrsToHistory_; }
  bool SaveHistory() const { return saveHistory_; }
  const std::u16string& HistoryFileName() const { return historyFileName_; }
  // In kilobytes.
  int32_t HistorySize() const { return historySize_; }

  static const TPropertyDef kDefinitions[];

 protected:
  bool history_;
  bool clearToHistory_;
  bool attrsToHistory_;
  bool saveHistory_;
  std::u16string historyFileName_;
  int32_t historySize_;
};

}  // namespace ql
