// The page's own files, from the copies built into the program.
#include "web/PageFiles.h"
#include "web/ServerContext.h"

namespace web {
namespace {

void SendPageFile(const httplib::Request& request, httplib::Response& response, std::string_view path) {
  const std::optional<TPageFile> file = FindPageFile(path);
  if (!file) {
    SendFailure(request, response, 404, "There is no page at this address");
    return;
  }
  response.set_header("Cache-Control", "no-cache");
  response.set_content(file->Bytes.data(), file->Bytes.size(), std::string(file->ContentType));
}

}  // namespace

void AddPageRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/", [](const httplib::Request& request, httplib::Response& response) {
    SendPageFile(request, response, "/index.html");
  });
  Server.Get("/lists", [](const httplib::Request& request, httplib::Response& response) {
    SendPageFile(request, response, "/lists.html");
  });
  Server.Get("/login", [&Context](const httplib::Request& request, httplib::Response& response) {
    if (!Context.LoginRequired()) {
      response.set_redirect("/", 303);
      return;
    }
    SendPageFile(request, response, "/login.html");
  });
  Server.Get(R"(/[a-z]+\.(css|js))", [](const httplib::Request& request, httplib::Response& response) {
    SendPageFile(request, response, request.path);
  });
}

}  // namespace web
