#include "ibm3270/codepagestate.h"

#include "ibm3270/codepagerecords.h"
#include "ibmcodepages/doublebyte.h"

namespace ql::ibm3270 {

void CodePageState::EnsureTables() {
  if (!tables_) tables_ = std::make_unique<CodeTables>();
}

void CodePageState::Build(int32_t primaryCodePage, bool doubleByte) {
  alternate_ = AlternateCodePage(primaryCodePage);
  EnsureTables();
  ++generation_;
  *tables_ = CodeTables{};
  if (doubleByte && IsJapaneseCodePage(current_)) {
    for (const auto& entry : ibmcodepages::JapaneseDoubleByteTable()) {
      if (entry.shiftJis) {
        tables_->hostToShiftJis[entry.host] = entry.shiftJis;
        tables_->shiftJisToHost[entry.shiftJis] = entry.host;
      }
      tables_->hostToUnicode[entry.host] = entry.unicode;
      tables_->unicodeToHost[entry.unicode] = entry.host;
    }
  }
  Load(current_, primaryCodePage);
}

void CodePageState::Load(int32_t codePage, int32_t primaryCodePage) {
  EnsureTables();
  ++generation_;
  // Code page 37 against ISO 8859-1 until a record says otherwise.
  const auto& latin1 = *FindCodePageRecord(37)->table->toUnicode;
  for (int host = 0; host < 256; ++host) {
    hostToPc_[host] = static_cast<uint8_t>(latin1[host]);
    pcToHost_[hostToPc_[host]] = static_cast<uint8_t>(host);
  }
  const CodePageRecord* record = FindCodePageRecord(codePage);
  if (!record) return;
  if (codePage == primaryCodePage) gcsgid_ = record->gcsgid;
  const auto& unicode = *record->table->toUnicode;
  const auto& pc = *record->table->toPc;
  // The old single-byte characters go first, so that none of them takes
  // back a character the new code page gives another byte.
  for (int host = 0; host < 256; ++host) {
    uint16_t& character = tables_->hostToUnicode[host];
    if (character) tables_->unicodeToHost[character] = 0;
    character = 0;
  }
  for (int host = 0; host < 256; ++host) {
    tables_->hostToUnicode[host] = unicode[host];
    if (unicode[host]) tables_->unicodeToHost[unicode[host]] = static_cast<uint16_t>(host);
  }
  for (int host = 0; host < 256; ++host) {
    hostToPc_[host] = pc[host];
    // '?' also stands for characters the PC code page lacks.
    if (pc[host] != '?' || unicode[host] == u'?') pcToHost_[pc[host]] = static_cast<uint8_t>(host);
  }
}

}  // namespace ql::ibm3270
