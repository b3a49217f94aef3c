/*
 * Sorts a folder's names and keeps those that fit the photo pattern, as full paths.
 */
#include "app/gallery/photo_list.h"

#include <algorithm>

#include "engine/platform/file_system.h"

bool isPhotoFileName(std::string_view name) {
  constexpr std::string_view kPrefix = "Photo0", kSuffix = ".png";
  // The strict comparison asks for at least one character in between: "Photo0.png" has 10 and
  // fails, "Photo05.png" passes.
  return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

std::vector<std::string> listPhotos(const engine::FileSystem& files, const std::string& folder) {
  std::vector<std::string> paths;
  auto names = files.list(folder);  // regular files only
  if (!names) return paths;
  std::sort(names->begin(), names->end());
  for (const std::string& name : *names)
    if (isPhotoFileName(name)) paths.push_back(folder + "/" + name);
  return paths;
}
