/*
 * Lists the font faces under the given folders and picks the closest one for a request. The first
 * find() calls readFolders(), which opens each font file with a temporary FreeType library and
 * records family, weight, width, slant and location. Later requests search only that list, so
 * files added afterwards are not noticed.
 */
#include "engine/text/font_folder_provider.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace engine {

struct FontFolderProvider::Face {
  std::string family;
  int weight = 400;  // CSS scale: 400 regular, 700 bold
  int width = 5;     // 5 normal, lower condensed, higher expanded
  bool italic = false;
  FontFile file;
};

namespace {

bool isFontFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension == ".ttf" || extension == ".otf" || extension == ".ttc" || extension == ".otc";
}

// FreeType marks a font that lacks this table with version 0xFFFF, so the result is null for those
// as well as for a null table.
const TT_OS2* metricsOf(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  return os2 && os2->version != 0xFFFF ? os2 : nullptr;
}

// Takes the table's weight if it lies in 1 to 1000; otherwise the bold style flag decides between
// 700 and 400.
int weightOf(FT_Face face) {
  const TT_OS2* os2 = metricsOf(face);
  if (os2 && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) return os2->usWeightClass;
  return (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
}

int widthOf(FT_Face face) {
  const TT_OS2* os2 = metricsOf(face);
  return os2 && os2->usWidthClass >= 1 && os2->usWidthClass <= 9 ? os2->usWidthClass : 5;
}

}  // namespace

FontFolderProvider::FontFolderProvider(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}
FontFolderProvider::~FontFolderProvider() = default;

void FontFolderProvider::readFolders() {
  // Filled in before anything can fail, so a FreeType failure leaves an empty list and find() does
  // not read the folders again.
  faces_.emplace();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return;
  std::error_code error;
  for (const std::filesystem::path& folder : folders_) {
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error) || !isFontFile(it->path())) continue;
      const std::string path = it->path().string();
      // The real count is known only once face 0 is open: a collection of four raises this to 4
      // and indices 0 to 3 are read.
      FT_Long faceCount = 1;
      for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face) != 0) break;
        faceCount = face->num_faces;
        if (face->family_name)
          faces_->push_back({face->family_name,
                             weightOf(face),
                             widthOf(face),
                             (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0,
                             {path, static_cast<int>(index)}});
        FT_Done_Face(face);
      }
    }
    // An error ends the walk of one folder; clearing it lets the next folder start afresh.
    error.clear();
  }
  FT_Done_FreeType(library);
  // Folder order is not stable; the same request must always find the same file.
  std::sort(faces_->begin(), faces_->end(), [](const Face& a, const Face& b) {
    return std::tie(a.file.path, a.file.faceIndex) < std::tie(b.file.path, b.file.faceIndex);
  });
}

std::optional<FontFile> FontFolderProvider::find(const FontRequest& request) {
  if (!faces_) readFolders();
  const int wanted = request.bold ? 700 : 400;
  const Face* best = nullptr;
  // An upright face scores at most 699 for weight plus 400 for width, so the 2000 ranks every
  // italic behind it. For a regular request, upright bold scores 300 and regular italic 2000, so
  // the bold face wins.
  auto distance = [wanted](const Face& face) {
    return std::abs(face.weight - wanted) + 100 * std::abs(face.width - 5) + (face.italic ? 2000 : 0);
  };
  for (const Face& face : *faces_) {
    if (strcasecmp(face.family.c_str(), request.family.c_str()) != 0) continue;
    // Only a strictly smaller distance replaces the best, so ties go to the first face in path and
    // index order.
    if (!best || distance(face) < distance(*best)) best = &face;
  }
  if (!best) return std::nullopt;
  return best->file;
}

}  // namespace engine
