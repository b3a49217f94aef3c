/*
 * Registers the scripted answers to the app's permission and picture picker calls. The constructor
 * adds every kind to the table first and then sets the defaults, since the table refuses a kind it
 * doesn't know. A policy is made when it is set and runs later, once per call, when it posts its
 * answer to the hub object or throws. The picker policies also pause and resume the engine, which
 * they reach through the pointer set by attach().
 */
#include "hosts/headless/app_native_policies.h"

#include <array>

#include "engine/runtime/engine.h"

namespace hosts {
namespace {

struct PermissionAnswers {
  const char* request;
  const char* granted;
  const char* dialogArgument;  // what the two refusal dialogs are told
};
constexpr std::array<PermissionAnswers, 2> kPermissions{{
    {protocol::native::TraziPermisijuZaKameru, protocol::callback::ProsoPermisijuZaKameru, "camera"},
    {protocol::native::TraziPermisijuZaGaleriju, protocol::callback::ProsoPermisijuZaGaleriju, "writeExternal"},
}};

// Finds the row by the function called, so one policy kind serves both requests. A kind such as
// "grant" can be set on a function that is no permission request: the table accepts it, and the
// mistake shows only here, when the call is made.
const PermissionAnswers& permissionAsked(const engine::NativeCall& call, const std::string& kind) {
  for (const auto& permission : kPermissions)
    if (call.function == permission.request) return permission;
  throw engine::NativeCallError("the policy '" + kind + "' answers permission requests only, not " + call.function);
}

enum class Outcome { Granted, Refused, RefusedForever };

}  // namespace

AppNativePolicies::AppNativePolicies(NativePolicyTable& table, std::string hubObject) : hub_(std::move(hubObject)) {
  addPermissionKinds(table);
  addPickerKinds(table);
  // The result of set() isn't looked at, so these lines have to stay below the two that add the
  // kinds; before them "grant" and "cancel" would be unknown and no default would be set.
  for (const auto& permission : kPermissions) table.set(permission.request, std::array<std::string, 1>{"grant"});
  table.set(protocol::native::OdaberiSliku, std::array<std::string, 1>{"cancel"});
}

void AppNativePolicies::addPermissionKinds(NativePolicyTable& table) {
  const std::array<std::pair<const char*, Outcome>, 3> outcomes{{
      {"grant", Outcome::Granted},
      {"refuse", Outcome::Refused},
      {"refuse-forever", Outcome::RefusedForever},
  }};
  for (const auto& entry : outcomes) {
    table.addKind(entry.first, {},
                  [this, kind = std::string(entry.first),
                   outcome = entry.second](const std::vector<std::string>&) -> NativePolicy {
                    // The policy copies the kind and outcome but reaches hub_ through this, so it
                    // must not run after this object is gone. The kind is kept just for the error
                    // text.
                    return [this, kind, outcome](const engine::NativeCall& call, engine::NativeMessageQueue& answers) {
                      const PermissionAnswers& permission = permissionAsked(call, kind);
                      switch (outcome) {
                        case Outcome::Granted: answers.post({hub_, permission.granted, ""}); break;
                        case Outcome::Refused:
                          answers.post({hub_, protocol::callback::PrikaziPrviDijalog, permission.dialogArgument});
                          break;
                        case Outcome::RefusedForever:
                          answers.post({hub_, protocol::callback::PrikaziDrugiDijalog, permission.dialogArgument});
                          break;
                      }
                    };
                  });
  }
  table.addKind("silent", {}, [](const std::vector<std::string>&) -> NativePolicy {
    return [](const engine::NativeCall&, engine::NativeMessageQueue&) {};
  });
}

void AppNativePolicies::addPickerKinds(NativePolicyTable& table) {
  table.addKind("pick", {"PATH"}, [this](const std::vector<std::string>& words) -> NativePolicy {
    // The path is copied into the policy because the words are a temporary list that ends with the
    // set() call.
    return [this, path = words[0]](const engine::NativeCall&, engine::NativeMessageQueue& answers) {
      coverWithPicker(path, answers);
    };
  });
  table.addKind("cancel", {}, [this](const std::vector<std::string>&) -> NativePolicy {
    return [this](const engine::NativeCall&, engine::NativeMessageQueue& answers) {
      coverWithPicker(std::nullopt, answers);
    };
  });
  table.addKind("path", {"PATH"}, [this](const std::vector<std::string>& words) -> NativePolicy {
    // The whole message is built when the policy is set. Unlike "pick", this kind leaves the
    // engine's paused state alone.
    engine::NativeMessage answer{hub_, protocol::callback::PutanjaZadnjeSlike, words[0]};
    return [answer](const engine::NativeCall&, engine::NativeMessageQueue& answers) { answers.post(answer); };
  });
}

// Without an attached engine, or with one already paused, no pause state changes and a picked path
// is still posted. Resuming regardless would wake an app that the script had paused itself. A
// cancel passes no path: the app pauses and resumes with no message in between.
void AppNativePolicies::coverWithPicker(const std::optional<std::string>& picked, engine::NativeMessageQueue& answers) {
  // An app the script has already sent away stays away.
  bool covers = engine_ && !engine_->paused();
  if (covers) engine_->setPaused(true);
  if (picked) answers.post({hub_, protocol::callback::ZapamtiPutanju, *picked});
  if (covers) engine_->setPaused(false);
}

}  // namespace hosts
