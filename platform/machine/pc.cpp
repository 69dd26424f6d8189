#include "platform/machine/pc.h"

#include <memory>

namespace {

std::unique_ptr<Pc>& pc_in_use() {
  static std::unique_ptr<Pc> pc = std::make_unique<Pc>();
  return pc;
}

}  // namespace

Pc& the_pc() { return *pc_in_use(); }

Pc& restart_pc() {
  pc_in_use() = std::make_unique<Pc>();
  return the_pc();
}
