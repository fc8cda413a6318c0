#include "app/wiring/Wiring.h"
#include "warehouse/adjustments/UMGRegularitzacions.h"
#include "warehouse/articles/UMGArticles.h"
#include "warehouse/articles/UMGProveidors.h"
#include "warehouse/catalogues/UMGTaulesMag.h"
#include "warehouse/control/OrderControl.h"
#include "warehouse/laboratory/UArchivo_Lab.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/orders/OrderWindow.h"
#include "warehouse/query/UMGConsultaMov.h"

void app::wireWarehouse(Commands& commands)
{
    commands.opens<TFArchivo_Lab>("Archivo_Lab");
    commands.opens<TFMGTaulesMag>("AMGTaules");
    commands.opens<TFMGArticles>("AMGArticles");
    commands.opens<TFMGProveidors>("AMGProveidors");
    commands.opens<TFMGConsultaMov>("AMGConsultaMov");
    commands.opens<TFMGRegularitzacions>("AMGRegularitzacions");
    commands.opens<TFMGEntradesMag>("AMGEntradesMag");
    commands.opens<TFMGSortidesMag>("AMGConsumoInt");
    commands.opens<TFMGComandes>("AMGComandes");
    commands.opens<TFMGConsumsInt>("AMGComandesInt");
    commands.opens<TFLaboratorio>("AControl_laboratoris");
}
