#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FileSystem;
}

// A finished photo's file name: "Photo0" ... ".png". Capture intermediates
// ("Photo1...") and leftovers of interrupted writes never match.
bool isPhotoFileName(std::string_view name);

// The full paths of the finished photos in a folder, oldest first: photo
// names carry their capture time, so name order is time order and the last
// one is the newest. Empty when the folder cannot be listed.
std::vector<std::string> listPhotos(const engine::FileSystem& files, const std::string& folder);
