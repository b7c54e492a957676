// The name and "name=value" lists of one property set.
#include <algorithm>
#include <string>

#include "framework/escapes.h"
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "framework/propertytextlist.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Appends NUL-terminated entries to a buffer of limited capacity. Once an
// entry does not fit, nothing more is written and the result is 160; the
// units every entry needs are counted either way.
class EntryWriter {
 public:
  EntryWriter(char16_t* buffer, uint64_t capacity) : buffer_(buffer), remaining_(buffer ? capacity : 0) {}

  void Append(std::u16string_view entry) {
    const uint64_t need = entry.size() + 1;
    needed_ += need;
    if (need > remaining_) {
      remaining_ = 0;
      result_ = TE_BUFFTOOSMALL;
      return;
    }
    char16_t* const position = buffer_ + written_;
    std::copy(entry.begin(), entry.end(), position);
    position[entry.size()] = u'\0';
    written_ += need;
    remaining_ -= need;
  }

  uint64_t Needed() const { return needed_; }
  int32_t Result() const { return result_; }

 private:
  char16_t* buffer_;
  uint64_t remaining_;
  uint64_t written_ = 0;
  uint64_t needed_ = 0;
  int32_t result_ = TE_OK;
};

}  // namespace

int32_t TPropertySet::GetNames(char16_t* buffer, uint64_t capacity, uint64_t* used) const {
  if (!buffer) capacity = 0;
  uint64_t written = 0;
  int32_t result = TE_OK;
  for (const TPropertyDef& definition : definitions_) {
    const std::u16string name = ListedName(definition);
    if (written + name.size() + 1 > capacity) {
      result = TE_BUFFTOOSMALL;
      break;
    }
    std::copy(name.begin(), name.end(), buffer + written);
    buffer[written + name.size()] = u'\0';
    written += name.size() + 1;
  }
  if (used) *used = written;
  return result;
}

int32_t TPropertySet::GetStrings(char16_t* buffer, uint64_t capacity, uint64_t* needed) {
  EntryWriter writer(buffer, capacity);
  for (const TPropertyDef& definition : definitions_) {
    if (definition.kind == kPropCharSetList) {
      for (const std::u16string_view charSet : ql::SplitCommaList(ql::View(definition.strings))) {
        writer.Append(u"cmap_" + std::u16string(charSet) + u"=" + std::u16string(charSet));
      }
      continue;
    }
    if (definition.metadataFlags & kPropMetaNotListed) continue;
    if (eventSink_ && (definition.notifyFlags & kPropNotifyBeforeGet)) eventSink_->PropertyBeforeGet(definition.id);
    if (ConvertValue(kPropWideText, definition.kind, ql::AsConst(definition.value)) != TE_OK) continue;
    const std::u16string& text = *std::get<const std::u16string*>(CurrentValue());
    std::u16string entry = ListedName(definition) + u"=";
    entry += (definition.storeFlags & kPropStoreEscaped) ? EscapeText(text) : text;
    if (eventSink_ && (definition.notifyFlags & kPropNotifyAfterGet)) eventSink_->PropertyAfterGet(definition.id);
    writer.Append(entry);
  }
  ClearScratch();
  if (needed) *needed = writer.Needed();
  return writer.Result();
}

int32_t TPropertySet::SetStrings(std::u16string_view list) {
  for (const std::u16string_view entry : ql::SplitEntryList(list)) {
    const size_t equals = entry.find(u'=');
    const std::u16string_view name = entry.substr(0, equals);
    const std::u16string value(equals == std::u16string_view::npos ? std::u16string_view() : entry.substr(equals + 1));
    SetValue(name, kPropWideText, &value);
  }
  return TE_OK;
}

}  // namespace ql
