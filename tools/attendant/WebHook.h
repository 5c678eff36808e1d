#pragma once
// Where the attendant hands its web page what it needs: the [web] settings, the call log's path and
// the lines' status. The web page fills in StartWebPage (web/); without it the attendant serves no page.
//
// Threads: StartWebPage and the page's destructor run on the attendant's main thread; Statuses may be
// called from any thread (the page's server threads).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/attendant/Config.h"
#include "tools/attendant/LineStatus.h"

namespace attendant {

struct TWebContext {
  TWebConfig Settings;      // never off here
  std::string CallLogPath;  // the database of calls and lists (calls::TCallLog)
  std::function<std::vector<TLineStatus>()> Statuses;
};

// A running web page: it serves until it is destroyed.
class TWebPage {
 public:
  virtual ~TWebPage() = default;
};

// Starts the page; nothing, with the reason in Why, when it cannot (the attendant logs it and goes on
// without a page). A build without the web page returns nothing and leaves Why empty.
using TWebPageStarter =
    std::function<std::unique_ptr<TWebPage>(const TWebContext& Context, std::string& Why)>;

// The starter the web page registers (before the attendant starts); empty: none.
void SetWebPageStarter(TWebPageStarter Starter);
const TWebPageStarter& WebPageStarter();

}  // namespace attendant
