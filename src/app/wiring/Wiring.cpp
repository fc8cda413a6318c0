#include "app/wiring/Wiring.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"

namespace app {

bool requireProfessional()
{
    return DMArxius.FIBDades().exists("select 1 from s_professionals where prfregistre <> 0") || MissatgeNum(145);
}

Commands wireModules()
{
    Commands commands;
    for (const auto wire :
         {wireCore, wireListings, wirePatients, wireAgenda, wireChart, wireWarehouse, wireEconomics, wireAdmin})
        wire(commands);
    return commands;
}

}  // namespace app
