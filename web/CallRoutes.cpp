// /api/calls: pages of calls, one call, its message, and what can be done from a call's row.
#include <charconv>

#include "web/CallJson.h"
#include "web/MessageAudio.h"
#include "web/ServerContext.h"

namespace web {
namespace {

constexpr int32_t kPerPage = 50;
constexpr int32_t kMostPerPage = 1000;

// A whole non-negative decimal number, or nothing.
std::optional<int64_t> Number(const std::string& text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
    return std::nullopt;
  return value;
}

// The call the path names (its first group), or a 404 sent.
std::optional<calls::TCallRecord> NamedCall(TServerContext& context, const httplib::Request& request,
                                            httplib::Response& response) {
  const std::optional<int64_t> id = Number(request.matches[1]);
  std::optional<calls::TCallRecord> call;
  if (id) call = context.Store.Call(*id);
  if (!call) SendFailure(request, response, 404, "There is no such call");
  return call;
}

void ListCaller(TServerContext& context, const httplib::Request& request, httplib::Response& response,
                calls::TListKind kind) {
  const std::optional<calls::TCallRecord> call = NamedCall(context, request, response);
  if (!call) return;
  std::string why;
  if (call->Number.empty() || call->Class == calls::TCallClass::Private) {
    SendFailure(request, response, 400, "This call has no number to put on a list");
    return;
  }
  if (!calls::ValidPattern(call->Number, why)) {
    SendFailure(request, response, 400, "This call's number cannot be a list entry: " + why);
    return;
  }
  context.Store.AddListEntry(kind, call->Number, "call of " + call->Started);
  SendJson(response, {{"pattern", call->Number}, {"list", calls::ListName(kind)}});
}

}  // namespace

void AddCallRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/api/calls", [&Context](const httplib::Request& request, httplib::Response& response) {
    calls::TCallQuery query;
    query.Search = request.get_param_value("search");
    query.Limit = kPerPage;
    if (request.has_param("before")) {
      const std::optional<int64_t> before = Number(request.get_param_value("before"));
      if (!before) return SendFailure(request, response, 400, "before is the id of a call");
      query.BeforeId = *before;
    }
    if (request.has_param("limit")) {
      const std::optional<int64_t> limit = Number(request.get_param_value("limit"));
      if (!limit || *limit < 1 || *limit > kMostPerPage)
        return SendFailure(request, response, 400, "limit is a number from 1 to 1000");
      query.Limit = static_cast<int32_t>(*limit);
    }
    const TCallPage page = Context.Store.Page(query);
    const std::vector<calls::TListEntry> lists = Context.Store.ListEntries();
    nlohmann::json calls = nlohmann::json::array();
    for (const calls::TCallRecord& call : page.Calls) calls.push_back(CallJson(call, lists));
    SendJson(response, {{"calls", calls}, {"more", page.More}, {"change", Context.Store.ChangeCount()}});
  });

  Server.Get(R"(/api/calls/(\d+))", [&Context](const httplib::Request& request, httplib::Response& response) {
    if (const std::optional<calls::TCallRecord> call = NamedCall(Context, request, response))
      SendJson(response, CallJson(*call, Context.Store.ListEntries()));
  });

  Server.Get(R"(/api/calls/(\d+)/message)",
             [&Context](const httplib::Request& request, httplib::Response& response) {
               const std::optional<calls::TCallRecord> call = NamedCall(Context, request, response);
               std::string why;
               if (call && !SendMessageAudio(*call, response, why)) SendFailure(request, response, 404, why);
             });

  Server.Post(R"(/api/calls/(\d+)/block)",
              [&Context](const httplib::Request& request, httplib::Response& response) {
                ListCaller(Context, request, response, calls::TListKind::Block);
              });
  Server.Post(R"(/api/calls/(\d+)/allow)",
              [&Context](const httplib::Request& request, httplib::Response& response) {
                ListCaller(Context, request, response, calls::TListKind::Allow);
              });
  Server.Post(R"(/api/calls/(\d+)/delete)",
              [&Context](const httplib::Request& request, httplib::Response& response) {
                const std::optional<int64_t> id = Number(request.matches[1]);
                if (!id || !Context.Store.DeleteCall(*id))
                  return SendFailure(request, response, 404, "There is no such call");
                SendJson(response, {{"deleted", *id}});
              });
}

}  // namespace web
