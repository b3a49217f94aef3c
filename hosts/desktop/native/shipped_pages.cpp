/*
 * Maps a "page:" address to a file in the "pages" folder of an asset root. Callers test the
 * address with isShippedPageAddress first, because shippedPagePath cuts off the prefix without
 * checking it.
 */
#include "hosts/desktop/native/shipped_pages.h"

#include <filesystem>

namespace hosts {
namespace {
constexpr std::string_view kPrefix = "page:";
constexpr std::string_view kExtension = ".html";
}  // namespace

bool isShippedPageAddress(std::string_view address) { return address.substr(0, kPrefix.size()) == kPrefix; }

std::optional<std::string> shippedPagePath(std::string_view address, const std::vector<std::string>& assetRoots,
                                           std::string& refusal) {
  // An address shorter than the prefix would make substr throw. For "page:help.html" the name is
  // "help.html"; ".html" alone is refused.
  std::string_view name = address.substr(kPrefix.size());
  // A plain file name only: nothing outside the pages folder can be named.
  bool plain = name.size() > kExtension.size() && name.substr(name.size() - kExtension.size()) == kExtension &&
               name.find('/') == std::string_view::npos && name.front() != '.' &&
               name.find('\0') == std::string_view::npos;
  if (!plain) {
    refusal = "\"" + std::string(name) + "\" is no page name (NAME.html)";
    return std::nullopt;
  }
  for (const std::string& root : assetRoots) {
    std::filesystem::path page = std::filesystem::path(root) / "pages" / std::string(name);
    std::error_code error;
    // The error code overload does not throw, so a root that cannot be read is passed over and the
    // next one is tried.
    if (std::filesystem::is_regular_file(page, error)) return std::filesystem::absolute(page, error).string();
  }
  refusal = "no page " + std::string(name) + " among the app's assets";
  return std::nullopt;
}

}  // namespace hosts
