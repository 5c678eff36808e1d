#pragma once
// The commands a dialect knows: for each name, how its parameter is spelt and what it does.
#include "tools/modemsim/AtCommand.h"
#include "tools/modemsim/ModemState.h"
#include "tools/modemsim/Outcome.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace modemsim {

class CommandSet {
 public:
  using Handler = std::function<Outcome(const AtCommand&, ModemState&)>;

  void Add(std::string name, ParamKind kind, Handler run);
  void Add(std::string name, Handler run) { Add(std::move(name), ParamKind::Decimal, std::move(run)); }

  ParamKind KindOf(std::string_view name) const;
  // An unknown command answers ERROR, as on a real modem.
  Outcome Execute(const AtCommand& command, ModemState& state) const;

 private:
  struct Entry {
    ParamKind kind = ParamKind::Decimal;
    Handler run;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace modemsim
