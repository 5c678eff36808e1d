#pragma once
// What a failed request gets: the status and a reason a person can act on, never a stack or a path.
#include <string>
#include <string_view>

namespace web {

// "Not Found" for 404; the statuses this server answers with.
std::string_view StatusText(int Status);

// A small page of its own (the page's style sheet, no script) naming the status and the reason.
std::string ErrorPageHtml(int Status, std::string_view Reason);

}  // namespace web
