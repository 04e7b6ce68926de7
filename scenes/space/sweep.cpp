#include "scenes/space/sweep.hpp"

#include <ostream>

namespace scenes::space {

// Placeholder until the sweep runner lands: refuses clearly rather than pretending to sweep.
int runSweep(const SweepOptions&, std::ostream&, std::ostream& err) {
  err << "tridrive: the sweep is not available in this build\n";
  return 2;
}

}  // namespace scenes::space
