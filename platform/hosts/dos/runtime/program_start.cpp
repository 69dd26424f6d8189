#include "platform/hosts/dos/runtime/program_start.h"

#include <cstdint>

#include "platform/hosts/dos/runtime/real_mode.h"

extern "C" {
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
}

namespace {

// Fields of the program segment prefix, at the program's offset 0.
constexpr std::uint32_t EnvironmentField = 0x2C;
constexpr std::uint32_t CommandTailField = 0x80;

template <typename T>
const T& psp_field(std::uint32_t offset) {
  return *at_linear_address<const T>(dos_load_base + offset);
}

// After the environment's last string and its empty one, DOS 3 and later put
// a count and the full path of the program file.
const char* program_path() {
  const auto segment = psp_field<std::uint16_t>(EnvironmentField);
  const char* entry = at_linear_address<const char>(static_cast<std::uint32_t>(segment) << 4);
  while (*entry != '\0') {
    while (*entry != '\0') ++entry;
    ++entry;
  }
  const auto* count = reinterpret_cast<const std::uint8_t*>(entry + 1);
  return count[0] | count[1] ? entry + 3 : "";
}

}  // namespace

void run_static_constructors() {
  for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor)
    (*constructor)();
}

void read_command_line(CommandLine& line) {
  const auto length = psp_field<std::uint8_t>(CommandTailField);
  const char* tail = &psp_field<char>(CommandTailField + 1);
  split_command_line(program_path(), tail, length, line);
}
