// The base of every property set: settings kept as ordinary members of a
// derived class and described by a table of definitions, through which
// callers address any of them by name, in a value kind of their choosing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/profilestore.h"
#include "framework/propertydef.h"
#include "framework/propertyeventsink.h"
#include "framework/textreader.h"

namespace ql {

struct PropertyScratch;

// Notification modes: after a load or save of the set, during a text
// operation over a whole set list, after a single-property access through a
// set list. Only mode 2 makes SetValue raise the group notifications.
inline constexpr int32_t kPropModeStore = 0;
inline constexpr int32_t kPropModeList = 1;
inline constexpr int32_t kPropModeSingle = 2;

class TPropertySet {
 public:
  // The owner is the object the set belongs to; the sink (may be null, and
  // may be replaced later) hears about reads and writes. Neither is owned.
  TPropertySet(void* owner, TPropertyEventSink* eventSink);
  virtual ~TPropertySet();
  TPropertySet(const TPropertySet&) = delete;
  TPropertySet& operator=(const TPropertySet&) = delete;

  void* Owner() const { return owner_; }
  const std::u16string& Name() const { return name_; }
  std::span<const TPropertyDef> Definitions() const { return definitions_; }
  std::span<const TPropertyGroup> Groups() const { return groups_; }
  int32_t GroupCount() const { return static_cast<int32_t>(groups_.size()); }
  std::span<const TPropertyDialogGroup> DialogGroups() const { return dialogGroups_; }
  // The section used when no section is given: the first group's at
  // construction.
  const std::u16string& DefaultSection() const { return defaultSection_; }
  // The help file named in the set's metadata ("kernel").
  const std::u16string& HelpFile() const { return helpFile_; }
  // When set, names in the set's string lists carry their section and a
  // point in front.
  bool GroupPrefix() const { return groupPrefix_; }

  TPropertyEventSink* EventSink() const { return eventSink_; }
  void SetEventSink(TPropertyEventSink* eventSink) { eventSink_ = eventSink; }
  int32_t NotificationMode() const { return notificationMode_; }
  void SetNotificationMode(int32_t mode) { notificationMode_ = mode; }

  // The first definition with the name, compared without regard to case;
  // null when there is none.
  const TPropertyDef* FindProperty(std::u16string_view name) const;
  // Writes the property's kind into info: TE_INVALID_PARAM for a null info,
  // TE_UNKNOWN_PROPERTY for an unknown name, TE_WRONGSIZE when info's size
  // is not 8, else TE_OK.
  int32_t GetPropertyInfo(std::u16string_view name, TPropertyInfo* info) const;

  // Reads one property converted to `kind` into the destination, which
  // points to a value of that kind's member type. TE_UNKNOWN_PROPERTY unknown
  // name, TE_PROP_WRONG_TYPE a conversion the kinds do not have,
  // TE_INVALID_PARAM a destination of another type, TE_FAIL a kind without a
  // value (999, 1000); TE_OK otherwise. A custom value (1000) is read as
  // text, in the form the set's WriteCustomValue writes.
  int32_t GetValue(std::u16string_view name, int32_t kind, TValuePtr destination);
  // Writes one property from a value of `kind`. TE_UNKNOWN_PROPERTY,
  // TE_PROP_WRONG_TYPE, TE_INVALID_PARAM and TE_FAIL as GetValue;
  // TE_READ_ONLY for a read-only property (no sink is called); a nonzero
  // answer of PropertyBeforeSet is returned and nothing is written. A
  // failure never changes the member. A custom value (1000) is set from
  // text, through the set's ReadCustomValue.
  int32_t SetValue(std::u16string_view name, int32_t kind, TConstValuePtr source);

  // Converts a value of the source kind to the target kind. The result is
  // the source itself when the kinds are equal, else a scratch value of the
  // set; CurrentValue() points to it. TE_OK; TE_PROP_WRONG_TYPE for a pair
  // of kinds without a conversion; TE_INVALID_PARAM when the value does not
  // point to the source kind's member type.
  virtual int32_t ConvertValue(int32_t target, int32_t source, TConstValuePtr value);
  // Copies a value of the kind: TE_OK; TE_FAIL for a kind without a member
  // type; TE_INVALID_PARAM when a pointer does not point to its member type.
  virtual int32_t CopyValue(int32_t kind, TValuePtr destination, TConstValuePtr source);
  // Empties the narrow and wide scratch texts.
  void ClearScratch();

  // Points group `index` at another section: TE_FAIL for an index outside
  // the group list, else TE_OK.
  int32_t SetGroupName(int32_t index, std::u16string_view section);
  // The index when it is a group of the set, else -1 (all groups).
  int32_t CheckGroupIndex(int32_t index) const;
  // The section of group index `group`; the default section for an index
  // outside the group list.
  const std::u16string& SectionOf(int32_t group) const;

  // Sets the defaults of one group, or of all with -1.
  virtual void SetDefaults(int32_t group);
  // Write or read the value of custom property `id` (kind 1000) as text: TE_OK
  // when the id is one of the set's custom properties, else TE_FAIL. The base
  // has none. While a group is loaded or saved, NumberBase() and StoreFlags()
  // describe the property in hand.
  virtual int32_t WriteCustomValue(int32_t id, std::u16string& out) const;
  virtual int32_t ReadCustomValue(int32_t id, ql::TextReader& in);

  // Persistence. Each property is kept under its name as key, in the
  // section of its group, in the INI file or registry profile named by the
  // file name, through the set's profile store (an INI store at first; the
  // owner may switch its kind before loading).
  TProfileStore& ProfileStore() { return profileStore_; }
  const std::u16string& FileName() const { return fileName_; }
  // Names the file without loading or saving it (empty: none).
  void SetFileName(std::u16string_view file) { fileName_ = file; }
  // Of the property being loaded or saved: 1 when its integers are kept in
  // hexadecimal, else 0; and its store flags.
  int32_t NumberBase() const { return numberBase_; }
  uint32_t StoreFlags() const { return storeFlags_; }

  // Reads the properties of one group, or of all with -1, straight into
  // their members (no notification, no read-only check), skipping those
  // marked not loaded. Missing files, sections, keys and unreadable numbers
  // leave members as they are. Always 0.
  virtual int32_t LoadGroup(int32_t group);
  // Writes the properties of one group, or of all with -1, except those
  // marked not saved and, with `markedOnly`, those not marked. 0, or the
  // store's Open result when that fails.
  virtual int32_t SaveGroup(int32_t group, bool markedOnly);
  // A non-empty file becomes the set's file name; then the group
  // (CheckGroupIndex) is loaded, saved, or saved with its marked properties
  // only. Load always returns 0.
  virtual int32_t Load(std::u16string_view file, int32_t group);
  virtual int32_t Save(std::u16string_view file, int32_t group);
  virtual int32_t SaveMarked(std::u16string_view file, int32_t group);
  // The same with the notification mode set to 0 and the sink (when there
  // is one) told before and after: GroupBeforeSet and GroupAfterSet around
  // a load, GroupBeforeGet and GroupAfterGet around a save.
  virtual int32_t LoadNotify(std::u16string_view file, int32_t group);
  virtual int32_t SaveNotify(std::u16string_view file, int32_t group);
  virtual int32_t SaveMarkedNotify(std::u16string_view file, int32_t group);

  // The names of all definitions, each with its NUL, without the list's
  // terminator. Stops with TE_BUFFTOOSMALL before the first name that does not
  // fit the capacity (in units); `used` receives the units written.
  int32_t GetNames(char16_t* buffer, uint64_t capacity, uint64_t* used) const;
  // The "name=value" entries of the set, each with its NUL, without the list's
  // terminator: the value as wide text (escaped for store flag 0x20), kind 999
  // as one "cmap_<name>=<name>" entry per character set, nothing for metadata
  // flag 0x20 and for properties without a text form. Once an entry does not
  // fit, no later one is written and the result is TE_BUFFTOOSMALL; `needed`
  // receives the units all entries need.
  int32_t GetStrings(char16_t* buffer, uint64_t capacity, uint64_t* needed);
  // Applies a list of NUL-terminated "name=value" entries, which ends at an
  // empty entry or at the end of the view: each known name is set from the
  // wide text after its first "=" (empty without "="). Unknown names and
  // refused values are ignored. Returns TE_OK.
  int32_t SetStrings(std::u16string_view list);

  // The set's metadata XML fragment with its NUL, when the capacity (in units)
  // holds it; else TE_BUFFTOOSMALL and nothing is copied. `needed` receives its
  // length plus 1 either way.
  int32_t WriteMetadataXML(char16_t* buffer, uint64_t capacity, uint64_t* needed) const;

 protected:
  // For the derived constructor, which then calls SetDefaults(-1).
  void SetName(std::u16string name) { name_ = std::move(name); }
  // Copies the table up to its first record without a name and binds each
  // definition to its member in this set. Throws std::logic_error for a
  // definition whose member does not fit its kind.
  void InstallDefinitions(std::span<const TPropertyDef> table);
  // The groups, in order; the first group's section becomes the default
  // section.
  void InstallGroups(std::span<const TPropertyGroupDef> groups);
  void InstallDialogGroups(std::span<const TPropertyDialogGroup> dialogGroups);
  void SetHelpFile(std::u16string helpFile) { helpFile_ = std::move(helpFile); }
  void SetGroupPrefix(bool groupPrefix) { groupPrefix_ = groupPrefix; }
  // A definition the derived set may adjust at run time (the character-set
  // names of a kind-999 definition); null when there is none.
  TPropertyDef* FindDefinition(std::u16string_view name);
  // Where the last conversion left its result.
  const TConstValuePtr& CurrentValue() const { return current_; }

 private:
  // The name as the string lists give it, with the section prefix when the
  // set asks for one.
  std::u16string ListedName(const TPropertyDef& definition) const;
  // Notes the number base and store flags of the property in hand.
  void BeginStoreOperation(const TPropertyDef& definition);
  // Reads or writes one property's value in the section.
  void LoadValue(const TPropertyDef& definition, const std::u16string& section);
  void SaveValue(const TPropertyDef& definition, const std::u16string& section);
  // Reads a value-object or boolean property from its text form.
  void LoadFromText(const TPropertyDef& definition, const std::u16string& text);

  void* owner_;
  std::u16string name_;
  std::vector<TPropertyDef> definitions_;
  std::vector<TPropertyGroup> groups_;
  std::vector<TPropertyDialogGroup> dialogGroups_;
  TPropertyEventSink* eventSink_;
  TConstValuePtr current_;
  std::unique_ptr<ql::PropertyScratch> scratch_;
  int32_t notificationMode_ = kPropModeStore;
  std::u16string defaultSection_;
  std::u16string helpFile_;
  bool groupPrefix_ = false;
  TProfileStore profileStore_{kProfileStoreIni};
  std::u16string fileName_;
  int32_t numberBase_ = 0;
  uint32_t storeFlags_ = 0;
};

}  // namespace ql
