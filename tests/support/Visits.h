#pragma once

// Working the visit workspace as the dentist would.

#include "chart/workspace/UGestio_Visites.h"
#include "support/Grids.h"

#include <QDateEdit>

/// In the visit workspace, shows the day's appointments of the professional, as the list names her, and opens the
/// visit of that appointment with a double click on it.
inline void openFromTheDay(TFGestio_Visites& workspace, const QString& professional, QDate day, int cita)
{
    click(workspace, "SBCites");
    choose(workspace, "CB", professional);
    find<QDateEdit>(workspace, "DTPFecha").setDate(day);
    settle();
    doubleClickRow(workspace, "DadesGrid3", "CITREGISTRE", cita, "PACNOMCOMPLERT");
}
