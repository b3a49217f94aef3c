// Driver scripts; any one-line text quoted as a token reads back as that text.
#include "hosts/headless/app_native_policies.h"
#include "hosts/headless/script_parser.h"
#include "hosts/headless/script_tokenizer.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Both tables are built once and kept for later inputs in the process; policies comes first
  // because appPolicies is constructed from it.
  static hosts::NativePolicyTable policies;
  static hosts::AppNativePolicies appPolicies(policies);
  const hosts::ParsedScript script = hosts::parseScript(text, policies);
  FUZZ_CHECK(script.errors.empty() || script.commands.size() + script.errors.size() > 0);

  if (text.find('\n') != std::string_view::npos) return 0;
  std::string error;
  // The trailing note must be dropped as a comment, leaving two tokens: dump and the quoted text.
  // Any # or quote inside the text has to stay part of its token.
  const auto tokens = hosts::tokenizeScriptLine("dump " + hosts::quoteScriptToken(text) + " # note", error);
  FUZZ_CHECK(tokens && tokens->size() == 2);
  FUZZ_CHECK((*tokens)[1].text == text && (*tokens)[1].quoted);
  return 0;
}
