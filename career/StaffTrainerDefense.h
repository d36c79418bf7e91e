// A defence trainer: a coach giving shards of kind 1.
#pragma once
#include "career/StaffShard.h"

namespace velmora {

class StaffTrainerDefense : public StaffShard {
public:
    int32_t getShardType() const override { return 1; }
    const char* archiveClassName() const override { return "StaffTrainerDefense"; }
};

}  // namespace velmora
