#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"

namespace tools {

// A rectangle of a photograph, top-left pixel and size, rows counted from the top.
struct PhotoPatch {
  int x = 0, y = 0, width = 0, height = 0;
};

// One of the photographs the looks are measured and shown on: real scenes a
// selfie camera meets (faces, daylight, sky, indoor light, night). Files in
// tools/looks/photos; their sources and licences are listed in docs/looks.md.
struct LookPhoto {
  std::string file;
  std::string scene;
  std::vector<PhotoPatch> skin;  // patches of bare skin, where the photo has a face
};

std::span<const LookPhoto> lookPhotos();

struct LoadedPhoto {
  const LookPhoto* photo = nullptr;
  engine::Image picture;
};

// Every photograph of lookPhotos() from `folder`; a missing or broken one is
// logged and nothing is returned.
std::optional<std::vector<LoadedPhoto>> loadLookPhotos(const std::filesystem::path& folder, engine::Log& log);

// A side x side square of the photograph: around its face where it has
// one, else its middle, as large as the picture allows.
engine::Image framedSquare(const LoadedPhoto& photo, int side);

}  // namespace tools
