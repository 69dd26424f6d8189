/*
 * Owns the running PC; replacing it leaves earlier references dangling.
 */
#include "platform/machine/pc.h"

std::unique_ptr<Pc> running_pc = std::make_unique<Pc>();

Pc& restart_pc() {
  running_pc = std::make_unique<Pc>();
  return the_pc();
}
