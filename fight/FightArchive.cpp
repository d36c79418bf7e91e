// The fight engine's archivable classes.
#include "fight/FightArchive.h"

#include "fight/FightReward.h"
#include "fight/Result.h"

namespace velmora {

void registerFightArchiveClasses() {
    auto& registry = platform::ArchiveRegistry::shared();
    registry.add<Result>("Result");
    registry.add<FightReward>("FightReward");
}

}  // namespace velmora
