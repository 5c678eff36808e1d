/*
 * Turns call records and list entries into the JSON objects that the web routes send. CallJson
 * needs the list entries beside the call to tell whether its number is listed, and ListsJson sorts
 * the same entries into two arrays by kind.
 */
#include "web/CallJson.h"

#include <algorithm>

namespace web {

nlohmann::json CallJson(const calls::TCallRecord& Call, const std::vector<calls::TListEntry>& Lists) {
  // Compares plain text, so a pattern that merely covers the number is not found.
  const auto entry = std::ranges::find(Lists, Call.Number, &calls::TListEntry::Pattern);
  const bool hasMessage = !Call.MessageFile.empty();
  // Without a message file the message fields stay present, as false and an empty URL; call 12
  // with one gets "/api/calls/12/message".
  return {
      {"id", Call.Id},
      {"time", Call.Started},
      {"line", Call.Line},
      {"number", Call.Number},
      {"name", Call.Name},
      {"class", calls::ClassName(Call.Class)},
      {"matched", Call.Matched},
      {"action", calls::ActionName(Call.Action)},
      {"rings", Call.Rings},
      {"answered", Call.Answered},
      {"digits", Call.Digits},
      {"durationMs", Call.DurationMs},
      {"complete", Call.Complete},
      {"message", hasMessage},
      {"messageMs", Call.MessageMs},
      {"messageUrl", hasMessage ? "/api/calls/" + std::to_string(Call.Id) + "/message" : ""},
      {"listed", entry == Lists.end() || Call.Number.empty() ? "" : calls::ListName(entry->Kind)},
  };
}

nlohmann::json ListsJson(const std::vector<calls::TListEntry>& Lists) {
  // Created as arrays so that a list without entries is sent as [] and not as null.
  nlohmann::json blocked = nlohmann::json::array();
  nlohmann::json allowed = nlohmann::json::array();
  for (const calls::TListEntry& entry : Lists) {
    const nlohmann::json item = {{"pattern", entry.Pattern}, {"note", entry.Note}, {"added", entry.Added}};
    (entry.Kind == calls::TListKind::Block ? blocked : allowed).push_back(item);
  }
  return {{"blocked", blocked}, {"allowed", allowed}};
}

}  // namespace web
