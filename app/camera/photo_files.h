#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class DateTime;
class FileSystem;
class Log;
}  // namespace engine

// The names of the photo folder's files. A photo is "Photo0" + the capture's
// UTC time as yyMMddHHmmss + ".png"; while a capture runs, the whole screen
// lies in "Photo1" + the same stamp + ".png", and the photo is written under an
// unfinished name outside the photo pattern and renamed when whole, so no
// reader ever sees half a photo.
namespace photo_files {

inline constexpr std::string_view kPhotoPrefix = "Photo0";
inline constexpr std::string_view kCapturePrefix = "Photo1";
inline constexpr std::string_view kUnfinishedPrefix = "Nedovrseno";

// "Photo0" + twelve digits + ".png".
bool isPhotoName(std::string_view fileName);

struct CaptureNames {
  std::string vremeeee;             // the time stamp
  std::string deoPutanjeZaUredjaj;  // the screen capture's path inside the data folder
  std::string putanja;              // the screen capture, full path
  std::string putanja2;             // the photo, full path
  std::string nedovrsena;           // the photo while it is written, full path
};

// The time stamp of the first second from `time` on, within an hour, whose
// stamp `taken` refuses not (the hour's last when it refuses all), so a file
// named by the second never replaces one written a moment before.
std::string firstFreeStamp(const engine::DateTime& time, std::string_view pattern,
                           const std::function<bool(const std::string& stamp)>& taken);

// The names for a capture at `utc` in `folder` (the photo folder, full path),
// relative to the data folder as `relativeFolder`. When a photo of that second
// exists already (two captures within one second), the next free second is
// taken instead, so no photo is ever replaced and names stay in time order.
CaptureNames namesFor(const engine::FileSystem& files, const std::string& folder, const std::string& relativeFolder,
                      const engine::DateTime& utc);

// Removes what an interrupted capture left in the photo folder: screen
// captures, unfinished photos and the hidden temporaries of their writes;
// one log line when there were any of the first two.
void removeLeftovers(engine::FileSystem& files, const std::string& folder, engine::Log& log);

}  // namespace photo_files
