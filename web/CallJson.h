#pragma once
// Calls and list entries as the JSON interface gives them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calls/CallLog.h"

namespace web {

// Lists names the list whose entry is exactly the call's number ("listed": "block", "allow" or "").
nlohmann::json CallJson(const calls::TCallRecord& Call, const std::vector<calls::TListEntry>& Lists);
nlohmann::json ListsJson(const std::vector<calls::TListEntry>& Lists);

}  // namespace web
