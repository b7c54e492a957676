// The description reader: the root's attributes and children, the element
// definitions, groups, forms and module lists, the help and the link.
#include "cfgrunner/configrunner.h"

#include <memory>
#include <utility>

#include "cfgrunner/configdocument.h"
#include "cfgrunner/configerror.h"
#include "cfgrunner/texts.h"
#include "cfgrunner/xmlnodes.h"
#include "framework/configxml.h"
#include "text/utf16.h"

namespace ql::cfg {

void TConfigRunner::LoadXmlText(std::u16string_view text) {
  const std::unique_ptr<pugi::xml_document> document = ParseConfigXml(text);
  LoadDocument(*document);
}

void TConfigRunner::LoadDocument(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  if (!XmlNameIs(root, "Config")) throw ECfgError(u"root node must be <Config>");
  ModuleType = AttributeText(root, "ModuleType");
  IniFile = AttributeText(root, "IniFile");
  LangId = AttributeText(root, "LangId");
  LangDir = AttributeText(root, "LangDir");
  LoadLanguageTexts(LangId, LangDir);

  // Texts are translated with the help file known when <DTD> is read, and
  // data items recognised by the types known when <Data> is: each child is
  // read in turn, in document order.
  struct Reader {
    const char* tag;
    void (TConfigRunner::*read)(pugi::xml_node);
  };
  static constexpr Reader kReaders[] = {
      {"DTD", &TConfigRunner::LoadElementDefs}, {"Groups", &TConfigRunner::LoadGroups},
      {"Interface", &TConfigRunner::LoadForms}, {"Data", &TConfigRunner::LoadData},
      {"ModuleList", &TConfigRunner::LoadModuleList}, {"Help", &TConfigRunner::LoadHelp},
      {"Link", &TConfigRunner::LoadLink},
  };
  ForEachElement(root, [&](pugi::xml_node child) {
    for (const Reader& reader : kReaders) {
      if (XmlNameIs(child, reader.tag)) {
        (this->*reader.read)(child);
        return;
      }
    }
  });
  LoadKeyFiles();
}

void TConfigRunner::LoadElementDefs(pugi::xml_node dtd) {
  ForEachElement(dtd, [&](pugi::xml_node node) {
    if (!XmlNameIs(node, "Element")) throw ExpectedTag(u"Element", node);
    TConfigElement& element = Elements.emplace_back();
    element.Name = AttributeText(node, "Name");
    element.Group = AttributeText(node, "group");
    // The translation keys: the element's own, "_1", "_2" ... for its
    // choices, and then "_0" for its description.
    std::u16string key = HelpFile + u"." + element.Group + u"." + element.Name;
    const std::u16string typeName = AttributeText(node, "Type");
    const std::u16string strings = TranslateValueList(key, AttributeText(node, "strings"));
    const std::u16string values = AttributeText(node, "values");
    element.Min = AttributeNumber(node, "Min");
    element.Max = AttributeNumber(node, "Max");
    element.Default = AttributeText(node, "Default");
    element.Value = element.Default;
    element.Description = Translate(key, AttributeText(node, "descr"));
    element.MaxLength = AttributeNumber(node, "max_length");
    element.Hidden = AttributeIsOne(node, "hidden");
    element.ReadOnly = AttributeFlag(node, "rdonly");
    element.Password = AttributeFlag(node, "password");
    element.MacroAssist = AttributeFlag(node, "macro_assist");
    element.AllowEmKeys = AttributeFlag(node, "allow_emkeys");
    element.CEncoded = AttributeFlag(node, "cencoded");
    if (element.Name.empty()) throw ECfgError(u"tag <Element> : Name not specified");
    element.Type = ElementTypeFromName(typeName);
    element.HelpFile = AttributeText(node, "help_file");
    element.HelpId = AttributeText(node, "help_id");
    element.HelpPrefix = HelpFile;

    // A choice stores its position, a string set's its text, unless the
    // values name what each stores.
    const std::vector<std::u16string> choices = SplitValueList(strings);
    for (size_t k = 0; k < choices.size(); ++k) {
      element.Strings.push_back(choices[k]);
      element.Values.push_back(element.Type == kElementStringSet ? choices[k] : ToStringU(k));
    }
    if (element.Type == kElementFilePath) {
      element.Filter = values;
      return;
    }
    const std::vector<std::u16string> stored = SplitValueList(values);
    for (size_t i = 0; i < stored.size(); ++i) {
      if (i < element.Values.size())
        element.Values[i] = stored[i];
      else
        element.Values.push_back(stored[i]);
    }
  });
}

void TConfigRunner::LoadGroups(pugi::xml_node groups) {
  ForEachElement(groups, [&](pugi::xml_node node) {
    if (!XmlNameIs(node, "Group")) throw ExpectedTag(u"Group", node);
    Groups.push_back({AttributeText(node, "Name"), AttributeFlag(node, "expanded"), AttributeFlag(node, "hidden"),
                      AttributeText(node, "help_file"), AttributeText(node, "help_id"), HelpFile});
  });
}

void TConfigRunner::LoadForms(pugi::xml_node forms) {
  StartForm = AttributeText(forms, "StartForm");
  ForEachElement(forms, [&](pugi::xml_node formNode) {
    if (!XmlNameIs(formNode, "Form")) throw ExpectedTag(u"Form", formNode);
    TConfigForm& form = Forms.emplace_back(this);
    form.Name = AttributeText(formNode, "Name");
    form.Title = AttributeText(formNode, "Title");
    form.Left = AttributeNumber(formNode, "Left");
    form.Top = AttributeNumber(formNode, "Top");
    form.Height = AttributeNumber(formNode, "Height");
    form.Width = AttributeNumber(formNode, "Width");
    form.Font = AttributeText(formNode, "Font");
    form.FontSize = AttributeNumber(formNode, "FontSize");
    ForEachElement(formNode, [&](pugi::xml_node node) {
      TConfigControl& control = form.Controls.emplace_back();
      control.Kind = ControlKindFromName(TagText(node));
      if (control.Kind == kControlUnknown) throw ECfgError(u"Unknown item type \"" + TagText(node) + u"\"");
      control.Name = AttributeText(node, "Name");
      control.Caption = AttributeText(node, "Caption");
      control.Id = AttributeText(node, "Id");
      control.Element = AttributeText(node, "Element");
      control.Inverted = AttributeIsOne(node, "Inverted");
      control.Left = AttributeNumber(node, "Left");
      control.Top = AttributeNumber(node, "Top");
      control.Height = AttributeNumber(node, "Height");
      control.Width = AttributeNumber(node, "Width");
      control.Font = AttributeText(node, "Font");
      control.FontSize = AttributeNumber(node, "FontSize");
      control.Action = ControlActionFromName(AttributeText(node, "Action"));
      control.ActionParam = AttributeText(node, "ActionParam");
      control.Value = AttributeText(node, "Value");
    });
  });
}

void TConfigRunner::LoadModuleList(pugi::xml_node list) {
  TModuleList& modules = ModuleLists.emplace_back();
  modules.Current = AttributeText(list, "Current");
  modules.Type = AttributeText(list, "Type");
  Connected = AttributeIsOne(list, "Connected");
  ForEachElement(list, [&](pugi::xml_node node) {
    if (!XmlNameIs(node, "Module")) throw ExpectedTag(u"Module", node);
    modules.Modules.push_back({AttributeText(node, "Name"), AttributeText(node, "Description")});
  });
}

// Several <Help> elements combine: a value that is given replaces.
void TConfigRunner::LoadHelp(pugi::xml_node help) {
  for (const auto& [name, field] : {std::pair{"base_file", &BaseFile}, std::pair{"help_file", &HelpFile},
                                    std::pair{"topic_name", &TopicName}}) {
    std::u16string value = AttributeText(help, name);
    if (!value.empty()) *field = std::move(value);
  }
}

// Only type "HWND" in exactly that case names the window.
void TConfigRunner::LoadLink(pugi::xml_node link) {
  if (AttributeText(link, "type") != u"HWND") return;
  if (const std::u16string value = AttributeText(link, "value"); !value.empty())
    LinkWindow = ParseUInt32(value, nullptr, 16);
  if (const std::u16string message = AttributeText(link, "msgid"); !message.empty())
    LinkMessage = ParseUInt32(message, nullptr, 16);
}

void TConfigRunner::AddMissingElements() {
  for (const TDataValue& data : DataValues) {
    TConfigElement* element = FindElement(data.Name);
    if (!element) {
      Elements.emplace_back().Name = data.Name;
      element = &Elements.back();
    }
    element->Value = data.Value;
  }
}

TConfigElement* TConfigRunner::FindElement(std::u16string_view name) {
  return const_cast<TConfigElement*>(std::as_const(*this).FindElement(name));
}

const TConfigElement* TConfigRunner::FindElement(std::u16string_view name) const {
  for (const TConfigElement& element : Elements)
    if (element.SameName(name)) return &element;
  return nullptr;
}

TConfigForm* TConfigRunner::FindForm(std::u16string_view name) {
  for (TConfigForm& form : Forms)
    if (EqualsAsciiNoCase(form.Name, name)) return &form;
  return nullptr;
}

}  // namespace ql::cfg
