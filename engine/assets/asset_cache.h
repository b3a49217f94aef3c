#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/background_decoder.h"
#include "engine/assets/texture.h"
#include "engine/core/image.h"
#include "engine/core/log.h"

namespace engine {

// The shipped, read-only files the app loads by name (looks, icons, language files),
// one cache per engine instance. Names are relative paths looked up in each root in
// turn, so a build tree and an installed prefix can both serve them. Main thread only.
class AssetCache {
 public:
  // `memory` meters every texture made here; pass the engine's meter so camera frames
  // and assets add up in one figure (a new one is made when none is given).
  AssetCache(std::vector<std::filesystem::path> roots, Log& log, std::shared_ptr<TextureMemory> memory = nullptr);

  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // The image file `name` as a texture, decoded once and shared while it is cached.
  // nullptr (and one log line) when no root has it or it does not decode.
  TexturePtr texture(const std::string& name);

  // The same, for a picture that is not on screen at first (an overlay that starts
  // hidden, looks not chosen yet): the file is read now and decoded on a background
  // thread, and whoever draws or reads it first waits only for that one file. A file
  // that does not decode after all becomes one transparent pixel, with the log line.
  TexturePtr textureInBackground(const std::string& name);

  // A texture made at run time: metered like the others, but not cached.
  TexturePtr createTexture(Image image, std::string name);

  // A text resource read whole, e.g. a language file. Not cached: callers keep what
  // they parse. nullopt (and one log line) when missing.
  std::optional<std::string> text(const std::string& name);

  // Drops every cached texture that only the cache still holds; returns how many.
  std::size_t releaseUnreferenced();

  std::int64_t textureBytes() const { return memory_->bytes(); }
  const std::shared_ptr<TextureMemory>& memory() const { return memory_; }

 private:
  TexturePtr load(const std::string& name, bool inBackground);
  std::optional<std::filesystem::path> locate(const std::string& name) const;
  std::optional<std::string> readWhole(const std::string& name);

  std::vector<std::filesystem::path> roots_;
  Log& log_;
  std::shared_ptr<TextureMemory> memory_;
  std::unordered_map<std::string, TexturePtr> textures_;
  // Last, so that its thread stops before the rest goes.
  BackgroundDecoder decoder_;
};

}  // namespace engine
