// /api/calls: pages of calls, one call, its message, and what can be done from a call's row.
#include <charconv>

#include "web/CallJson.h"
#include "web/MessageAudio.h"
#include "web/ServerContext.h"

namespace web {
namespace {

// The page size when the request gives no limit.
constexpr int32_t kPerPage = 50;
// Also keeps the limit well inside int32_t for the cast below. The refusal message spells the
// number out, so change both together.
constexpr int32_t kMostPerPage = 1000;

// A whole non-negative decimal number, or nothing.
std::optional<int64_t> Number(const std::string& Text) {
  int64_t value = 0;
  // from_chars stops at the first character that does not fit, so the end has to be compared too:
  // "12x" stops at the x and is refused. "-5" parses but fails the sign test, and a number too
  // large for int64_t comes back as an error.
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || value < 0)
    return std::nullopt;
  return value;
}

// The call the path names (its first group), or a 404 sent.
std::optional<calls::TCallRecord> NamedCall(TServerContext& Context, const httplib::Request& Request,
                                            httplib::Response& Response) {
  // The routes match digits only, so this fails just for a number beyond int64_t, which is
  // answered like an unknown id.
  const std::optional<int64_t> id = Number(Request.matches[1]);
  std::optional<calls::TCallRecord> call;
  if (id) call = Context.Store.Call(*id);
  if (!call) SendFailure(Request, Response, 404, "There is no such call");
  return call;
}

// The common part of the block and allow routes: finds the call, checks that its number can be an
// entry, and stores it with a note that tells which call it came from.
void ListCaller(TServerContext& Context, const httplib::Request& Request, httplib::Response& Response,
                calls::TListKind Kind) {
  const std::optional<calls::TCallRecord> call = NamedCall(Context, Request, Response);
  // NamedCall has already sent the 404, so nothing more may be written to the response.
  if (!call) return;
  std::string why;
  // A private call is refused even when its record holds some text as the number.
  if (call->Number.empty() || call->Class == calls::TCallClass::Private) {
    SendFailure(Request, Response, 400, "This call has no number to put on a list");
    return;
  }
  // The number was recorded from a call and need not meet the rules for patterns; why receives the
  // reason for the answer.
  if (!calls::ValidPattern(call->Number, why)) {
    SendFailure(Request, Response, 400, "This call's number cannot be a list entry: " + why);
    return;
  }
  Context.Store.AddListEntry(Kind, call->Number, "call of " + call->Started);
  SendJson(Response, {{"pattern", call->Number}, {"list", calls::ListName(Kind)}});
}

}  // namespace

// The handlers keep a reference to Context, so it has to outlive the server.
void AddCallRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/calls", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    calls::TCallQuery query;
    // A missing parameter reads as an empty string, so no has_param test is needed here.
    query.Search = Request.get_param_value("search");
    query.Limit = kPerPage;
    // The id of the last call on one page, given as before, asks for the page that follows.
    // TCallStore::Page uses the same step to find out whether there is one.
    if (Request.has_param("before")) {
      const std::optional<int64_t> before = Number(Request.get_param_value("before"));
      if (!before) return SendFailure(Request, Response, 400, "before is the id of a call");
      query.BeforeId = *before;
    }
    if (Request.has_param("limit")) {
      const std::optional<int64_t> limit = Number(Request.get_param_value("limit"));
      // Tested as int64_t before the cast, so a huge value is refused and cannot wrap into the
      // allowed range.
      if (!limit || *limit < 1 || *limit > kMostPerPage)
        return SendFailure(Request, Response, 400, "limit is a number from 1 to 1000");
      query.Limit = static_cast<int32_t>(*limit);
    }
    const TCallPage page = Context.Store.Page(query);
    // Read once for the whole page; CallJson searches it again for each call.
    const std::vector<calls::TListEntry> lists = Context.Store.ListEntries();
    nlohmann::json calls = nlohmann::json::array();
    for (const calls::TCallRecord& call : page.Calls) calls.push_back(CallJson(call, lists));
    SendJson(Response, {{"calls", calls}, {"more", page.More}, {"change", Context.Store.ChangeCount()}});
  });

  // The expression has to match the whole path, so /api/calls/7/message does not end up here.
  Server.Get(R"(/api/calls/(\d+))", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    if (const std::optional<calls::TCallRecord> call = NamedCall(Context, Request, Response))
      SendJson(Response, CallJson(*call, Context.Store.ListEntries()));
  });

  Server.Get(R"(/api/calls/(\d+)/message)",
             [&Context](const httplib::Request& Request, httplib::Response& Response) {
               const std::optional<calls::TCallRecord> call = NamedCall(Context, Request, Response);
               std::string why;
               // When there is no call the 404 is already sent, and the && keeps a second failure
               // from replacing it.
               if (call && !SendMessageAudio(*call, Response, why)) SendFailure(Request, Response, 404, why);
             });

  // The routes that change something are POST because AddGuard asks for the page's token only on
  // POST; behind a GET they would run without that check.
  Server.Post(R"(/api/calls/(\d+)/block)",
              [&Context](const httplib::Request& Request, httplib::Response& Response) {
                ListCaller(Context, Request, Response, calls::TListKind::Block);
              });
  Server.Post(R"(/api/calls/(\d+)/allow)",
              [&Context](const httplib::Request& Request, httplib::Response& Response) {
                ListCaller(Context, Request, Response, calls::TListKind::Allow);
              });
  Server.Post(R"(/api/calls/(\d+)/delete)",
              [&Context](const httplib::Request& Request, httplib::Response& Response) {
                const std::optional<int64_t> id = Number(Request.matches[1]);
                // Deletes without looking the call up first. The result of DeleteCall decides the
                // answer, so of two requests for the same call the later one gets the 404.
                if (!id || !Context.Store.DeleteCall(*id))
                  return SendFailure(Request, Response, 404, "There is no such call");
                SendJson(Response, {{"deleted", *id}});
              });
}

}  // namespace web
