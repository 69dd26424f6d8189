// The game's platform functions on the PC every emulating host shares: the
// VGA in the PC's monitor, the BIOS keyboard in its keyboard, the console in
// what it printed. The host comes in only where it differs (pc_host.h).
#include "platform/machine/pc_host.h"
#include "platform/pc/dos_line_ends.h"
#include "platform/platform.h"

Screen& screen() { return the_pc().monitor.vga.screen; }

void set_video_mode(int mode) {
  Pc& pc = the_pc();
  host_switch_mode(pc, mode);
  set_monitor_mode(pc.monitor, mode, host_clock_ns(pc));
  clear_text_screen(pc.text);
  pc.mode_switches.push_back(mode);
}

void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  Pc& pc = the_pc();
  load_dac_entry(pc.monitor.vga, index, red, green, blue);
  if (index == 0) note_border_colour(pc.monitor, host_clock_ns(pc));
  ++pc.palette_writes;
}

// Nothing can change the Screen or the DAC while the game waits, so the
// picture shown is the one the beam draws from the retrace on.
void wait_vertical_retrace() {
  Pc& pc = the_pc();
  const std::int64_t retrace = begin_monitor_retrace(pc.monitor, host_clock_ns(pc));
  host_show_retrace(pc, retrace);
  pc.monitor.last_retrace_ns = host_wait_for_retrace(pc, retrace);
  // The host's input is taken when the game next looks for a key.
  pass_keyboard_retrace(pc.keyboard);
}

int key_available() {
  Pc& pc = the_pc();
  host_take_input(pc);
  note_key_look(pc.keyboard);
  return keys_waiting(pc.keyboard) > 0 ? 1 : 0;
}

int read_key() {
  Pc& pc = the_pc();
  host_take_input(pc);
  while (keys_waiting(pc.keyboard) == 0 && !pc.stop && host_wait_for_input(pc)) {
  }
  return take_key(pc.keyboard);
}

void print_text(const char* text) {
  Pc& pc = the_pc();
  const std::string out = with_dos_line_ends(text);
  pc.printed += out;
  write_teletype(pc.text, out);
  host_print(pc, out);
}

bool stop_requested() { return the_pc().stop; }
