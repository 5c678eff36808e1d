/*
 * Answers questions about a class by walking its Parent links from the class itself up to the
 * root. The pointers it returns lead into the classes' own tables and stay valid only as long as
 * those do.
 */
#include "platform/classes/ClassInfo.h"

#include "platform/rtl/Text.h"

namespace classes {

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  // Classes are compared by address, so each class needs exactly one TClassInfo object; a class
  // counts as inheriting from itself.
  for (const TClassInfo* c = this; c; c = c->Parent)
    if (c == &Other) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view PropName) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TPropInfo& p : c->Properties)
      if (rtl::SameText(p.Name, PropName)) return &p;
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view MethodName) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TMethodInfo& m : c->Methods)
      if (rtl::SameText(m.Name, MethodName)) return &m;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view FieldName) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TFieldInfo& f : c->Fields)
      if (rtl::SameText(f.Name, FieldName)) return &f;
  return nullptr;
}

std::vector<const TPropInfo*> TClassInfo::AllProperties() const {
  std::vector<const TClassInfo*> chain;
  for (const TClassInfo* c = this; c; c = c->Parent) chain.insert(chain.begin(), c);
  std::vector<const TPropInfo*> all;
  for (const TClassInfo* c : chain)
    for (const TPropInfo& p : c->Properties) {
      bool replaced = false;
      for (const TPropInfo*& known : all)
        if (rtl::SameText(known->Name, p.Name)) {
          // The replacement keeps the ancestor's position: a parent with A, B and a child
          // declaring A, C give the child's A, then B, then C.
          known = &p;
          replaced = true;
        }
      if (!replaced) all.push_back(&p);
    }
  return all;
}

}  // namespace classes
