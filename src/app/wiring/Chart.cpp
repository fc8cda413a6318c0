#include "app/wiring/Wiring.h"
#include "chart/workspace/ChartPages.h"
#include "chart/workspace/ImagesPage.h"
#include "chart/workspace/UGestio_Visites.h"

void app::wireChart(Commands& commands)
{
    chart::visitPageMakers() = chart::chartPages();
    chart::visitPageMakers().push_back(chart::imagesPage());
    commands.provide("ActionVisita", [] {
        if (requireProfessional())
            ObrirFormulari<TFGestio_Visites>()->SBCitesClick();
    });
}
