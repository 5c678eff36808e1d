/*
 * Turns a component tree into form text that grows in one string. WriteComponent makes a
 * TFormWriter, which recurses from the root: an object gets its header line, its properties, the
 * components placed inside it and a closing end. Properties come from the class tables, while what
 * an object adds in DefineProperties reaches the same writer through a TWriterFiler carrying the
 * path and level to write at. At the end the number of components written is compared with the
 * number the root owns, so one that the recursion did not reach raises an error instead of being
 * lost.
 */
#include "platform/classes/FormWriter.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/classes/ClassInfo.h"
#include "platform/classes/Component.h"
#include "platform/classes/ErrorContext.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace classes {
namespace {

// Runs Action; an exception from it goes on naming the property Where.
template <typename F>
void Guard(const std::string& Where, F&& Action) {
  WithErrorPrefix("Error writing " + Where + ": ", TStreaming::Writing, std::forward<F>(Action));
}

// An empty result means that no row has the value; callers test for it and either write the number
// or raise an error. If two rows share a value, the earlier one decides the spelling.
std::string_view IdentName(std::span<const TIdentMapEntry> Idents, int64_t Value) {
  for (const TIdentMapEntry& row : Idents)
    if (row.Value == Value) return row.Name;
  return {};
}

// A missing literal becomes a write error, so a number is not cut down to fit the format.
std::string Integer(int64_t Value) {
  const std::optional<std::string> literal = IntegerLiteral(Value);
  if (!literal) throw rtl::EWriteError(std::to_string(Value) + " is outside the 32-bit range");
  return *literal;
}

// The reference points into Value, which must outlive it. A getter that returns another
// alternative than its property's Kind calls for ends up here as an error.
template <typename T>
const T& ValueOf(const TPropValue& Value) {
  const T* v = std::get_if<T>(&Value);
  if (!v) throw rtl::EWriteError("the value is not of the property's kind");
  return *v;
}

// The filer refers to the writer and the writer creates filers, so the filer's methods are defined
// after both classes.
class TFormWriter;

// Carries the place of one object's DefineProperties entries. Prefix goes into the text and Where
// into error messages; both already end in a dot where one is needed, so an entry's name is simply
// appended, as in "Font." + "Data".
class TWriterFiler : public TFiler {
 public:
  TWriterFiler(TFormWriter& Writer, TComponent& Root, std::string Prefix, std::string Where, int Level)
      : TFiler(Root, false),
        writer_(Writer),
        prefix_(std::move(Prefix)),
        where_(std::move(Where)),
        level_(Level) {}

  void DefineBinaryProperty(std::string_view Name, TStreamProc, TStreamProc WriteData, bool HasData) override;
  void DefineProperty(std::string_view Name, TReadValueProc, TWriteValueProc WriteData,
                      bool HasData) override;

 private:
  TFormWriter& writer_;
  std::string prefix_;
  std::string where_;
  int level_;
};

// Good for one Write: the text is moved out and written_ is not reset.
class TFormWriter {
 public:
  explicit TFormWriter(TComponent& Root) : root_(Root) {}

  std::string Write() {
    WriteObject(root_, 0);
    // The root itself is not counted. If A's parent is B and B's parent is A, neither is a child
    // of the root, so the recursion meets neither and the count falls two short.
    if (written_ != root_.ComponentCount())
      throw rtl::EWriteError("Cannot write " + NameForErrors(root_) +
                             ": the parent components of some of its components form a cycle");
    return std::move(out_);
  }

  // Pieces must hold at least one entry. Three pieces give "Name =" and three deeper lines, the
  // first two ending in " +".
  void WriteValue(int Level, const std::string& Name, const std::vector<std::string>& Pieces) {
    if (Pieces.size() == 1) {
      Line(Level, Name + " = " + Pieces[0]);
      return;
    }
    Line(Level, Name + " =");
    for (size_t i = 0; i < Pieces.size(); ++i)
      Line(Level + 1, Pieces[i] + (i + 1 < Pieces.size() ? " +" : ""));
  }

  // No bytes give "{}". With several lines of hex the closing brace is attached to the last one
  // and gets no line of its own.
  void WriteBinary(int Level, const std::string& Name, std::span<const uint8_t> Bytes) {
    const std::vector<std::string> lines = HexLines(Bytes);
    if (lines.size() <= 1) {
      Line(Level, Name + " = {" + (lines.empty() ? std::string() : lines[0]) + "}");
      return;
    }
    Line(Level, Name + " = {");
    for (size_t i = 0; i < lines.size(); ++i) Line(Level + 1, lines[i] + (i + 1 < lines.size() ? "" : "}"));
  }

  // An entry from DefineProperties has no TPropInfo, so the alternative held by the value picks
  // the format, and integers are written without an identifier lookup.
  void WritePlain(int Level, const std::string& Name, const TPropValue& Value) {
    if (const auto* i = std::get_if<int64_t>(&Value))
      WriteValue(Level, Name, {Integer(*i)});
    else if (const auto* b = std::get_if<bool>(&Value))
      WriteValue(Level, Name, {*b ? "True" : "False"});
    else if (const auto* s = std::get_if<std::string>(&Value))
      WriteValue(Level, Name, StringLiterals(*s));
    else
      throw rtl::EWriteError("no value to write");
  }

 private:
  // Level must not be negative, since the cast to size_t would turn it into a huge count.
  void Line(int Level, std::string_view Text) {
    out_.append(static_cast<size_t>(Level) * 2, ' ');
    out_ += Text;
    out_ += '\n';
  }

  void WriteObject(TComponent& Component, int Level) {
    // The root is at level 0, so the deepest level allowed is kMaxFormDepth - 1. This also bounds
    // the recursion.
    if (Level >= kMaxFormDepth)
      throw rtl::EWriteError("Cannot write " + NameForErrors(Component) + ": components nested deeper than " +
                             std::to_string(kMaxFormDepth) + " levels");
    const std::string className(Component.ClassName());
    Line(Level, "object " + (Component.Name().empty() ? className : Component.Name() + ": " + className));
    WriteProperties(Component, Component, "", Level + 1);
    for (TComponent* child : ChildrenOf(Component)) {
      ++written_;
      WriteObject(*child, Level + 1);
    }
    Line(Level, "end");
  }

  // The root's components that are written inside Parent.
  std::vector<TComponent*> ChildrenOf(const TComponent& Parent) const {
    std::vector<TComponent*> children;
    // Walking the root's list keeps siblings in its order. The whole list is scanned again for
    // each object written.
    for (int i = 0; i < root_.ComponentCount(); ++i) {
      TComponent* c = root_.Components(i);
      const TComponent* parent = c->GetParentComponent();
      // A component without a parent, or with one that this root does not own, falls back to the
      // root so that it is still written.
      if (!parent || parent->Owner() != &root_) parent = &root_;
      if (parent == &Parent) children.push_back(c);
    }
    return children;
  }

  // Prefix: the dotted path from Component to Instance ("" or "Font.").
  void WriteProperties(TPersistent& Instance, TComponent& Component, const std::string& Prefix, int Level) {
    for (const TPropInfo* info : Instance.ClassInfo().AllProperties()) {
      const std::string path = Prefix + std::string(info->Name);
      const std::string where = NameForErrors(Component) + "." + path;
      bool stored = true;
      // No Stored rule means stored. The rule is code of the class and may throw, hence the Guard.
      Guard(where, [&] { stored = !info->Stored || info->Stored(Instance); });
      if (!stored) continue;
      if (info->Kind == TPropKind::Persistent) {
        TPersistent* nested = nullptr;
        Guard(where, [&] { nested = info->GetObject ? info->GetObject(Instance) : nullptr; });
        // Nested properties stay at the same level and differ by their dotted path. The recursion
        // runs outside Guard because the inner calls name the full path themselves; a Guard here
        // would add a second prefix.
        if (nested) WriteProperties(*nested, Component, path + ".", Level);
        continue;
      }
      Guard(where, [&] { WriteProperty(Instance, Component, *info, path, Level); });
    }
    TWriterFiler filer(*this, root_, Prefix, NameForErrors(Component) + "." + Prefix, Level);
    Instance.DefineProperties(filer);
  }

  void WriteProperty(TPersistent& Instance, const TComponent& Component, const TPropInfo& Info,
                     const std::string& Path, int Level) {
    switch (Info.Kind) {
      case TPropKind::Component: {
        const TComponent* target = Info.GetComponent ? Info.GetComponent(Instance) : nullptr;
        const std::string name = target ? LinkName(*target) : std::string();
        if (!name.empty()) WriteValue(Level, Path, {name});
        return;
      }
      case TPropKind::Event: {
        // A std::function cannot tell its handler's name, so the component is asked for it by
        // path. An unassigned event is skipped before that lookup.
        if (Info.IsEventAssigned && !Info.IsEventAssigned(Instance)) return;
        const std::string_view handler = Component.EventHandlerName(Path);
        if (!handler.empty()) WriteValue(Level, Path, {std::string(handler)});
        return;
      }
      default:
        break;
    }
    if (!Info.Get) return;
    const TPropValue value = Info.Get(Instance);
    // A monostate default means none was declared, so the value is written whatever it is. The
    // comparison includes the type held: integer 0 does not equal false.
    if (!std::holds_alternative<std::monostate>(Info.Default) && value == Info.Default) return;
    switch (Info.Kind) {
      case TPropKind::Integer: {
        const int64_t i = ValueOf<int64_t>(value);
        const std::string_view ident = IdentName(Info.Idents, i);
        WriteValue(Level, Path, {ident.empty() ? Integer(i) : std::string(ident)});
        return;
      }
      case TPropKind::Boolean:
        WriteValue(Level, Path, {ValueOf<bool>(value) ? "True" : "False"});
        return;
      case TPropKind::String:
        WriteValue(Level, Path, StringLiterals(ValueOf<std::string>(value)));
        return;
      case TPropKind::Enum: {
        const int64_t i = ValueOf<int64_t>(value);
        const std::string_view ident = IdentName(Info.Idents, i);
        // Unlike an integer property, an enum has no fallback to digits.
        if (ident.empty()) throw rtl::EWriteError(std::to_string(i) + " has no identifier");
        WriteValue(Level, Path, {std::string(ident)});
        return;
      }
      case TPropKind::Set:
        WriteValue(Level, Path, {SetText(Info, ValueOf<int64_t>(value))});
        return;
      default:
        return;
    }
  }

  // Bit numbers are looked up as identifier values. With rows 0 = A, 1 = B and 2 = C, mask 5 has
  // bits 0 and 2 set and gives "[A, C]"; mask 0 gives "[]".
  static std::string SetText(const TPropInfo& Info, int64_t Mask) {
    std::string text = "[";
    const auto bits = static_cast<uint64_t>(Mask);
    for (int bit = 0; bit < 64; ++bit) {
      if (!(bits & (uint64_t{1} << bit))) continue;
      const std::string_view ident = IdentName(Info.Idents, bit);
      if (ident.empty()) throw rtl::EWriteError("element " + std::to_string(bit) + " has no identifier");
      text += (text.size() > 1 ? ", " : "") + std::string(ident);
    }
    return text + "]";
  }

  // The name a link is written as; empty for a component that the root cannot name.
  std::string LinkName(const TComponent& Target) const {
    if (&Target == &root_ || Target.Owner() == &root_) return Target.Name();
    return {};
  }

  TComponent& root_;
  std::string out_;
  int written_ = 0;
};

// The data is collected in memory first, so a WriteData that throws leaves no half-written entry
// in the text.
void TWriterFiler::DefineBinaryProperty(std::string_view Name, TStreamProc, TStreamProc WriteData,
                                        bool HasData) {
  if (!HasData || !WriteData) return;
  const std::string where = where_ + std::string(Name);
  rtl::TMemoryStream stream;
  Guard(where, [&] { WriteData(stream); });
  writer_.WriteBinary(level_, prefix_ + std::string(Name), stream.Bytes());
}

void TWriterFiler::DefineProperty(std::string_view Name, TReadValueProc, TWriteValueProc WriteData,
                                  bool HasData) {
  if (!HasData || !WriteData) return;
  const std::string where = where_ + std::string(Name);
  // Formatting runs inside the Guard too, so an integer out of range is reported with the
  // property's name.
  Guard(where, [&] { writer_.WritePlain(level_, prefix_ + std::string(Name), WriteData()); });
}

}  // namespace

std::string WriteComponent(const TComponent& Root) {
  // Writing only reads, but property getters and DefineProperties take objects that are not const.
  return TFormWriter(const_cast<TComponent&>(Root)).Write();
}

// The text is complete before the first byte goes out, so a form that cannot be written leaves the
// stream untouched. WriteBuffer is given a 32-bit count, hence the chunks: 2.5 MiB go out as 1, 1
// and 0.5 MiB.
void WriteComponent(const TComponent& Root, rtl::TStream& Stream) {
  const std::string text = WriteComponent(Root);
  constexpr size_t kChunk = 1 << 20;
  for (size_t done = 0; done < text.size(); done += kChunk)
    Stream.WriteBuffer(text.data() + done, static_cast<int32_t>(std::min(kChunk, text.size() - done)));
}

}  // namespace classes
