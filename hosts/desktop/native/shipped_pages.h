#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

// Addresses of the settings file may name a page that ships with the app:
// "page:NAME.html" is the file NAME.html in the "pages" folder of the first
// asset root that has it. True when the address has that form.
bool isShippedPageAddress(std::string_view address);

// The page's full path, or nothing with the reason in `refusal`: a name that
// is no plain ".html" file name, or a page no asset root has.
std::optional<std::string> shippedPagePath(std::string_view address, const std::vector<std::string>& assetRoots,
                                           std::string& refusal);

}  // namespace hosts
