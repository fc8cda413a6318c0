#pragma once

#include "support/Clinic.h"
#include "support/Grids.h"

#include <QCheckBox>

/// On a page of a window of catalogues, the auxiliary tables' or the warehouse's, adds a row ("neInsertar") or edits
/// the current one ("neEditar"), and saves it.
template <class Catalogues>
void catalogueRow(Catalogues& catalogues, const QString& page, const QString& command,
                  const std::vector<std::pair<QString, QString>>& fields)
{
    click(catalogues, page);
    auto& rows = catalogues.page(page);
    click(rows, command);
    for (const auto& [field, text] : fields)
        enter(rows, field, text);
    click(rows, "neGravar");
    EXPECT_FALSE(rows.table.isEditing()) << page.toStdString();
}

/// A clinic that a test sets up through its windows, as its staff would.
class ClinicBeingSetUp : public Clinic {
protected:
    using Clinic::Clinic;

    /// In the professionals' window, enters "RUIZ PONS, ANA" (code AR) with quarter-hour slots from nine to two and
    /// four to eight on the first `weekdays` days of a period from a week before `from` to a year after it. Returns
    /// how many days of the week the period has.
    int enterProfessional(QWidget& window, QDate from, int weekdays = 7)
    {
        click(window, "neInsertar");
        type(window, "ePRFNOM", "ana");
        type(window, "ePRFCOGNOMS", "ruiz pons");
        type(window, "ePRFCODI", "ar");
        expectQuestion("Establecer relaciones de confianza", Answer::Yes);
        expectMessage("Las relaciones de confianza se han creado correctamente");
        click(window, "neGravar");

        click(window, "tsHoraris");
        const QWidget& bar = find(window, "NavPeriodes");
        click(bar, "nvInsertar");
        type(window, "ePERNOM", "todo el año");
        type(window, "ePERINICI", from.addDays(-7).toString("dd/MM/yyyy"));
        type(window, "ePERFINAL", from.addYears(1).toString("dd/MM/yyyy"));
        click(bar, "nvGravar");
        const int days = find<TDadesGrid>(window, "DBGHoraris").dataSet()->recordCount();
        for (int day = 0; day < std::min(weekdays, days); ++day) {
            onDialog("FHoraris", [](QDialog& timetable) {
                for (const char* half : {"DBC1", "DBC2", "DBC3"})
                    find<QCheckBox>(timetable, half).setChecked(true);
                for (const auto& [field, time] : {std::pair{"E1", "0900"}, std::pair{"E2", "1400"},
                                                  std::pair{"E3", "1600"}, std::pair{"E4", "2000"}})
                    type(timetable, field, time);
                type(timetable, "EInterval", "15");
                click(timetable, "SBOk");
            });
            doubleClickCell(window, "DBGHoraris", day, "ESTDIATEXT");
        }
        return days;
    }
};
