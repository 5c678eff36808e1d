#pragma once
// The attendant's web page (web/) behind the service's hook: UseWebPage() registers the starter that
// serves it with the [web] settings.
namespace attendant {

void UseWebPage();

}  // namespace attendant
