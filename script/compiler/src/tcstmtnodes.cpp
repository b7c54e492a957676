/*
 * Describes three kinds of statement node as short text, with the variant behind the kind: a Do
 * loop tested at its end with Until gives DoStmnt:last:Until, and label variants of the other two
 * end in the label.
 */
#include "scriptcompiler/tcstmtnodes.h"

namespace ql::script::compiler {

std::string DoStmnt::Summary() const {
  return std::string("DoStmnt:") + (testFirst_ ? "first:" : "last:") + (whileTest_ ? "While" : "Until");
}

std::string OnErrorNode::Summary() const {
  switch (mode_) {
    case Mode::Off: return "OnErrorNode:off";
    case Mode::Label: return "OnErrorNode:" + label_;
    case Mode::ResumeNext: return "OnErrorNode:next";
  }
  return "OnErrorNode";
}

std::string ResumeNode::Summary() const {
  switch (mode_) {
    case Mode::Plain: return "ResumeNode";
    case Mode::Next: return "ResumeNode:next";
    case Mode::Label: return "ResumeNode:" + label_;
  }
  return "ResumeNode";
}

}  // namespace ql::script::compiler
