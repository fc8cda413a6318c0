#include "app/wiring/Wiring.h"
#include "warehouse/catalogues/UMGTaulesMag.h"
#include "warehouse/laboratory/UArchivo_Lab.h"
#include "warehouse/laboratory/ULaboratorio.h"

void app::wireWarehouse(Commands& commands)
{
    commands.opens<TFArchivo_Lab>("Archivo_Lab");
    commands.opens<TFMGTaulesMag>("AMGTaules");
    commands.opens<TFLaboratorio>("AControl_laboratoris");
}
