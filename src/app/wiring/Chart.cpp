#include "app/wiring/Wiring.h"
#include "chart/workspace/UGestio_Visites.h"

void app::wireChart(Commands& commands)
{
    commands.provide("ActionVisita", [] {
        if (requireProfessional())
            ObrirFormulari<TFGestio_Visites>()->SBCitesClick();
    });
}
