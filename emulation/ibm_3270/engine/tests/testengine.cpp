#include "testengine.h"

#include <stdexcept>

namespace ql::ibm3270::test {

namespace {

TestEngine& Of(Engine& engine) { return static_cast<TestEngine&>(engine); }

constexpr EngineHooks kHooks{
    [](Engine& engine, Partition& partition) { Of(engine).shown.push_back(&partition); },
    [](Engine& engine) { ++Of(engine).operatorLineChanges; },
    nullptr,
    [](Engine& engine, std::string_view text) { Of(engine).trace.emplace_back(text); },
};

EngineHooks DisplayHooks() {
  EngineHooks hooks = kHooks;
  hooks.fieldMirror = &kKernelFieldMirror;
  return hooks;
}

const EngineProfile kDisplay{DeviceClass::kDisplay, true, true, DisplayHooks()};
const EngineProfile kPrinter{DeviceClass::kPrinter, false, false, kHooks};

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

EngineSession::EngineSession(const EmModuleDescriptor& descriptor, int32_t rows, int32_t columns)
    : kernel(rows, columns), module(descriptor) {
  if (module.OpenSession(kernel.Session(), testing::FakeKernel::Module(), &session) != 0 || !session) {
    throw std::runtime_error("the test emulation did not open");
  }
  Engine().SetScreenSize(rows, columns);
  Select(rows, columns);
  kernel.messages.clear();
  kernel.fieldMessages.clear();
}

EngineSession::~EngineSession() {
  if (session) module.CloseSession(session);
}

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
  engine.ClearAttributePairs();
  engine.AddAttributePair(kAttrField, attribute);
  engine.StartField(kCellFieldAttribute);
}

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
    engine.StoreCurrentCharAttr();
    engine.WriteCharacter(c, false);
  }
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
