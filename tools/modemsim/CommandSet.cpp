/*
 * Stores and looks up command handlers by name; adding a name again replaces its earlier entry.
 */
#include "tools/modemsim/CommandSet.h"

namespace modemsim {

void CommandSet::Add(std::string name, ParamKind kind, Handler run) {
  entries_[std::move(name)] = Entry{kind, std::move(run)};
}

ParamKind CommandSet::KindOf(std::string_view name) const {
  const auto found = entries_.find(name);
  // Rest keeps an unknown command's whole parameter together, up to the next ';'.
  return found == entries_.end() ? ParamKind::Rest : found->second.kind;
}

Outcome CommandSet::Execute(const AtCommand& command, ModemState& state) const {
  const auto found = entries_.find(command.name);
  return found == entries_.end() ? Outcome::Error() : found->second.run(command, state);
}

}  // namespace modemsim
