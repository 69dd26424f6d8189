// Where each field of a save state lies in its bytes, found from the core's
// own order of them, for tests that change one field of an honest state.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/hosts/libretro/libretro_saved_run.h"

// A field; a byte array (the DAC, the shadow buffer) is a field of one-byte
// elements.
struct StateField {
  const void* in_layout;
  std::size_t offset, size, element;
};

// A state's fields, laid out once, to name a field by its member.
inline SavedRun& state_layout() {
  static SavedRun* run = new SavedRun;
  return *run;
}

inline const std::vector<StateField>& state_fields() {
  static const std::vector<StateField> all = [] {
    std::vector<StateField> fields;
    std::size_t offset = 0;
    each_field(state_layout(), [&](const auto& value) {
      const std::size_t size = sizeof value;
      fields.push_back({&value, offset, size, size > 8 ? 1 : size});
      offset += size;
    });
    return fields;
  }();
  return all;
}

// The field of state_layout()'s member.
inline const StateField& state_field(const void* member) {
  const std::vector<StateField>& all = state_fields();
  const auto found = std::find_if(all.begin(), all.end(), [member](const StateField& field) {
    return field.in_layout == member;
  });
  if (found == all.end()) std::abort();
  return *found;
}

// An element's value, little-endian as the core lays it down on x86 and ARM.
inline std::uint64_t field_value(const std::vector<std::uint8_t>& state, const StateField& field,
                                 std::size_t index = 0) {
  const std::size_t at = field.offset + index * field.element;
  std::uint64_t value = 0;
  for (std::size_t i = field.element; i-- > 0;) value = value << 8 | state[at + i];
  return value;
}

inline void set_field(std::vector<std::uint8_t>& state, const StateField& field,
                      std::uint64_t value, std::size_t index = 0) {
  const std::size_t at = field.offset + index * field.element;
  for (std::size_t i = 0; i < field.element; ++i, value >>= 8)
    state[at + i] = static_cast<std::uint8_t>(value);
}
