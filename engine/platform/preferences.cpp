/*
 * Keeps typed preferences in a sorted map that is filled from one file at construction. Typed
 * getters go through find() and typed setters through set(), so the handling of missing keys and
 * other types sits in one place. Between load() and save() nothing here touches the disk.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/preferences_file_format.h"

namespace engine {

Preferences::Preferences(FileSystem& files, Log& log, std::string filePath)
    : files_(files), log_(log), filePath_(std::move(filePath)) {
  load();
}

void Preferences::load() {
  // Returning before the read keeps a first start quiet: no warning and no ".corrupt" file.
  if (!files_.exists(filePath_)) return;
  const std::optional<std::string> text = files_.readFile(filePath_, kPreferencesFileLimit);
  if (!text) return moveAside("unreadable");
  PreferencesFileContents contents = readPreferencesFile(*text);
  if (!contents.entries) return moveAside(contents.problem);
  // entries_ is assigned only after the whole file has been accepted, so a damaged file never
  // leaves a half-filled store.
  entries_ = std::move(*contents.entries);
}

// Renaming gets the bad file out of the way of the next save(), which would otherwise replace it.
// A failed rename changes only the wording of the warning.
void Preferences::moveAside(std::string_view problem) {
  const std::string aside = filePath_ + ".corrupt";
  const bool moved = files_.rename(filePath_, aside);
  std::string line = "preferences: " + filePath_ + " is ";
  line.append(problem);
  line += moved ? "; moved aside to " + aside : "; left in place";
  log_.warning(line + ", starting from defaults");
}

// std::get_if gives nullptr for another type, so a float stored under a key looks missing to
// getInt(). The pointer leads into entries_ and is good only until that entry is changed or
// erased.
template <typename Value>
const Value* Preferences::find(std::string_view key) const {
  const auto entry = entries_.find(key);
  return entry == entries_.end() ? nullptr : std::get_if<Value>(&entry->second);
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
  const std::int32_t* value = find<std::int32_t>(key);
  return value ? *value : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
  const float* value = find<float>(key);
  return value ? *value : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void Preferences::set(std::string_view key, PreferenceValue value) {
  const auto entry = entries_.find(key);
  if (entry != entries_.end())
    entry->second = std::move(value);
  else
    entries_.emplace(std::string(key), std::move(value));
}

// The braces reject a narrowing conversion at compile time and fix which variant alternative is
// stored.
void Preferences::setInt(std::string_view key, int value) { set(key, std::int32_t{value}); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool Preferences::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void Preferences::deleteKey(std::string_view key) {
  const auto entry = entries_.find(key);
  if (entry != entries_.end()) entries_.erase(entry);
}

void Preferences::deleteAll() { entries_.clear(); }

// After deleteAll() this still writes a header and a checksum, which load back as an empty store.
bool Preferences::save() { return files_.writeFileAtomic(filePath_, writePreferencesFile(entries_)); }

std::vector<std::string> Preferences::keys() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [key, value] : entries_) names.push_back(key);
  return names;
}

// The visitor runs while the map is being iterated, so it must not delete the entry it is given.
void Preferences::forEach(const std::function<void(const std::string&, const PreferenceValue&)>& visit) const {
  for (const auto& [key, value] : entries_) visit(key, value);
}

}  // namespace engine
