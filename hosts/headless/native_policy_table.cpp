/*
 * Keeps two maps: kinds by name, each with a maker, and finished policies by function name. set()
 * checks the words, lets the kind's maker turn them into a policy and stores it, and policyFor()
 * hands it out when a call comes. Because check() is separate and changes nothing, a script can be
 * validated before it runs.
 */
#include "hosts/headless/native_policy_table.h"

namespace hosts {

NativePolicyTable::NativePolicyTable() {
  addKind("fail", {}, [](const std::vector<std::string>&) -> NativePolicy {
    return [](const engine::NativeCall& call, engine::NativeMessageQueue&) {
      throw engine::NativeCallError("the script made " + call.function + " fail");
    };
  });
  addKind("answer", {"OBJECT", "METHOD", "ARG"}, [](const std::vector<std::string>& words) -> NativePolicy {
    // Built when the policy is set, since the words don't outlive the maker's call; each call then
    // posts a copy of the same message.
    engine::NativeMessage message{words[0], words[1], words[2]};
    return [message](const engine::NativeCall&, engine::NativeMessageQueue& answers) { answers.post(message); };
  });
}

// Policies already made from a replaced kind stay as they are; only later set() calls use the new
// maker.
void NativePolicyTable::addKind(std::string name, std::vector<std::string> parameterNames, PolicyMaker make) {
  kinds_[std::move(name)] = Kind{std::move(parameterNames), std::move(make)};
}

// Lists names in map order with their parameters, for instance "answer OBJECT METHOD ARG, fail".
std::string NativePolicyTable::knownKinds() const {
  std::string names;
  for (const auto& [name, kind] : kinds_) {
    if (!names.empty()) names += ", ";
    names += name;
    for (const auto& parameter : kind.parameterNames) names += " " + parameter;
  }
  return names;
}

std::optional<std::string> NativePolicyTable::check(std::span<const std::string> kindAndWords) const {
  if (kindAndWords.empty()) return "a policy is missing; known: " + knownKinds();
  auto kind = kinds_.find(kindAndWords.front());
  if (kind == kinds_.end()) return "unknown policy '" + kindAndWords.front() + "'; known: " + knownKinds();
  std::size_t wanted = kind->second.parameterNames.size();
  // The first word is the kind itself and isn't counted. "answer Hub" has one word where three are
  // wanted, so the text ends "takes 3 words (answer OBJECT METHOD ARG), got 1".
  if (kindAndWords.size() - 1 != wanted) {
    std::string usage = kind->first;
    for (const auto& parameter : kind->second.parameterNames) usage += " " + parameter;
    return "policy '" + kind->first + "' takes " + std::to_string(wanted) + " word" + (wanted == 1 ? "" : "s") + " (" +
           usage + "), got " + std::to_string(kindAndWords.size() - 1);
  }
  return std::nullopt;
}

bool NativePolicyTable::set(const std::string& function, std::span<const std::string> kindAndWords) {
  // check() returns a value when something is wrong. Past this line the kind is known to exist and
  // the word count is exact, which is why find() needs no test and makers can index their words
  // freely.
  if (check(kindAndWords)) return false;
  const Kind& kind = kinds_.find(kindAndWords.front())->second;
  policies_[function] = kind.make({kindAndWords.begin() + 1, kindAndWords.end()});
  return true;
}

// The pointer leads into the map, so a later set() for the same function changes the policy behind
// it.
const NativePolicy* NativePolicyTable::policyFor(const std::string& function) const {
  auto found = policies_.find(function);
  return found == policies_.end() ? nullptr : &found->second;
}

}  // namespace hosts
