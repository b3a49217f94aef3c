#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/gallery/photo_decoder.h"
#include "engine/assets/texture.h"

namespace engine {
class Engine;
}

// The decoded photos of a photo screen: the few around the one shown, keyed
// by full path and the file's modification time, so a photo written anew
// under the same name is decoded anew. A miss reads the file on the main
// thread (a copy from the page cache) and decodes it on the PhotoDecoder's
// worker; the texture is there some frames later. Beyond `capacity` photos
// the least recently requested decoded one is dropped. Main thread only.
class PhotoCache {
 public:
  PhotoCache(engine::Engine& engine, std::size_t capacity);

  struct Photo {
    engine::TexturePtr texture;  // nullptr while it decodes, or when it cannot be read or decoded
    int width = 0, height = 0;   // from the file's header at once; 0 when unknown
  };
  // The photo's texture when it is decoded; otherwise its decode starts
  // (once). A photo that cannot be read or decoded stays without a texture,
  // with one log line, until it leaves the cache.
  Photo request(const std::string& path);
  // A photo that is in memory already (the one just captured, as its file
  // now is): no decode.
  void put(const std::string& path, engine::Image image);
  // Takes the finished decodes into textures; once a frame.
  void collect();
  // Drops every photo whose path is not listed any more.
  void retain(const std::vector<std::string>& listed);

  std::size_t size() const { return entries_.size(); }
  bool decoding() const;

 private:
  struct Entry {
    Photo photo;
    std::optional<std::int64_t> modified;  // the file's, when the entry was made
    bool pending = false;
    std::uint64_t lastUse = 0;
  };
  Entry& touch(const std::string& path);
  void evictBeyondCapacity(const std::string& keep);

  engine::Engine& engine_;
  std::size_t capacity_;
  PhotoDecoder decoder_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t uses_ = 0;
};
