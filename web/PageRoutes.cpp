// The page's own files, from the copies built into the program.
#include "web/PageFiles.h"
#include "web/ServerContext.h"

namespace web {
namespace {

// Path is the name of an embedded file, not always the address asked for: "/lists" is served from
// "/lists.html".
void SendPageFile(const httplib::Request& Request, httplib::Response& Response, std::string_view Path) {
  const std::optional<TPageFile> file = FindPageFile(Path);
  if (!file) {
    SendFailure(Request, Response, 404, "There is no page at this address");
    return;
  }
  // The browser may keep its copy but must ask again before using it.
  Response.set_header("Cache-Control", "no-cache");
  Response.set_content(file->Bytes.data(), file->Bytes.size(), std::string(file->ContentType));
}

}  // namespace

void AddPageRoutes(httplib::Server& Server, TServerContext& Context) {
  Server.Get("/", [](const httplib::Request& Request, httplib::Response& Response) {
    SendPageFile(Request, Response, "/index.html");
  });
  Server.Get("/lists", [](const httplib::Request& Request, httplib::Response& Response) {
    SendPageFile(Request, Response, "/lists.html");
  });
  Server.Get("/login", [&Context](const httplib::Request& Request, httplib::Response& Response) {
    // Without a password there is nothing to log in to, so the visitor is sent to the front page;
    // 303 makes the browser fetch it with GET.
    if (!Context.LoginRequired()) {
      Response.set_redirect("/", 303);
      return;
    }
    SendPageFile(Request, Response, "/login.html");
  });
  // The pattern must match the whole path: "/app.css" does, "/a/b.css" and "/App.js" do not. A
  // match may still name no embedded file and then gets the 404.
  Server.Get(R"(/[a-z]+\.(css|js))", [](const httplib::Request& Request, httplib::Response& Response) {
    SendPageFile(Request, Response, Request.path);
  });
}

}  // namespace web
