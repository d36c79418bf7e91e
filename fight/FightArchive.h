// Registers the fight engine's archivable classes (the bout record and the purse) with the
// keyed-archive registry, so a decoder may create them.
#pragma once

namespace velmora {

void registerFightArchiveClasses();

}  // namespace velmora
