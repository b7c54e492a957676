#include "scriptcompiler/tcdialognodes.h"

namespace ql::script::compiler {

std::string DlgInstr::Summary() const {
  switch (instruction_) {
    case Instruction::Caption: return "DlgInstr:Caption";
    case Instruction::OptionGroup: return "DlgInstr:OptionGroup";
    case Instruction::ButtonGroup: return "DlgInstr:ButtonGroup";
  }
  return "DlgInstr";
}

}  // namespace ql::script::compiler
