/*
 * Drives headless Chromium for page tests and picks apart the document it prints, using plain
 * string searches. renderedDocument runs the browser as a ChildProcess and returns its --dump-dom
 * output. The other functions find opening tags by searching for ` id="` or ` class="` and backing
 * up to the preceding '<', so they rely on attributes written in double quotes with a space before
 * each name.
 */
#include "support/browser.h"

#include "support/child_process.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace zanto {
namespace support {

std::string findBrowser() {
  const char *path = std::getenv("PATH");
  // When PATH is unset, two common directories are searched instead. The first executable of
  // either name, in PATH order, wins.
  std::istringstream dirs(path == nullptr ? "/usr/bin:/bin" : path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    for (const char *name : {"chromium", "chromium-browser"}) {
      const std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
  }
  return std::string();
}

std::string renderedDocument(const std::string &browser, const std::string &url,
                             const std::vector<std::string> &extra) {
  // A fresh profile directory per call keeps runs from sharing browser state.
  char profile[] = "/tmp/replay_browser_profile_XXXXXX";
  if (::mkdtemp(profile) == nullptr) {
    return std::string();
  }
  std::vector<std::string> args{"--headless",
                                "--no-sandbox",
                                "--disable-gpu",
                                "--disable-quic",
                                "--no-first-run",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                std::string("--user-data-dir=") + profile};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("--dump-dom");
  args.push_back(url);
  std::string document;
  {
    zanto::support::ChildProcess browser_process;
    if (browser_process.start(browser, args) && browser_process.waitForExit(90000)) {
      document = browser_process.standardOutput();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(profile, ignored);
  return document;
}

std::string attribute(const std::string &tag, const std::string &name) {
  // The leading space keeps `id` from matching inside `data-id`. A missing closing quote makes
  // substr take the rest of the tag.
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) {
    return std::string();
  }
  const std::size_t from = at + key.size();
  return tag.substr(from, tag.find('"', from) - from);
}

std::string tagWithId(const std::string &document, const std::string &id) {
  const std::size_t at = document.find(" id=\"" + id + "\"");
  if (at == std::string::npos) {
    return std::string();
  }
  const std::size_t start = document.rfind('<', at);
  return document.substr(start, document.find('>', at) - start + 1);
}

std::vector<std::string> tagsOfClass(const std::string &document, const std::string &element,
                                     const std::string &name) {
  std::vector<std::string> tags;
  std::size_t at = 0;
  // Every ` class="` occurrence is examined, and the scan resumes after that tag's '>'. Classes
  // are split on whitespace, so "object" matches in "object player" but not in "objects".
  while ((at = document.find(" class=\"", at)) != std::string::npos) {
    const std::size_t start = document.rfind('<', at);
    const std::size_t end = document.find('>', at);
    const std::string tag = document.substr(start, end - start + 1);
    at = end;
    if (!element.empty() && tag.compare(0, element.size() + 2, "<" + element + " ") != 0) {
      continue;
    }
    std::istringstream classes(attribute(tag, "class"));
    std::string one;
    while (classes >> one) {
      if (one == name) {
        tags.push_back(tag);
        break;
      }
    }
  }
  return tags;
}

std::string textOfId(const std::string &document, const std::string &id) {
  const std::string tag = tagWithId(document, id);
  if (tag.empty()) {
    return std::string();
  }
  // The tag is found again to locate where its text starts. The text ends at the next '<', so a
  // child element cuts it short.
  const std::size_t from = document.find(tag) + tag.size();
  return document.substr(from, document.find('<', from) - from);
}

std::pair<std::string, std::string> timelineEntry(const std::string &document,
                                                  const std::string &text) {
  // With no timeline on the page, the inner find yields npos and the outer search fails, so both
  // strings come back empty.
  const std::size_t at = document.find(text, document.find("id=\"timeline\""));
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t start = document.rfind("<li", at);
  const std::size_t end = document.find('>', start) + 1;
  return {document.substr(start, end - start),
          document.substr(end, document.find("</li>", end) - end)};
}

std::map<std::string, DrawnObject> drawnObjects(const std::string &document) {
  std::map<std::string, DrawnObject> objects;
  for (const std::string &tag : tagsOfClass(document, "g", "object")) {
    DrawnObject object;
    // A missing coordinate reads as 0 through atof. The label is the content of the group's first
    // <text>, and a repeated id overwrites the earlier object.
    object.x = std::atof(attribute(tag, "data-x").c_str());
    object.y = std::atof(attribute(tag, "data-y").c_str());
    const std::size_t end = document.find(tag) + tag.size();
    const std::string body = document.substr(end, document.find("</g>", end) - end);
    const std::size_t text = body.find("<text");
    if (text != std::string::npos) {
      const std::size_t from = body.find('>', text) + 1;
      object.label = body.substr(from, body.find("</text>", from) - from);
    }
    objects[attribute(tag, "id")] = object;
  }
  return objects;
}

} // namespace support
} // namespace zanto
