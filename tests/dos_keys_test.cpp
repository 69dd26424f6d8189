/*
 * Checks the path of a key from the host to DOS character input: a key or typed text becomes a
 * keystroke or nothing, and a ring buffer hands keystrokes out one code at a time. An extended key
 * is one keystroke in the buffer but two codes to its reader, which the buffer's tests count on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/pc/dos_keys.h"
#include "platform/pc/key_buffer.h"
#include "tests/dos_codes.h"
#include "tests/host_keys.h"

namespace {

using Codes = std::vector<int>;

TEST(DosKeys, EveryKeyGivesTheCodesDosWould) {
  for (const HostKeyCase& c : HostKeyCases) {
    expect_host_key(c,
                    {c.key, c.character, c.mods.shift, c.mods.ctrl, c.mods.alt, c.mods.num_lock});
  }
}

// Either flag alone suppresses the text, and so does anything outside printable ASCII, such as
// 0x7F. Codes{} means no keystroke, not a code of 0.
TEST(DosKeys, TypedTextIsItsAsciiByteUnlessCtrlOrAltIsHeld) {
  EXPECT_EQ(dos_codes(keystroke_for_text(U'8', false, false)), Codes{56});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'4', false, false)), Codes{52});
  EXPECT_EQ(dos_codes(keystroke_for_text(U' ', false, false)), Codes{32});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'~', false, false)), Codes{126});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'c', true, false)), Codes{});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'x', false, true)), Codes{});
  EXPECT_EQ(dos_codes(keystroke_for_text(U'\u00e9', false, false)), Codes{});
  EXPECT_EQ(dos_codes(keystroke_for_text(0x7F, false, false)), Codes{});
}

// Asks code_waiting before each take, since a 0 from take_code can also be the first half of an
// extended key.
std::vector<int> drain(KeyBuffer& buffer) {
  std::vector<int> read;
  while (code_waiting(buffer)) read.push_back(take_code(buffer));
  return read;
}

// Of the 20 keys, a to o stay and the last five are refused; the oldest are never overwritten.
TEST(KeyBuffer, HoldsFifteenKeystrokesAndDropsTheRest) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(put_keystroke(buffer, {static_cast<std::uint8_t>('a' + i), 0}), i < 15) << i;
  }
  std::vector<int> expected;
  for (int i = 0; i < 15; ++i) expected.push_back('a' + i);
  EXPECT_EQ(drain(buffer), expected);
  EXPECT_EQ(take_code(buffer), 0) << "nothing waits";
  // Drained, it takes keys again, and wraps around its ring.
  for (int round = 0; round < 40; ++round) {
    // Two keys a round for 40 rounds make 80, enough to pass the ring's end several times.
    ASSERT_TRUE(put_keystroke(buffer, {'8', 0}));
    ASSERT_TRUE(put_keystroke(buffer, {'4', 0}));
    ASSERT_EQ(drain(buffer), (std::vector<int>{'8', '4'}));
  }
}

TEST(KeyBuffer, ExtendedKeyReadsAsZeroThenItsScanCode) {
  KeyBuffer buffer;
  put_keystroke(buffer, {0, 72});
  put_keystroke(buffer, {'6', 0});
  EXPECT_EQ(drain(buffer), (std::vector<int>{0, 72, '6'}));

  // Once its 0 is read the key's slot is free, while its scan code waits.
  for (int i = 0; i < 15; ++i) put_keystroke(buffer, {0, static_cast<std::uint8_t>(59 + i)});
  EXPECT_EQ(take_code(buffer), 0);
  EXPECT_TRUE(put_keystroke(buffer, {27, 0}));
  EXPECT_FALSE(put_keystroke(buffer, {27, 0}));
  const std::vector<int> rest = drain(buffer);
  // The scan code 59 still pending, two codes for each of the 14 other extended keys, then the 27:
  // 30 in all.
  ASSERT_EQ(rest.size(), 1u + 14u * 2u + 1u);
  EXPECT_EQ(rest.front(), 59);
  EXPECT_EQ(rest.back(), 27);
}

}  // namespace
