/*
 * Picks out, from the key and its modifiers, the presses the host handles itself, and gives None
 * for the rest.
 */
#include "platform/player/window_keys.h"

HostAction host_action_for(const HostKeyPress& press) {
  if (press.key == HostKey::F11) return HostAction::ToggleFullscreen;
  if (press.alt && (press.key == HostKey::Enter || press.key == HostKey::KeypadEnter)) {
    return HostAction::ToggleFullscreen;
  }
  if (press.ctrl &&
      (press.key == HostKey::Pause || (press.key == HostKey::Letter && press.character == 'c'))) {
    return HostAction::Break;
  }
  return HostAction::None;
}
