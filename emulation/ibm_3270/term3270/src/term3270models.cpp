/*
 * Keeps one table of display models and derives from it, at compile time, the narrower rows the
 * engine takes. Because the rows are copied in order, a model number means the same entry in both.
 * The display reads the full table and the engine the derived one, each as a span over constant
 * data.
 */
#include "term3270/term3270models.h"

#include <array>

namespace ql::ibm3270 {

namespace {

constexpr DisplayModel kModels[] = {
    {u" 3278-2    24x80", u"IBM-3278-2", 24, 80},        {u" 3278-3    32x80", u"IBM-3278-3", 32, 80},
    {u" 3278-4    43x80", u"IBM-3278-4", 43, 80},        {u" 3278-5    27x132", u"IBM-3278-5", 27, 132},
    {u" 3279-2    24x80", u"IBM-3279-2", 24, 80},        {u" 3279-3    32x80", u"IBM-3279-3", 32, 80},
    {u" 3279-4    43x80", u"IBM-3279-4", 43, 80},        {u" 3279-5    27x132", u"IBM-3279-5", 27, 132},
    {u" DYNAMIC   62x160", u"IBM-DYNAMIC", 62, 160},     {u" 6681-2    24x80", u"FUJITSU-6680-", 24, 80},
    {u" 6681-3    32x80", u"FUJITSU-6680-", 32, 80},     {u" 6681-4    43x80", u"FUJITSU-6680-", 43, 80},
    {u" 6681-5    27x132", u"FUJITSU-6680-", 27, 132},   {u" 6681-6    27x136", u"FUJITSU-6680-", 27, 136},
};
constexpr size_t kModelCount = std::size(kModels);

constexpr std::array<TerminalModel, kModelCount> EngineRows() {
  std::array<TerminalModel, kModelCount> rows{};
  for (size_t i = 0; i < kModelCount; ++i) rows[i] = {kModels[i].rows, kModels[i].columns, kModels[i].statusText};
  return rows;
}
constexpr auto kEngineModels = EngineRows();

}  // namespace

std::span<const DisplayModel> DisplayModels() { return kModels; }
std::span<const TerminalModel> EngineModels() { return kEngineModels; }
// Models 0, 4 and 9 are the 24x80 entries, so reordering kModels means changing these numbers too.
// The number is not range-checked: 14 gives true.
bool HasAlternateSize(int32_t model) { return model != 0 && model != 4 && model != 9; }

}  // namespace ql::ibm3270
