// The scenario parser on arbitrary text. The input is followed by a line no verb accepts, so the
// whole script is tokenized and validated (a script is parsed whole before anything runs) and
// then refused: nothing runs, and the one world stays as it was for the next input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"

namespace {

struct Harness {
  engine::World world;
  std::ostringstream out;
  engine::scenario::Driver driver{world, out};
};

Harness& harness() {
  static Harness h;  // one world for the whole run: a world costs a data directory and a store
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Harness& h = harness();

  // Every line on its own through the tokenizer.
  std::string error;
  std::size_t begin = 0;
  while (begin <= input.size()) {
    const std::size_t end = std::min(input.find('\n', begin), input.size());
    (void)engine::scenario::Driver::tokenize(input.substr(begin, end - begin), error);
    begin = end + 1;
  }

  std::string script(input);
  script += "\n\x01fuzz-end\n";
  const auto result = h.driver.runScript(script, "fuzz");
  // The closing line cannot be a command, so the parse must refuse the script.
  if (result.outcome != engine::scenario::Outcome::SyntaxError) __builtin_trap();
  h.world.log().clearHistory();
  return 0;
}
