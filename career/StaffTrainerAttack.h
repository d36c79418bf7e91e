// A attack trainer: a coach giving shards of kind 2.
#pragma once
#include "career/StaffShard.h"

namespace velmora {

class StaffTrainerAttack : public StaffShard {
public:
    int32_t getShardType() const override { return 2; }
    const char* archiveClassName() const override { return "StaffTrainerAttack"; }
};

}  // namespace velmora
