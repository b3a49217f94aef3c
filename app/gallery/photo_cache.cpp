/*
 * Keeps one entry per path and moves it through a fixed course. request() stores an entry with the
 * header's size and hands the bytes to the decoder, collect() later turns the result into a
 * texture, and put() makes the same kind of entry with its texture at once. While a result is
 * awaited the entry is pending, which shields it from eviction and tells collect() that the result
 * is still wanted.
 */
#include "app/gallery/photo_cache.h"

#include <algorithm>
#include <tuple>

#include "engine/assets/asset_cache.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

namespace {
// A PNG's size from its header (signature, then IHDR: width and height as
// big-endian 32-bit numbers), so the layout needs no decode; 0 otherwise.
std::pair<int, int> pngSize(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR") return {0, 0};
  auto number = [&](std::size_t at) {
    std::uint32_t n = 0;
    // The cast to an unsigned byte keeps a byte above 127 from spreading its sign bits; 00 00 04
    // 38 gives 4 * 256 + 56 = 1080.
    for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return n > 1u << 24 ? 0 : static_cast<int>(n);
  };
  return {number(16), number(20)};
}
}  // namespace

PhotoCache::PhotoCache(engine::Engine& engine, std::size_t capacity)
    : engine_(engine), capacity_(std::max<std::size_t>(capacity, 1)), decoder_(engine.log()) {}

PhotoCache::Entry& PhotoCache::touch(const std::string& path) {
  Entry& entry = entries_[path];
  entry.lastUse = ++uses_;
  return entry;
}

PhotoCache::Photo PhotoCache::request(const std::string& path) {
  std::optional<std::int64_t> modified = engine_.files().modificationTime(path);
  auto found = entries_.find(path);
  // Two absent times compare equal, so a file without a time is answered from its entry instead of
  // being read on each request.
  bool known = found != entries_.end() && found->second.modified == modified;
  Entry& entry = touch(path);
  if (known) return entry.photo;
  // A changed file starts over but keeps its use number; a decode of the older bytes still under
  // way is turned away in collect().
  entry = {{}, modified, false, entry.lastUse};
  if (auto bytes = engine_.files().readFile(path)) {
    std::tie(entry.photo.width, entry.photo.height) = pngSize(*bytes);
    entry.pending = true;
    decoder_.decode(path, modified.value_or(0), std::move(*bytes));
  }
  Photo answer = entry.photo;
  evictBeyondCapacity(path);
  return answer;
}

void PhotoCache::put(const std::string& path, engine::Image image) {
  Entry& entry = touch(path);
  entry.modified = engine_.files().modificationTime(path);
  entry.photo = {nullptr, image.width, image.height};
  entry.photo.texture = engine_.assets().createTexture(std::move(image), path);
  entry.pending = false;
  evictBeyondCapacity(path);
}

void PhotoCache::collect() {
  for (PhotoDecoder::Decoded& done : decoder_.takeFinished()) {
    auto found = entries_.find(done.path);
    // A photo put in meanwhile, dropped or written anew needs no texture from here.
    if (found == entries_.end() || !found->second.pending || found->second.modified.value_or(0) != done.version)
      continue;
    // Cleared for a refused image too, so that entry can be evicted and is not decoded again while
    // the file's time stays the same.
    found->second.pending = false;
    if (!done.image) continue;
    Photo& photo = found->second.photo;
    photo.width = done.image->width;
    photo.height = done.image->height;
    photo.texture = engine_.assets().createTexture(std::move(*done.image), done.path);
  }
}

void PhotoCache::retain(const std::vector<std::string>& listed) {
  std::erase_if(entries_, [&](const auto& entry) {
    return std::find(listed.begin(), listed.end(), entry.first) == listed.end();
  });
}

bool PhotoCache::decoding() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& entry) { return entry.second.pending; });
}

// With capacity 2 and uses 4, 7 and 9, the entry of use 4 goes, unless it is `keep` or pending.
void PhotoCache::evictBeyondCapacity(const std::string& keep) {
  while (entries_.size() > capacity_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first != keep && !it->second.pending &&
          (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    if (oldest == entries_.end()) return;  // all in decode: they land, then go
    entries_.erase(oldest);
  }
}
