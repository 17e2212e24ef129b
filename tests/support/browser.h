#ifndef TESTS_SUPPORT_BROWSER_H
#define TESTS_SUPPORT_BROWSER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zanto {
namespace support {

/// The path of headless Chromium on this machine, empty when there is none.
std::string findBrowser();

/// The page's document after its scripts ran, as the browser serialises it.
std::string renderedDocument(const std::string &browser, const std::string &url,
                             const std::vector<std::string> &extra = {});

/// The value of an attribute in an opening tag, empty when it is missing.
std::string attribute(const std::string &tag, const std::string &name);
/// The opening tag of the first element with this id.
std::string tagWithId(const std::string &document, const std::string &id);
/// The opening tags of every element of this kind ("path", "li", ...; "" for
/// any) that has this class among its classes.
std::vector<std::string> tagsOfClass(const std::string &document, const std::string &element,
                                     const std::string &name);
/// The text of the element with this id, up to its first child element.
std::string textOfId(const std::string &document, const std::string &id);
/// The opening tag and text of the entry of the page's timeline that holds
/// `text`; both empty when none does.
std::pair<std::string, std::string> timelineEntry(const std::string &document,
                                                  const std::string &text);

struct DrawnObject {
  double x = 0.0;
  double y = 0.0;
  std::string label; // the number written on a player
};

/// Every element of class "object" (the players and the ball) by its id.
std::map<std::string, DrawnObject> drawnObjects(const std::string &document);

} // namespace support
} // namespace zanto

#endif
