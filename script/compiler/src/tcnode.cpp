/*
 * Links syntax nodes into doubly linked sibling chains, frees them and prints them as text. A node
 * owns its children and a NodeChain owns the chain whose head it holds, until Release hands it
 * over. Chains grow through AppendChain, which keeps the tail at the head node, and DumpChain
 * walks the finished tree.
 */
#include "scriptcompiler/tcnode.h"

#include <array>

namespace ql::script::compiler {
namespace {

// The order must follow the values of NodeKind, because NodeKindName uses the kind as the index. A
// list that is too short still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, 49> kKindNames = {
    "BlockNode",    "VarDefn",        "FuncCall",     "SubprogCall",  "ExprNode",       "BoolExpr",
    "VarRef",       "DimNode",        "LabelNode",    "AssignNode",   "FuncAssignNode", "ErrorAssignNode",
    "GotoNode",     "WhileNode",      "IfNode",       "ForNode",      "DialogDefn",     "DlgCtrl",
    "DlgInstr",     "DialogStmnt",    "ExitProcNode", "ProcParam",    "UserSubCall",    "UserFuncCall",
    "ParamValue",   "OnEventNode",    "OnErrorNode",  "ResumeNode",   "ErrorNode",      "OpenStmnt",
    "CloseStmnt",   "InputFunc",      "InputStmnt",   "PrintItem",    "PrintStmnt",     "WriteStmnt",
    "NameStmnt",    "LineInputStmnt", "BoundFunc",    "OnGotoLabel",  "OnGotoStmnt",    "OnGosubStmnt",
    "DoStmnt",      "ExitDoNode",     "CaseExpr",     "CaseBlock",    "CaseStmnt",      "GetSessList",
    "DlgFont",
};

// Parts are printed before children, so a node with one of each reads "Name(part child)", and a
// node with neither has no parentheses.
void DumpNode(const ParseNode& node, std::string& out) {
  out += node.Summary();
  std::vector<const ParseNode*> inner = node.Parts();
  for (const ParseNode* child = node.FirstChild(); child != nullptr; child = child->Next()) inner.push_back(child);
  if (inner.empty()) return;
  out += '(';
  for (size_t i = 0; i < inner.size(); ++i) {
    if (i != 0) out += ' ';
    DumpNode(*inner[i], out);
  }
  out += ')';
}

}  // namespace

std::string_view NodeKindName(NodeKind kind) {
  const auto index = static_cast<size_t>(kind);
  return index < kKindNames.size() ? kKindNames[index] : std::string_view("?");
}

// Siblings are not freed here; that is left to whoever holds the head of the chain.
ParseNode::~ParseNode() { DeleteChain(firstChild_); }

std::string ParseNode::Summary() const { return std::string(NodeKindName(Kind())); }

void ParseNode::SetChildren(ParseNode* chain) {
  firstChild_ = chain;
  lastChild_ = chain;
  while (lastChild_ != nullptr && lastChild_->next_ != nullptr) lastChild_ = lastChild_->next_;
}

int32_t ParseNode::ChildCount() const {
  int32_t count = 0;
  for (const ParseNode* child = firstChild_; child != nullptr; child = child->next_) ++count;
  return count;
}

ParseNode* ParseNode::ChainTail() {
  // The tail kept by the last append, or the node itself; a node inserted
  // behind the tail since is walked over.
  ParseNode* last = chainTail_ != nullptr ? chainTail_ : this;
  while (last->next_ != nullptr) last = last->next_;
  return last;
}

// Here a must not be null, and b must be the head of its own chain because its back link is
// overwritten.
ParseNode* AppendChain(ParseNode* a, ParseNode* b) {
  if (b == nullptr) return a;
  ParseNode* last = a->ChainTail();
  last->next_ = b;
  b->previous_ = last;
  // The parser appends to the chain it built so far, statement after
  // statement: with the tail at its head every append takes the same time.
  a->chainTail_ = b->ChainTail();
  b->chainTail_ = nullptr;
  return a;
}

ParseNode* JoinChains(ParseNode* a, ParseNode* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return AppendChain(a, b);
}

// The new node must stand alone, as its own next link is overwritten. No kept tail is updated;
// ChainTail walks on from the old one.
void InsertAfter(ParseNode* node, ParseNode* n) {
  n->next_ = node->next_;
  n->previous_ = node;
  if (node->next_ != nullptr) node->next_->previous_ = n;
  node->next_ = n;
}

void DeleteChain(ParseNode* first) {
  while (first != nullptr) {
    // The link is read before the node that holds it is freed. Siblings go in a loop, so a long
    // chain does not deepen the recursion.
    ParseNode* next = first->next_;
    delete first;
    first = next;
  }
}

NodeChain& NodeChain::operator=(NodeChain&& other) noexcept {
  // Without this test a self-move would free the chain and then keep a pointer to it.
  if (this != &other) {
    DeleteChain(first_);
    first_ = other.Release();
  }
  return *this;
}

ParseNode* NodeChain::Release() {
  ParseNode* first = first_;
  first_ = nullptr;
  return first;
}

std::vector<const ParseNode*> PresentParts(std::initializer_list<const ParseNode*> parts) {
  std::vector<const ParseNode*> present;
  for (const ParseNode* part : parts) {
    if (part != nullptr) present.push_back(part);
  }
  return present;
}

std::string DumpChain(const ParseNode* first) {
  std::string out;
  for (const ParseNode* node = first; node != nullptr; node = node->Next()) {
    if (!out.empty()) out += ' ';
    DumpNode(*node, out);
  }
  return out;
}

}  // namespace ql::script::compiler
