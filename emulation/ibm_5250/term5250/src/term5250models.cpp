#include "term5250/term5250models.h"

namespace ql::ibm5250 {

namespace {

constexpr Term5250Model kModels[] = {
    {52, u"3180-2", true, true, false},   {53, u"3196-A1", true, true, false},  {54, u"3179-2", false, true, false},
    {55, u"5251-1", true, true, false},   {56, u"5251-11", true, true, false},  {57, u"5252", true, true, false},
    {58, u"5291", true, true, false},     {59, u"5292-2", false, true, false},  {60, u"3179-220", false, true, false},
    {61, u"3477-FG", true, true, false},  {62, u"3477-FC", false, true, false}, {63, u"3812-1", true, false, false},
    {64, u"5555-C01", false, true, true}, {65, u"5555-B01", true, true, true},
};
constexpr int32_t kDefaultModel = 56;

}  // namespace

const Term5250Model& ModelOfValue(int32_t value) {
  for (const Term5250Model& model : kModels) {
    if (model.value == value) return model;
  }
  return kModels[kDefaultModel - kModels[0].value];
}

}  // namespace ql::ibm5250
