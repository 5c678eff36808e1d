/*
 * Walks the shell's page table in order and, for each page, parses its form and appends one
 * PageSpec, then one PictureSpec for each of the page's areas. An area's name is the key that
 * finds both its object in the form and its row in the artwork table. A disagreement between the
 * sources throws, so a caller gets a complete catalogue or none. Pictures refer back to their page
 * by folder name, which PageOf resolves.
 */
#include "tools/artwork/Catalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/classes/FormParser.h"
#include "platform/rtl/Text.h"
#include "shell/pages/PageTable.h"

namespace artwork {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One form definition, and the error context that names it.
class Form {
 public:
  explicit Form(const std::filesystem::path& file)
      : name_(file.string()), root_(classes::ParseForm(ReadText(file))) {}

  // Returns the exception instead of throwing it, so that each caller writes the throw itself and
  // the compiler sees that the path ends there.
  std::runtime_error Error(std::string_view what) const {
    return std::runtime_error(name_ + ": " + std::string(what));
  }

  const classes::TFormObject& Root() const { return root_; }

  // Looks only at the root's direct children and gives the first match. The reference points into
  // root_, so it must not outlive this Form.
  const classes::TFormObject& Child(std::string_view name) const {
    const auto child = std::ranges::find_if(
        root_.Children, [&](const classes::TFormObject& object) { return rtl::SameText(object.Name, name); });
    if (child == root_.Children.end()) throw Error("no area " + std::string(name));
    return *child;
  }

  const classes::TFormValue& Value(const classes::TFormObject& object, std::string_view property,
                                   classes::TFormValue::TKind kind) const {
    const auto found = std::ranges::find_if(
        object.Properties, [&](const classes::TFormProperty& p) { return rtl::SameText(p.Name, property); });
    // A property of another kind counts as missing, because callers go straight on to read the
    // member that belongs to the kind they asked for.
    if (found == object.Properties.end() || found->Value.Kind != kind)
      throw Error(object.Name + " has no " + std::string(property));
    return found->Value;
  }

  int Integer(const classes::TFormObject& object, std::string_view property) const {
    return Value(object, property, classes::TFormValue::TKind::Integer).Integer;
  }

 private:
  std::string name_;
  classes::TFormObject root_;
};

// onMainPage matters only for Picture, the one action that leaves the switch. With no default
// case, a compiler can warn when a new action has no style.
Style StyleOf(shell::AreaAction action, bool onMainPage) {
  switch (action) {
    case shell::AreaAction::GoTo:
      return Style::GoTo;
    case shell::AreaAction::Quit:
      return Style::Quit;
    case shell::AreaAction::NotBuilt:
      return Style::Section;
    case shell::AreaAction::WebLink:
      return Style::Offer;
    case shell::AreaAction::Picture:
      break;
  }
  return onMainPage ? Style::Marquee : Style::Title;
}

const PictureArt& ArtOf(std::string_view page, std::string_view area) {
  const auto art = std::ranges::find_if(
      PictureArtwork(), [&](const PictureArt& row) { return row.page == page && row.area == area; });
  // This compares iterators from two calls, so PictureArtwork() has to return a span over the same
  // rows each time.
  if (art == PictureArtwork().end())
    throw std::runtime_error("artwork table: no picture for " + std::string(page) + "." + std::string(area));
  return *art;
}

}  // namespace

// ReadCatalogue copies picture.page from a page's folder, so a failed lookup means the picture
// came from elsewhere: a logic_error, not bad input.
const PageSpec& Catalogue::PageOf(const PictureSpec& picture) const {
  const auto page = std::ranges::find(pages, picture.page, &PageSpec::folder);
  if (page == pages.end())
    throw std::logic_error("picture " + picture.area + " names an unknown page " + picture.page);
  return *page;
}

Catalogue ReadCatalogue(const std::filesystem::path& assetsDir) {
  Catalogue catalogue;
  const auto definitions = shell::PageDefinitions();
  for (const shell::PageDefinition& definition : definitions) {
    const Form form(assetsDir / definition.form);
    // The reference holds only until the next emplace_back, which may move the vector's elements;
    // it is used within this iteration alone.
    const PageSpec& page = catalogue.pages.emplace_back(PageSpec{rtl::LowerCase(definition.name),
                                                                 form.Integer(form.Root(), "ClientWidth"),
                                                                 form.Integer(form.Root(), "ClientHeight")});
    for (const shell::PageArea& area : definition.areas) {
      const classes::TFormObject& object = form.Child(area.name);
      const PictureArt& art = ArtOf(definition.name, area.name);
      // The initialisers follow the member order of PictureSpec. The first page in the table
      // counts as the main page, recognised by address.
      PictureSpec picture{page.folder,
                          std::string(area.name),
                          form.Integer(object, "Left"),
                          form.Integer(object, "Top"),
                          art.width,
                          art.height,
                          StyleOf(area.action, &definition == &definitions.front()),
                          area.label,
                          art.detail};
      const std::string& shown = form.Value(object, "Picture.Asset", classes::TFormValue::TKind::String).Text;
      // The match is exact: area Image2 of page "Store" must show "pictures/store/Image2.jpg".
      if (shown != PicturePath(picture))
        throw form.Error(picture.area + " shows " + shown + ", not " + PicturePath(picture));
      catalogue.pictures.push_back(std::move(picture));
    }
  }
  // Every area has found a row by now, so differing counts reveal spare rows: 3 areas against 4
  // rows fails here.
  if (catalogue.pictures.size() != PictureArtwork().size())
    throw std::runtime_error("artwork table: a row names no area of the page table");
  return catalogue;
}

std::string PicturePath(const PictureSpec& picture) {
  return "pictures/" + picture.page + "/" + picture.area + ".jpg";
}

// The path needs a dot, since substr throws std::out_of_range without one. For "skin.bmp" at scale
// 2 the last dot is at 4, giving "skin" + "@2x" + ".bmp".
std::string ScaledPath(std::string_view path, int scale) {
  if (scale == 1) return std::string(path);
  const size_t dot = path.rfind('.');
  return std::string(path.substr(0, dot)) + "@" + std::to_string(scale) + "x" + std::string(path.substr(dot));
}

}  // namespace artwork
