// A fitness coach: a coach giving shards of kind 0.
#pragma once
#include "career/StaffShard.h"

namespace velmora {

class StaffFitnessCoach : public StaffShard {
public:
    int32_t getShardType() const override { return 0; }
    const char* archiveClassName() const override { return "StaffFitnessCoach"; }
};

}  // namespace velmora
