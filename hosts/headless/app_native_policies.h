#pragma once
#include <optional>
#include <string>

#include "app/protocol/protocol.h"
#include "hosts/headless/native_policy_table.h"

namespace engine {
class Engine;
}

namespace hosts {

// The app's own answers of the scripted native side, as a phone's plugin
// gives them, each posted to the hub for the next frame:
//   grant | refuse | refuse-forever   a permission request (TraziPermisijuZaKameru,
//                                     TraziPermisijuZaGaleriju) answers the granted
//                                     callback, PrikaziPrviDijalog or PrikaziDrugiDijalog
//   silent                            the call answers nothing
//   pick PATH | cancel                the picker covers the app: it goes to the
//                                     background, a pick answers ZapamtiPutanju(PATH),
//                                     and the app comes back
//   path PATH                         GetZadnjiFajlSrediIPosaljiPoruku answers
//                                     PutanjaZadnjeSlike(PATH)
// Until a script says otherwise both permissions are granted and the picker
// is cancelled.
class AppNativePolicies {
 public:
  // Adds the kinds and the defaults to `table`; both must outlive the table's use.
  explicit AppNativePolicies(NativePolicyTable& table, std::string hubObject = protocol::object::kHub);
  AppNativePolicies(const AppNativePolicies&) = delete;
  AppNativePolicies& operator=(const AppNativePolicies&) = delete;

  // The app the picker covers; until then a pick only answers.
  void attach(engine::Engine& engine) { engine_ = &engine; }

 private:
  void addPermissionKinds(NativePolicyTable& table);
  void addPickerKinds(NativePolicyTable& table);
  // The app in the background while the picker shows, then back; answers in between.
  void coverWithPicker(const std::optional<std::string>& picked, engine::NativeMessageQueue& answers);

  std::string hub_;
  engine::Engine* engine_ = nullptr;
};

}  // namespace hosts
