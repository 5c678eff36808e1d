/*
 * Keeps the one web page starter in a function-local static, so it is constructed before its first
 * use.
 */
#include "tools/attendant/WebHook.h"

namespace attendant {
namespace {

TWebPageStarter& RegisteredStarter() {
  static TWebPageStarter starter;
  return starter;
}

}  // namespace

void SetWebPageStarter(TWebPageStarter Starter) { RegisteredStarter() = std::move(Starter); }

const TWebPageStarter& WebPageStarter() { return RegisteredStarter(); }

}  // namespace attendant
