#include "cfgrunner/charmapexchange.h"

#include "cfgrunner/configrunner.h"
#include "cfgrunner/linkmessages.h"

namespace ql::cfg {

CharMapRecord* FindOrFetchCharMap(TConfigRunner& runner, std::u16string_view emName, std::u16string_view mapName,
                                  std::u16string_view language) {
  CharMapRecord wanted{std::u16string(emName), std::u16string(mapName), std::u16string(language)};
  for (CharMapRecord& record : runner.CharacterMaps)
    if (record.SameKey(wanted)) return &record;
  const std::u16string reply =
      QueryHostText(LR_CHARMAP_EXCHANGE, runner, CharMapGetRequest(emName, mapName, language));
  if (wanted.ParseReply(reply) != 0) return nullptr;
  return &runner.CharacterMaps.emplace_back(std::move(wanted));
}

void SaveModifiedCharMaps(TConfigRunner& runner) {
  bool sent = false;
  for (CharMapRecord& record : runner.CharacterMaps) {
    if (!record.Modified) continue;
    QueryHostText(LR_CHARMAP_EXCHANGE, runner, record.BuildPutDocument());
    record.Modified = false;
    sent = true;
  }
  if (sent) runner.SendLinkMessage(LR_CHARMAPS_RELOAD, 0, nullptr);
}

}  // namespace ql::cfg
