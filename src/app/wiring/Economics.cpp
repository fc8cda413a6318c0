#include "app/wiring/Wiring.h"
#include "economics/frontdesk/UGestio_Economica.h"

void app::wireEconomics(Commands& commands)
{
    // The front desk.
    commands.opens<TFGestio_Economica>("ActionFacturacio");
}
