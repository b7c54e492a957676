/*
 * Builds the display and printer profiles and the sessions the engine tests run on. The profiles'
 * hooks write what the engine reports into the public members of TestEngine, where a test reads it
 * back. A descriptor creates the TestEngine when the module opens a session; EngineSession then
 * sets the screen size, selects a partition and empties the fake kernel's message lists. After
 * that the helpers drive the engine from a given buffer address or feed it whole records written
 * as hex.
 */
#include "testengine.h"

#include <cstdio>
#include <stdexcept>

namespace ql::ibm3270::test {

namespace {

// The cast is unchecked: a profile with these hooks may only be given to a TestEngine, which is
// what both descriptors create.
TestEngine& Of(Engine& engine) { return static_cast<TestEngine&>(engine); }

// The lambdas capture nothing, so each finds the object it records into through its engine
// argument. Calls are appended or counted in the order they come, and nothing here resets them.
constexpr EngineHooks kHooks{
    .showPartition = [](Engine& engine, Partition& partition) { Of(engine).shown.push_back(&partition); },
    .operatorLineChanged = [](Engine& engine) { ++Of(engine).operatorLineChanges; },
    .trace = [](Engine& engine, std::string_view text) { Of(engine).trace.emplace_back(text); },
    .blockRoute = [](Engine& engine) { return Of(engine).routeToTransfer ? BlockRoute::kFileTransfer : BlockRoute::kHost; },
    .showStatus = [](Engine& engine, int32_t code) { Of(engine).statusShown.push_back(code); },
    .dataModeChanged = [](Engine& engine, bool scs) { Of(engine).dataModes.push_back(scs); },
    .startPrinter = [](Engine& engine, int32_t length) { Of(engine).printerStarts.push_back(length); },
    .printIfRequested = [](Engine& engine) { ++Of(engine).printChecks; },
};

// Works on a copy, so the field mirror is set for the display alone and the printer profile keeps
// the default.
EngineHooks DisplayHooks() {
  EngineHooks hooks = kHooks;
  hooks.fieldMirror = &kKernelFieldMirror;
  return hooks;
}

EngineHooks PrinterHooks() {
  EngineHooks hooks = kHooks;
  // Records the element it is called with and ignores the remaining count; returning true lets the
  // rest of the record follow.
  hooks.scsReceive = [](Engine& engine, const uint16_t* element, int32_t) {
    Of(engine).scs.push_back(*element);
    return true;
  };
  return hooks;
}

// The display's first models: 0 and 4 are the 24 × 80 ones.
constexpr TerminalModel kModels[] = {
    {24, 80, u" 3278-2"}, {32, 80, u" 3278-3"}, {43, 80, u" 3278-4"}, {27, 132, u" 3278-5"}, {24, 80, u" 3279-2"},
};

const EngineProfile kDisplay{
    .deviceClass = DeviceClass::kDisplay,
    .fujitsuModels = true,
    .doubleByte = true,
    .hooks = DisplayHooks(),
    .pendingActions = PendingActions::kAtNextCommand,
    .unknownCommandNotImplemented = true,
    .formatControlsWithoutLineLength = true,
    .recordEnd = RecordEnd::kKeepReplyWait,
    .refusedFieldEndsRecord = false,
    .models = kModels,
};
const EngineProfile kPrinter{.deviceClass = DeviceClass::kPrinter, .hooks = PrinterHooks(), .models = {}};

// Throws on any other character, so a typing error in a test's record stops the test instead of
// feeding a wrong byte. 'C' gives 67 - 65 + 10 = 12.
uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  throw std::invalid_argument("not a hex digit");
}

EmModuleDescriptor DescriptorOf(const char16_t* name, std::unique_ptr<EmulWrapperBase> (*create)(EmulSession&)) {
  EmModuleDescriptor descriptor;
  descriptor.ShortName = name;
  descriptor.ModuleName = name;
  descriptor.CreateEmulation = create;
  return descriptor;
}

}  // namespace

const EngineProfile& DisplayProfile() { return kDisplay; }
const EngineProfile& PrinterProfile() { return kPrinter; }

const EmModuleDescriptor& DisplayDescriptor() {
  // Built at the first call and kept to the end of the program, so the reference stays valid for
  // every session made from it.
  static const EmModuleDescriptor descriptor = DescriptorOf(u"T3270", [](EmulSession& session) {
    return std::unique_ptr<EmulWrapperBase>(std::make_unique<TestEngine>(session, kDisplay));
  });
  return descriptor;
}

const EmModuleDescriptor& PrinterDescriptor() {
  static const EmModuleDescriptor descriptor = DescriptorOf(u"T3287", [](EmulSession& session) {
    return std::unique_ptr<EmulWrapperBase>(std::make_unique<TestEngine>(session, kPrinter));
  });
  return descriptor;
}

// The reference binds to the session's own module, which works because ownModule is declared
// before module and is therefore constructed first.
EngineSession::EngineSession(const EmModuleDescriptor& descriptor, int32_t rows, int32_t columns)
    : kernel(rows, columns), ownModule(std::in_place, descriptor), module(*ownModule) {
  Open(rows, columns);
}

// ownModule stays empty here. The caller's module must outlive this object, since the destructor
// closes the session in it.
EngineSession::EngineSession(EmulModule& shared, int32_t rows, int32_t columns)
    : kernel(rows, columns), module(shared) {
  Open(rows, columns);
}

void EngineSession::Open(int32_t rows, int32_t columns) {
  // Both a zero result and a session pointer are required, because Engine() dereferences the
  // pointer without a check.
  if (module.OpenSession(kernel.Session(), testing::FakeKernel::Module(), &session) != 0 || !session) {
    throw std::runtime_error("the test emulation did not open");
  }
  Engine().SetScreenSize(rows, columns);
  Select(rows, columns);
  // Opening and selecting may already have sent messages; dropping them leaves a test only those
  // it causes itself.
  kernel.messages.clear();
  kernel.fieldMessages.clear();
}

EngineSession::~EngineSession() {
  // The body runs before the members are destroyed, so the fake kernel and an own module still
  // exist while the session closes.
  if (session) module.CloseSession(session);
}

// Each call asks for partition 0, so a test can change the size in the middle of a session. The
// viewport is set to the full size before the geometry is selected, and a failed allocation throws
// because a reference is returned.
Partition& EngineSession::Select(int32_t rows, int32_t columns, int32_t capacity) {
  TestEngine& engine = Engine();
  Partition* partition = engine.AllocatePartition(0, rows, columns, capacity);
  if (!partition) throw std::runtime_error("no partition");
  partition->viewportRows = rows;
  partition->viewportColumns = columns;
  engine.SelectGeometry(*partition, rows, columns);
  return *partition;
}

void EngineSession::StartField(int32_t address, uint8_t attribute) {
  TestEngine& engine = Engine();
  engine.SetBufferAddress(address);
  // The pairs collect in the engine until the field starts, so those of an earlier field are
  // cleared first.
  engine.ClearAttributePairs();
  engine.AddAttributePair(kAttrField, attribute);
  engine.StartField(kCellFieldAttribute);
}

// Differs from StartField in the extended flag and in taking any number of pairs, in the order
// given; an empty list is allowed.
void EngineSession::StartFieldExtended(int32_t address, std::initializer_list<AttributePair> pairs) {
  TestEngine& engine = Engine();
  engine.SetBufferAddress(address);
  engine.ClearAttributePairs();
  for (const auto& pair : pairs) engine.AddAttributePair(pair.type, pair.value);
  engine.StartField(kCellFieldAttribute | kCellExtendedField);
}

void EngineSession::Write(int32_t address, std::initializer_list<uint16_t> characters) {
  TestEngine& engine = Engine();
  engine.SetBufferAddress(address);
  for (const uint16_t c : characters) {
    // The current character attribute is stored before the character is written, while the buffer
    // address still points at its position; writing moves the address on.
    engine.StoreCurrentCharAttr();
    engine.WriteCharacter(c, false);
  }
}

std::vector<uint16_t> Units(std::string_view hex) {
  std::vector<uint16_t> units;
  // The index advances in the body: by one over a blank, by two over a pair of digits. Blanks may
  // stand between pairs but not inside one, where HexDigit throws.
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    // The checked at() throws when the last digit has no partner. "F5" gives 15 << 4 | 5 = 0xF5.
    units.push_back(static_cast<uint16_t>(HexDigit(hex[i]) << 4 | HexDigit(hex.at(i + 1))));
    i += 2;
  }
  return units;
}

void EngineSession::Feed(std::string_view hex, bool hadHeader) { Engine().ProcessRecord(Units(hex), hadHeader); }

std::string EngineSession::TakeSent() {
  std::string hex;
  // Room for a blank, two digits and the terminating null.
  char byte[4];
  // Read as unsigned char, since a negative char would be widened with its sign and 0x88 would no
  // longer print as two digits.
  for (const unsigned char c : kernel.sent) {
    std::snprintf(byte, sizeof byte, hex.empty() ? "%02X" : " %02X", c);
    hex += byte;
  }
  kernel.sent.clear();
  return hex;
}

std::vector<int32_t> EngineSession::FieldAddresses() const {
  std::vector<int32_t> addresses;
  for (const auto& field : Current().fields) addresses.push_back(field.address);
  return addresses;
}

std::vector<WPARAM> EngineSession::MessagesOf(uint32_t id) const {
  std::vector<WPARAM> arguments;
  for (const auto& [message, argument] : kernel.messages) {
    if (message == id) arguments.push_back(argument);
  }
  return arguments;
}

}  // namespace ql::ibm3270::test
