// Registration of the inner saved classes of the money, inbox, statistics, investment,
// endorsement and achievement components (ledger lines, messages, counters, contracts).
#pragma once

namespace velmora {

void registerCareerModelClasses();

}  // namespace velmora
