/*
 * Records each native call, then hands the record to the function's policy, if there is one.
 */
#include "hosts/headless/scripted_native_side.h"

namespace hosts {

void ScriptedNativeSide::call(const std::string& function, const engine::NativeArgs& args) {
  calls_.push_back({function, args});
  if (const NativePolicy* policy = policies_.policyFor(function)) (*policy)(calls_.back(), answers_);
}

}  // namespace hosts
