/*
 * Starts a text load when the host sends "ESC z" and a letter: the dispatch table leads to OnLoad,
 * which picks the format and has the text collected in load. Once it is finished, Loaded appends
 * it to loads with its delimiter. TextLoadDescriptor hands these tables to the session.
 */
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

enum : uint16_t { kLoad };

constexpr SequencePattern kPatterns[] = {{"ESC z Pc", kLoad}};
constexpr SequenceTableSource kTables[] = {{kPatterns, PrintableRange(0x20, 0x7E)}};
constexpr DispatchEntry kDispatch[] = {{kLoad, Control<&TextLoadEmulation::OnLoad>}};

}  // namespace

void TextLoadEmulation::OnLoad(const ControlParameters& parameters) {
  // Without a parameter the letter is 0, which like any letter but "f" and "q" selects
  // kDropFormat.
  const char16_t letter = parameters.records.empty() ? 0 : static_cast<char16_t>(parameters.records[0].value);
  const DelimitedText::Format& format = letter == u'f' ? kFinishFormat : letter == u'q' ? kQuoteFormat : kDropFormat;
  CollectDelimitedText<&TextLoadEmulation::load, &TextLoadEmulation::Loaded>(Session(), format);
}

void TextLoadEmulation::Loaded(std::u16string_view text, char16_t delimiter) {
  loads.emplace_back(std::u16string(text), delimiter);
}

const EmModuleDescriptor& TextLoadDescriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"textload",
      .ModuleName = u"TEXTLOAD",
      .EmSwitchWriteText = true,
      .EmSequenceTables = kTables,
      .EmDispatchTable = kDispatch,
      .Description = {.name = u"Text loads", .defaultTabs = {}},
      .CreateEmulation = &CreateEmulationOf<TextLoadEmulation>,
  };
  return descriptor;
}

}  // namespace ql::emulbase::test
