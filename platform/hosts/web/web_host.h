// The browser host's state, shared by its video and keyboard halves.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/monitor/monitor.h"
#include "platform/pc/key_buffer.h"
#include "platform/player/scripted_keyboard.h"
#include "platform/player/text/key_script.h"

struct WebHost {
  WebHost() { monitor.vga.pixel_order = PixelOrder::Abgr; }  // a canvas's byte order

  Monitor monitor;
  KeyBuffer keys;
  std::vector<std::uint32_t> pixels;  // the canvas, composed here

  // Keys from the page's address, typed at the frames they name: the same
  // scripted game as the replay tool plays.
  std::vector<ScriptedKey> script;
  ScriptedKeyboard scripted;
  // What waits to be read, in the order it came, so that the game reads it
  // in the order the key log keeps: true for a scripted key, false for a
  // keystroke typed into the buffer.
  std::deque<bool> arrivals;

  char key_text[2][32]{};  // the page's latest key event: its code, its key

  // What the loop left when it returned, for the page's debug hook.
  Screen final_screen{};
  Dac final_dac{};
};

WebHost& web_host();

// Hands the page the keys this game was played with, typed and scripted, as
// the game ends.
void hand_over_kept_keys(const WebHost& host);

// Types the scripted keys whose frame has come.
void type_scripted_keys(WebHost& host);

// The page's clock, performance.now(), in nanoseconds.
std::int64_t page_clock_ns();
