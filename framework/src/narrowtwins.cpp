#include "framework/narrowtwins.h"

#include <algorithm>
#include <cstring>

#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

size_t ConvertWideChars(const char16_t* source, size_t count, char* target, size_t targetSize) {
  const std::string narrow = ql::Utf16LowBytes(std::u16string_view(source, count));
  if (target) std::memcpy(target, narrow.data(), std::min(targetSize, narrow.size()));
  return narrow.size();
}

size_t ConvertNarrowChars(const char* source, size_t count, char16_t* target, size_t targetSize) {
  const std::u16string wide = ql::Latin1ToUtf16(std::string_view(source, count));
  if (target) std::copy_n(wide.begin(), std::min(targetSize, wide.size()), target);
  return wide.size();
}

TWideOutBuffer::TWideOutBuffer(char* callerBuffer, uint64_t callerSize)
    : callerBuffer_(callerBuffer), callerSize_(callerSize), work_(callerBuffer ? callerSize : 0) {}

char16_t* TWideOutBuffer::Data() { return work_.empty() ? nullptr : work_.data(); }

uint64_t TWideOutBuffer::Size() const { return callerSize_; }

int32_t TWideOutBuffer::Finish(int32_t code, uint64_t length, uint64_t* outLength) {
  if (code != 0 && code != TE_BUFFTOOSMALL) return code;
  uint64_t resultLength = length;
  if (callerBuffer_ && callerSize_ != 0 && work_.size() >= length)
    resultLength = ConvertWideChars(work_.data(), length, callerBuffer_, callerSize_);
  if (outLength) *outLength = resultLength;
  return code == TE_BUFFTOOSMALL || resultLength > length ? TE_BUFFTOOSMALL : 0;
}

TMultiStringConv::TMultiStringConv(const char* narrowList, size_t length)
    : narrow_(narrowList ? std::string(narrowList, length) : std::string()) {}

TMultiStringConv::TMultiStringConv(const char16_t* wideList, size_t length)
    : wide_(wideList ? std::u16string(wideList, length) : std::u16string()) {}

const char16_t* TMultiStringConv::WideData() {
  if (wide_.empty()) ConvertToWide();
  return wide_.empty() ? nullptr : wide_.data();
}

size_t TMultiStringConv::WideLength() {
  if (wide_.empty()) ConvertToWide();
  return wide_.size();
}

const char* TMultiStringConv::NarrowData() {
  if (narrow_.empty()) ConvertToNarrow();
  return narrow_.empty() ? nullptr : narrow_.data();
}

size_t TMultiStringConv::NarrowLength() {
  if (narrow_.empty()) ConvertToNarrow();
  return narrow_.size();
}

void TMultiStringConv::ConvertToWide() {
  const size_t needed = ConvertNarrowChars(narrow_.data(), narrow_.size(), nullptr, 0);
  if (needed == 0) return;
  wide_.assign(needed, u'\0');
  ConvertNarrowChars(narrow_.data(), narrow_.size(), wide_.data(), wide_.size());
}

void TMultiStringConv::ConvertToNarrow() {
  const size_t needed = ConvertWideChars(wide_.data(), wide_.size(), nullptr, 0);
  if (needed == 0) return;
  narrow_.assign(needed, '\0');
  ConvertWideChars(wide_.data(), wide_.size(), narrow_.data(), narrow_.size());
}

}  // namespace ql
