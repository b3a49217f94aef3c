/*
 * Finds files by relative name in a list of roots and turns images into textures cached under that
 * name. File reads go through readWhole, which checks the name, takes the first root that has the
 * file and logs why it failed. An image is decoded on the spot or handed to the decoder thread as
 * a closure that owns the file's bytes.
 */
#include "engine/assets/asset_cache.h"

#include <fstream>
#include <span>
#include <system_error>

#include "engine/assets/image_decoder.h"

namespace engine {
namespace {

// Names come from code and data files; keep them from reaching outside the roots.
bool staysInsideRoot(const std::filesystem::path& name) {
  // Joining a root with an absolute name would drop the root and use the name alone.
  if (name.empty() || name.has_root_path()) return false;
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}

std::string listRoots(const std::vector<std::filesystem::path>& roots) {
  std::string list;
  for (const auto& root : roots) list += (list.empty() ? "" : ", ") + root.string();
  return list.empty() ? "(no roots)" : list;
}

}  // namespace

AssetCache::AssetCache(std::vector<std::filesystem::path> roots, Log& log, std::shared_ptr<TextureMemory> memory)
    : roots_(std::move(roots)), log_(log), memory_(memory ? std::move(memory) : std::make_shared<TextureMemory>()) {}

TexturePtr AssetCache::texture(const std::string& name) { return load(name, false); }

TexturePtr AssetCache::textureInBackground(const std::string& name) { return load(name, true); }

TexturePtr AssetCache::load(const std::string& name, bool inBackground) {
  // A hit returns the same texture for both kinds of load. Failures are not stored, so asking
  // again reads the file and logs again.
  if (auto cached = textures_.find(name); cached != textures_.end()) return cached->second;
  auto bytes = readWhole(name);
  if (!bytes) return nullptr;
  const auto view = [](const std::string& data) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  };
  TexturePtr texture;
  if (inBackground) {
    // Checked before queuing, while the caller can still be given nullptr; damage found later can
    // only yield the one-pixel image.
    if (sniffImageFormat(view(*bytes)) == ImageFormat::Unknown) {
      (void)decodeImage(view(*bytes), name, log_);  // refuses it with its one log line
      return nullptr;
    }
    // This can run after load has returned, so it owns the bytes and a copy of the name; the log
    // is only referenced and must outlive it.
    auto decode = [&log = log_, view, name, bytes = std::move(*bytes)] {
      auto image = decodeImage(view(bytes), name, log);  // the log takes lines from any thread
      return image ? std::move(*image) : Image(1, 1);
    };
    texture = std::make_shared<Texture>(std::move(decode), memory_, name);
    decoder_.enqueue(texture);
  } else {
    auto image = decodeImage(view(*bytes), name, log_);
    if (!image) return nullptr;
    texture = createTexture(std::move(*image), name);
  }
  textures_.emplace(name, texture);
  return texture;
}

TexturePtr AssetCache::createTexture(Image image, std::string name) {
  return std::make_shared<Texture>(std::move(image), memory_, std::move(name));
}

std::optional<std::string> AssetCache::text(const std::string& name) { return readWhole(name); }

std::size_t AssetCache::releaseUnreferenced() {
  // A count of 1 is the map's own reference; a texture the decoder thread is settling right now
  // has a second one and stays.
  return std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::optional<std::filesystem::path> AssetCache::locate(const std::string& name) const {
  for (const auto& root : roots_) {
    std::error_code error;
    auto path = root / name;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> AssetCache::readWhole(const std::string& name) {
  if (!staysInsideRoot(name)) {
    log_.warning("asset " + name + " refused: not a relative path inside the asset roots");
    return std::nullopt;
  }
  auto path = locate(name);
  if (!path) {
    log_.warning("asset " + name + " not found in " + listRoots(roots_));
    return std::nullopt;
  }
  std::error_code error;
  auto size = std::filesystem::file_size(*path, error);
  std::ifstream file(*path, std::ios::binary);
  // On error file_size returns the largest value of its type, which must not become the buffer's
  // size. An empty file gives an empty string, not a failure.
  std::string contents(error ? 0 : size, '\0');
  if (error || !file.read(contents.data(), static_cast<std::streamsize>(contents.size()))) {
    log_.warning("asset " + name + " unreadable: " + path->string());
    return std::nullopt;
  }
  return contents;
}

}  // namespace engine
