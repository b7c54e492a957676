#include "ftwindow/datasetname.h"

namespace ql::xfer {

std::u16string ComposeDataSetName(const DataSetParts& parts) {
  if (parts.dataSet.empty()) return {};
  std::u16string name;
  if (!parts.level.empty()) name += u"'" + parts.level + u".";
  name += parts.dataSet;
  if (!parts.member.empty()) name += u"(" + parts.member + u")";
  if (!parts.level.empty()) name += u"'";
  return name;
}

DataSetParts SplitPickedDataSet(std::u16string_view picked) {
  const std::size_t dot = picked.find(u'.');
  if (dot == std::u16string_view::npos) return {u"", std::u16string(picked), u""};
  return {std::u16string(picked.substr(0, dot)), std::u16string(picked.substr(dot + 1)), u""};
}

DataSetParts SplitDataSetName(std::u16string_view name) {
  const bool quoted = !name.empty() && name.front() == u'\'';
  if (quoted) name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::u16string_view{};
  std::u16string member;
  if (const std::size_t open = name.find(u'('); open != std::u16string_view::npos) {
    const std::size_t close = name.find(u')', open + 1);
    if (close != std::u16string_view::npos) member = std::u16string(name.substr(open + 1, close - open - 1));
    name = name.substr(0, open);
  }
  DataSetParts parts = quoted ? SplitPickedDataSet(name) : DataSetParts{u"", std::u16string(name), u""};
  parts.member = std::move(member);
  return parts;
}

}  // namespace ql::xfer
