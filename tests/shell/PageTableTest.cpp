// The shell's page table against the link table: one link row for every web-link area, and no row
// that no area opens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "shell/links/LinkTable.h"
#include "shell/pages/PageTable.h"

namespace shell_test {
namespace {

TEST(PageTable, TheWebLinkAreasAndTheLinkRowsAreTheSame) {
  std::set<std::pair<std::string, std::string>> areas;
  for (const shell::PageDefinition& page : shell::PageDefinitions())
    for (const shell::PageArea& area : page.areas)
      if (area.action == shell::AreaAction::WebLink) areas.emplace(page.name, area.name);
  std::set<std::pair<std::string, std::string>> rows;
  for (const links::LinkRow& row : links::LinkTable()) rows.emplace(row.page, row.area);
  EXPECT_EQ(areas, rows);
}

}  // namespace
}  // namespace shell_test
