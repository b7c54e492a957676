#include "term3270/kernelcodetables.h"

#include "ibmcodepages/doublebyte.h"

namespace ql::ibm3270 {

void KernelCodeTables::Build(const CodePageRecord* page, bool japaneseDoubleByte) {
  for (auto* table : {&hostToPc_, &pcToHost_, &hostToUnicode_, &unicodeToHost_}) {
    if (!*table) *table = std::make_unique<CodeTable>();
    (*table)->fill(0);
  }
  hostToAnsi_.fill(0);
  ansiToHost_.fill(0);
  if (japaneseDoubleByte) {
    for (const auto& entry : ibmcodepages::JapaneseDoubleByteTable()) {
      (*hostToPc_)[entry.host] = entry.shiftJis;
      if (entry.shiftJis) (*pcToHost_)[entry.shiftJis] = entry.host;
      if (entry.unicode) {
        (*hostToUnicode_)[entry.host] = entry.unicode;
        (*unicodeToHost_)[entry.unicode] = entry.host;
      }
    }
  }
  if (!page || !page->table) return;
  for (int host = 0; host < 256; ++host) {
    const char16_t unicode = (*page->table->toUnicode)[host];
    (*hostToUnicode_)[host] = unicode;
    if (unicode) (*unicodeToHost_)[unicode] = static_cast<uint16_t>(host);
    const uint8_t ansi = (*page->table->toPc)[host];
    hostToAnsi_[host] = ansi;
    ansiToHost_[ansi] = static_cast<uint8_t>(host);
  }
}

void KernelCodeTables::Free() {
  hostToPc_.reset();
  pcToHost_.reset();
  hostToUnicode_.reset();
  unicodeToHost_.reset();
}

void KernelCodeTables::Describe(KernelCodeTablesRecord& record, bool japanese) const {
  record.unicodeToHost = japanese ? unicodeToHost_->data() : nullptr;
  record.hostToUnicode = japanese ? hostToUnicode_->data() : nullptr;
  record.hostToPc = japanese ? hostToPc_->data() : nullptr;
  record.pcToHost = japanese ? pcToHost_->data() : nullptr;
  record.ansiToHost = ansiToHost_.data();
  record.hostToAnsi = hostToAnsi_.data();
}

}  // namespace ql::ibm3270
