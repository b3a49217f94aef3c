/*
 * Names the files of a capture and clears away what an interrupted one left. namesFor() finds a
 * time stamp that no finished or unfinished photo in the folder uses and builds all paths of the
 * capture from it. removeLeftovers() deletes by the capture and unfinished prefixes, so a finished
 * photo's name must not begin with either of them.
 */
#include "app/camera/photo_files.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/date_format.h"
#include "engine/platform/date_time.h"
#include "engine/platform/file_system.h"

using namespace engine;

namespace photo_files {
namespace {

constexpr std::string_view kPng = ".png";
constexpr int kStampDigits = 12;
// Far more than any burst of captures; only a folder full of future names gets there.
constexpr int kSecondsToTry = 3600;

// substr() shortens its length to what is there, so a text shorter than the prefix compares as
// unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string firstFreeStamp(const DateTime& time, std::string_view pattern,
                           const std::function<bool(const std::string&)>& taken) {
  std::string stamp;
  // If the stamps for 12:00:00 and 12:00:01 are taken, the result is the one for 12:00:02. When
  // all tries are used up, the last stamp tried is returned although it is taken.
  for (int second = 0; second < kSecondsToTry; ++second) {
    stamp = formatDateTime(time.addSeconds(second), pattern);
    if (!taken(stamp)) break;
  }
  return stamp;
}

bool isPhotoName(std::string_view name) {
  // The exact length is checked first, so the substr() calls below cannot start past the end.
  if (name.size() != kPhotoPrefix.size() + kStampDigits + kPng.size()) return false;
  if (!startsWith(name, kPhotoPrefix) || name.substr(name.size() - kPng.size()) != kPng) return false;
  std::string_view digits = name.substr(kPhotoPrefix.size(), kStampDigits);
  // isdigit() is undefined for negative values other than EOF, hence the cast for bytes above 127.
  return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

CaptureNames namesFor(const FileSystem& files, const std::string& folder, const std::string& relativeFolder,
                      const DateTime& utc) {
  CaptureNames names;
  auto photo = [&](std::string_view prefix, const std::string& stamp) {
    return folder + "/" + std::string(prefix) + stamp + std::string(kPng);
  };
  // The pattern gives two digits for each of six parts, 12 in all. It must agree with
  // kStampDigits, or isPhotoName() would reject the photos named here.
  names.vremeeee = firstFreeStamp(utc, "yyMMddHHmmss", [&](const std::string& stamp) {
    return files.exists(photo(kPhotoPrefix, stamp)) || files.exists(photo(kUnfinishedPrefix, stamp));
  });
  names.putanja2 = photo(kPhotoPrefix, names.vremeeee);
  names.nedovrsena = photo(kUnfinishedPrefix, names.vremeeee);
  std::string capture = "/" + std::string(kCapturePrefix) + names.vremeeee + std::string(kPng);
  names.deoPutanjeZaUredjaj = relativeFolder + capture;
  names.putanja = folder + capture;
  return names;
}

void removeLeftovers(FileSystem& files, const std::string& folder, Log& log) {
  // A photo or capture file whose writer was killed mid-write leaves its hidden temporary.
  files.removeStaleTemporaries(folder);
  auto listing = files.list(folder);
  // A folder that cannot be listed ends the cleanup without an error.
  if (!listing) return;
  int removed = 0;
  for (const std::string& name : *listing)
    if ((startsWith(name, kCapturePrefix) || startsWith(name, kUnfinishedPrefix)) && files.remove(folder + "/" + name))
      ++removed;
  if (removed > 0)
    log.info("photos: removed " + std::to_string(removed) + " file(s) an interrupted capture left in " + folder);
}

}  // namespace photo_files
