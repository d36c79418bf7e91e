// Registration of the ledger, inbox, statistics, contract and achievement classes.
#include "career/CareerModelArchive.h"

#include "career/Achievement.h"
#include "career/Message.h"
#include "career/MoneyEntry.h"
#include "career/ResponseMessage.h"
#include "career/StatEntryNumber.h"
#include "career/StatFightHistory.h"
#include "career/UserEndorsementEntry.h"
#include "career/UserInvestmentEntry.h"
#include "platform/archive/Archivable.h"

namespace velmora {

void registerCareerModelClasses() {
    auto& registry = platform::ArchiveRegistry::shared();
    registry.add<MoneyEntry>("MoneyEntry");
    registry.add<Message>("Message");
    registry.add<ResponseMessage>("ResponseMessage");
    registry.add<StatEntry>("StatEntry");
    registry.add<StatEntryNumber>("StatEntryNumber");
    registry.add<StatEntryInt>("StatEntryInt");
    registry.add<StatEntryDouble>("StatEntryDouble");
    registry.add<StatEntryCurrency>("StatEntryCurrency");
    registry.add<StatFightHistory>("StatFightHistory");
    registry.add<Achievement>("Achievement");
    registry.add<UserInvestmentEntry>("UserInvestmentEntry");
    registry.add<UserEndorsementEntry>("UserEndorsementEntry");
}

}  // namespace velmora
