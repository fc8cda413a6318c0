/*
 * Shows a patient's history in two grids: a list of appointments and treatments, and a calendar
 * with a row per month and a column per day. The host sets the public fields and then calls Abrir,
 * which fills the specialities and loads both grids. Both queries take their common parameters
 * from selection, so they agree on patient and speciality. Choosing another speciality reloads
 * both; the detail box reloads only the list.
 */
#include "patients/visits/UfrVisitasPac.h"

#include "controls/grid/DadesGrid.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "patients/visits/StateIcons.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace {

// Has to equal the default of Modul and the registro of the row that stands for all specialities.
constexpr int allSpecialities = -1;
constexpr int iconWidth = 24;

GridColumn stateColumn(const QString& field, const QString& title)
{
    return GridColumn(field, title).pixels(iconWidth).icon([field](const data::Record& row) {
        // Null is tested first because state 0 has a picture of its own, and a day without an
        // appointment must stay blank.
        return row[field].isNull() ? QIcon() : patients::stateIcon(row[field].toInt());
    });
}

GridColumn markColumn(const QString& field, const QString& title, const QString& picture)
{
    return GridColumn(field, title).icon([field, mark = icon(picture)](const data::Record& row) {
        return row[field].toInt() != 0 ? mark : QIcon();
    });
}

void styleLine(const data::Record& row, const GridColumn& column, CellStyle& style)
{
    const QString& field = column.FieldName;
    // Rows of TIPUS 1 return here with their normal colours; the others turn grey, on pale blue
    // except under professional, date and time.
    if (row["TIPUS"].toInt() == 1) {
        style.bold = field == "PROFESIONAL" || field == "TEXT";
        return;
    }
    style.text = QColor(107, 107, 107);
    if (field != "PROFESIONAL" && field != "FECHA" && field != "HORA")
        style.background = QColor(217, 245, 255);
}

}  // namespace

// Members are initialised in the order the class declares them: the connection before the queries
// that use it, and m_appointments before the list that is given its address.
TfrVisitasPac::TfrVisitasPac(QWidget* parent)
    : Frame("frVisitasPac", parent), m_db(DMArxius.FIBDades()),
      m_appointments(
          m_db, "select * from dame_citas_paciente(:pacregistre, :detallat, :preus, :mod_ini, :mod_fin, :usuario)"),
      m_months(m_db, "select * from dame_visitas_paciente(:pacregistre, :mod_ini, :mod_fin, :usuario) "
                     "order by any_old desc, mes_old desc"),
      m_speciality(named("cbEspecialitat", new QComboBox)),
      m_detail(named("chDetall", new QCheckBox(tr("Mostrar detalle visitas")))),
      m_openTreatments(button("sbOberts", tr("Tratamientos en curso y Bonos"), "view-calendar-tasks",
                              [this] { requestOpenTreatments(); })),
      m_list(makeList())
{
    // The specialities arrive after construction, in Abrir, so the width has to follow the
    // contents each time they change.
    m_speciality->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Column{
        Row{tr("Seleccionar especialidad médica"), m_speciality, space(), m_detail, stretch(), m_openTreatments},
        grow(SplitColumn{grow(m_list, 2), grow(makeCalendar())}),
    }
        .attachTo(this);

    // activated fires only when the user chooses, so filling the box and setting its index in
    // Abrir does not start extra loads.
    on(m_speciality, &QComboBox::activated, this, [this] {
        MostrarVisitas();
        MostrarTotales();
    });
    on(m_detail, &QCheckBox::toggled, this, [this] { MostrarVisitas(); });
}

TDadesGrid* TfrVisitasPac::makeList()
{
    auto* list = new TDadesGrid("gVisites", &m_appointments,
                                {
                                    stateColumn("ICONO", " "),
                                    {"FECHA", tr("Fecha"), 10},
                                    {"HORA", tr("Hora"), 5},
                                    GridColumn("PROFESIONAL", tr("Profesional"), 16).stretch(),
                                    {"ESPECIALITAT", tr("Especialidad"), 13},
                                    GridColumn("TEXT", tr("Tratamiento/Observaciones"), 28).stretch(),
                                    {"UNITATS", tr("Unds. "), 3},
                                    GridColumn("IMPORT", tr("Imp. Priv."), 8).money(),
                                    GridColumn("COBRAT", tr("Cobrado "), 8).money(),
                                    GridColumn("IMPORT_MUTUA", tr("I. Mutua "), 8).money(),
                                    GridColumn("COBRAT_MUTUA", tr("Cobrado "), 8).money(),
                                    {"PRESSUPOST", tr("Presupuesto"), 10},
                                    markColumn("TANCAT", tr("Fin"), "checkmark"),
                                    markColumn("BONUS", tr("Bono"), "tag"),
                                    markColumn("LIQUIDAT", tr("Liq."), "object-locked"),
                                },
                                {.HighlightColor = QColor(202, 242, 255), .HighlightFontColor = Qt::black});
    list->OnApplyCellAttribute = styleLine;
    return list;
}

TDadesGrid* TfrVisitasPac::makeCalendar()
{
    GridColumns columns{GridColumn("PERIODO", tr("Mes"), 8).stretch()};
    // The field names are padded to two digits while the titles are not: day 7 reads DIA07 under
    // the title 7.
    for (int day = 1; day <= 31; ++day)
        columns.push_back(stateColumn(QString("DIA%1").arg(day, 2, 10, QChar('0')), QString::number(day)).pixels(28));
    return new TDadesGrid("gCalendari", &m_months, columns,
                          {.HighlightColor = QColor(202, 242, 255), .HighlightFontColor = Qt::black});
}

void TfrVisitasPac::Abrir()
{
    // Checked only at this moment, so the host must connect the signal before it calls Abrir.
    m_openTreatments->setVisible(isSignalConnected(QMetaMethod::fromSignal(&TfrVisitasPac::openTreatmentsRequested)));
    // Emptied first, so that a second call does not list the specialities twice.
    m_speciality->clear();
    for (const db::Row& row : m_db.select("select * from dame_especialidades")) {
        // The procedure's first row stands for all of them, and is named in Spanish; the others are the clinic's.
        const int module = row["registro"].toInt();
        m_speciality->addItem(module == allSpecialities ? tr("TODAS") : row["especialidad"].toString(), module);
    }
    // findData gives -1 when Modul is not in the list; the first entry is chosen then.
    m_speciality->setCurrentIndex(std::max(0, m_speciality->findData(Modul)));
    MostrarVisitas();
    MostrarTotales();
}

db::Params TfrVisitasPac::selection() const
{
    // Before Abrir the box is empty and its data would read as 0, a module number, so the count is
    // checked first. A single speciality becomes a range of one, 12 to 12 for instance, and all of
    // them become 0 to 9,999,999.
    const int module = m_speciality->count() ? m_speciality->currentData().toInt() : allSpecialities;
    return {{"pacregistre", Pacient},
            {"mod_ini", module == allSpecialities ? 0 : module},
            {"mod_fin", module == allSpecialities ? 9'999'999 : module},
            {"usuario", FValors.Usuari}};
}

void TfrVisitasPac::MostrarVisitas()
{
    const bool detailed = m_detail->isChecked();
    for (const char* field : {"UNITATS", "PRESSUPOST", "TANCAT", "BONUS", "LIQUIDAT"})
        m_list->setColumnVisible(field, detailed);
    // The price columns need both the detail and the host's permission in AmbPreus; the same two
    // values go to the query below, so columns and rows stay in step.
    for (const char* field : {"IMPORT", "COBRAT", "IMPORT_MUTUA", "COBRAT_MUTUA"})
        m_list->setColumnVisible(field, detailed && AmbPreus);
    // Only the appointments query has these two parameters, which is why they are added here and
    // not in selection.
    m_appointments.open(selection().set("detallat", int(detailed)).set("preus", int(AmbPreus)));
}

void TfrVisitasPac::MostrarTotales()
{
    m_months.open(selection());
}

void TfrVisitasPac::requestOpenTreatments()
{
    // The latest visit is the one with the highest visregistre, not the latest date. An aggregate
    // gives one row even when the patient has no visits.
    emit openTreatmentsRequested(
        m_db.selectValue("select max(visregistre) from visites where pacregistre = :pacient", {{"pacient", Pacient}})
            .toInt());
}
