// The base of the parse-tree nodes: every node holds the chain of its own
// sub-nodes, the links of the chain it belongs to, and the line and source
// file it was parsed from. A node owns its children chain and the sub-nodes
// it holds in fields; deleting a chain deletes each of its nodes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ql::script::compiler {

// The kind number of every node class.
enum class NodeKind : int32_t {
  BlockNode = 0,
  VarDefn = 1,
  FuncCall = 2,
  SubprogCall = 3,
  ExprNode = 4,
  BoolExpr = 5,
  VarRef = 6,
  DimNode = 7,
  LabelNode = 8,
  AssignNode = 9,
  FuncAssignNode = 10,
  ErrorAssignNode = 11,
  GotoNode = 12,
  WhileNode = 13,
  IfNode = 14,
  ForNode = 15,
  DialogDefn = 16,
  DlgCtrl = 17,
  DlgInstr = 18,
  DialogStmnt = 19,
  ExitProcNode = 20,
  ProcParam = 21,
  UserSubCall = 22,
  UserFuncCall = 23,
  ParamValue = 24,
  OnEventNode = 25,
  OnErrorNode = 26,
  ResumeNode = 27,
  ErrorNode = 28,
  OpenStmnt = 29,
  CloseStmnt = 30,
  InputFunc = 31,
  InputStmnt = 32,
  PrintItem = 33,
  PrintStmnt = 34,
  WriteStmnt = 35,
  NameStmnt = 36,
  LineInputStmnt = 37,
  BoundFunc = 38,
  OnGotoLabel = 39,
  OnGotoStmnt = 40,
  OnGosubStmnt = 41,
  DoStmnt = 42,
  ExitDoNode = 43,
  CaseExpr = 44,
  CaseBlock = 45,
  CaseStmnt = 46,
  GetSessList = 47,
  DlgFont = 48,
};

// The class name of a kind, for listings.
std::string_view NodeKindName(NodeKind kind);

class ParseNode {
 public:
  ParseNode() = default;
  ParseNode(const ParseNode&) = delete;
  ParseNode& operator=(const ParseNode&) = delete;
  // Deletes the children chain.
  virtual ~ParseNode();

  virtual NodeKind Kind() const = 0;
  // The sub-nodes held in fields, in the order of the construct; null
  // entries are left out.
  virtual std::vector<const ParseNode*> Parts() const { return {}; }
  // The kind's name with what tells this node from others of its kind.
  virtual std::string Summary() const;

  void SetLocation(int32_t line, int32_t fileIndex) {
    line_ = line;
    fileIndex_ = fileIndex;
  }
  int32_t Line() const { return line_; }
  int32_t FileIndex() const { return fileIndex_; }

  // The node takes the chain over as its children.
  void SetChildren(ParseNode* chain);
  ParseNode* FirstChild() const { return firstChild_; }
  ParseNode* LastChild() const { return lastChild_; }
  int32_t ChildCount() const;
  // Forgets the children without deleting them (their owner is elsewhere).
  void ReleaseChildren() { firstChild_ = lastChild_ = nullptr; }

  ParseNode* Next() const { return next_; }
  ParseNode* Previous() const { return previous_; }

  // The last node of the chain this node heads.
  ParseNode* ChainTail();

  friend ParseNode* AppendChain(ParseNode* a, ParseNode* b);
  friend void InsertAfter(ParseNode* node, ParseNode* n);
  friend void DeleteChain(ParseNode* first);

 private:
  ParseNode* firstChild_ = nullptr;
  ParseNode* lastChild_ = nullptr;
  ParseNode* next_ = nullptr;
  ParseNode* previous_ = nullptr;
  // At the head of a chain AppendChain built: its last node when it was
  // built (nodes are never taken out of a chain, so it stays in it).
  ParseNode* chainTail_ = nullptr;
  int32_t line_ = 0;
  int32_t fileIndex_ = 0;
};

// Links chain b behind the last node of chain a and answers a; a null b
// leaves a as it is.
ParseNode* AppendChain(ParseNode* a, ParseNode* b);
// b when a is null, a when b is null, else a with b behind it.
ParseNode* JoinChains(ParseNode* a, ParseNode* b);
// Links n directly behind node.
void InsertAfter(ParseNode* node, ParseNode* n);
// Deletes every node of the chain, each after reading its next link.
void DeleteChain(ParseNode* first);

// Owns a chain: the top-level statements, a procedure's parameters or body.
class NodeChain {
 public:
  NodeChain() = default;
  explicit NodeChain(ParseNode* first) : first_(first) {}
  NodeChain(NodeChain&& other) noexcept : first_(other.Release()) {}
  NodeChain& operator=(NodeChain&& other) noexcept;
  ~NodeChain() { DeleteChain(first_); }

  ParseNode* First() const { return first_; }
  ParseNode* Release();

 private:
  ParseNode* first_ = nullptr;
};

// A sub-node held in a field of its parent.
using OwnedNode = std::unique_ptr<ParseNode>;
// The nodes that are there, in order.
std::vector<const ParseNode*> PresentParts(std::initializer_list<const ParseNode*> parts);

// A chain written as text: each node's summary, then its parts and its
// children in parentheses; nodes of a chain separated by spaces.
std::string DumpChain(const ParseNode* first);

}  // namespace ql::script::compiler
