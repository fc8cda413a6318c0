#include "admin/catalogues/UTaules.h"
#include "admin/dashboard/UCuadroMando.h"
#include "admin/settings/UParametres.h"
#include "admin/tariffs/UTarifes.h"
#include "admin/treatments/UGrups_Tractaments.h"
#include "admin/treatments/UTractaments.h"
#include "app/wiring/Wiring.h"

void app::wireAdmin(Commands& commands)
{
    commands.opens<TFTaules>("ActionTaules");
    commands.opens<TFGrups_Tractaments>("ActionGrupsTractaments");
    commands.opens<TFTractaments>("ActionTractaments");
    commands.opens<TFTarifes>("ActionTarifes");
    commands.opens<TFParametres>("AParametres");
    commands.opens<TFCuadroMando>("ACuadroMando");
}
