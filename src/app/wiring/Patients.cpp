#include "app/wiring/Wiring.h"
#include "patients/antecedents/UAntecedents.h"
#include "patients/record/UPacPendents.h"
#include "patients/record/UPacients2.h"

void app::wirePatients(Commands& commands)
{
    commands.opens<TFPacients2>("ActionPacients");
    commands.opens<TFPAcPendents>("ActionPacPendents");
    commands.opens<TFAntecedents>("ActionAntecedents");
}
