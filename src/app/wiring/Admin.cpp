#include "admin/catalogues/UTaules.h"
#include "app/wiring/Wiring.h"

void app::wireAdmin(Commands& commands)
{
    commands.opens<TFTaules>("ActionTaules");
}
