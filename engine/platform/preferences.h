#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/preference_value.h"

namespace engine {

// The app's typed key-value store (int, float, string), kept in one file. Changes stay in
// memory until save(), which replaces the file atomically. A file that cannot be read is
// moved aside to "<file>.corrupt" (replacing an older one), logged, and the store starts
// empty; a missing file is simply an empty store.
class Preferences {
 public:
  Preferences(FileSystem& files, Log& log, std::string filePath);

  // The default comes back when the key is missing or holds another type.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

  // A key holds one value; setting it with another type replaces the old one.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool has(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // False when the file could not be written (logged); the values stay in memory.
  bool save();

  std::vector<std::string> keys() const;  // sorted
  void forEach(const std::function<void(const std::string& key, const PreferenceValue& value)>& visit) const;
  const std::string& filePath() const { return filePath_; }

 private:
  void load();
  void moveAside(std::string_view problem);
  void set(std::string_view key, PreferenceValue value);
  template <typename Value>
  const Value* find(std::string_view key) const;

  FileSystem& files_;
  Log& log_;
  std::string filePath_;
  PreferenceEntries entries_;
};

}  // namespace engine
