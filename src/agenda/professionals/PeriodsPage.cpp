/*
 * Builds two pages of a professional's settings, both following the professionals query they are
 * given. On the first, TPeriodes is the detail of that query and THoraris the detail of TPeriodes,
 * so moving between professionals or periods brings the matching week along. New records are
 * filled in by newRecord handlers and checked by beforePost handlers, which stop a save by
 * throwing Abort. followPeriod brings the first page's controls into line after changes of state,
 * row or week. The second page handles absences in a single table and warns of appointments that
 * fall inside the range.
 */
#include "agenda/professionals/PeriodsPage.h"

#include "agenda/schedules/UCopiarHorarios.h"
#include "agenda/schedules/UHoraris.h"
#include "agenda/schedules/WorkingHours.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"

using namespace forms;

namespace agenda {

namespace {

QString incomplete()
{
    return QObject::tr("Es necesario rellenar todos los campos");
}

/// "__:__" is how a half not worked is stored; the grid leaves it blank.
TDadesGridColumn hour(const QString& field, const QString& title)
{
    // One underscore is enough to blank the cell: "09:30" is shown as it is, while "__:__" and a
    // half-filled "09:__" both come out empty.
    return TDadesGridColumn(field, title, 8).centred().text([field](const data::Record& row) {
        const QString text = row[field].toString();
        return text.contains('_') ? QString() : text;
    });
}

}  // namespace

// The professionals query and the identity widget are kept by reference and by pointer and used
// from later events, so both must outlive the page's use of them.
PeriodsPage::PeriodsPage(data::Query& professionals, QWidget* identity)
    : TPeriodes(professionals.connection(),
                {.select = "select * from periodes where prfregistre = :prfregistre order by perinici",
                 .table = "periodes",
                 .key = "PERREGISTRE"}),
      THoraris(professionals.connection(),
               "select * from whoraris where perregistre = :perregistre and estdia <= :ultim order by estdia"),
      m_professionals(professionals), m_identity(identity), m_heading(heading({}, "lHorari")),
      m_week(new TDadesGrid(
          "DBGHoraris", &THoraris,
          {TDadesGridColumn("ESTDIATEXT", tr("Dia"), 12).text([](const data::Record& row) {
               return weekdayName(row["ESTDIA"].toInt());
           }),
           hour("ESTHORA1TEXT", tr("Hora inicio mañana")), hour("ESTHORA2TEXT", tr("Hora final mañana")),
           hour("ESTHORA3TEXT", tr("Hora inicio tarde")), hour("ESTHORA4TEXT", tr("Hora final tarde")),
           TDadesGridColumn("ESTINTERVAL", tr("Intervalo (minutos)"), 10).centred().text([](const data::Record& row) {
               return row["ESTINTERVAL"].toInt() == 0 ? QString() : row["ESTINTERVAL"].toString();
           })}))
{
    auto* navigator = new TNavV("NavPeriodes", TPeriodes);
    navigator->OnClickBotonAdicional = [this] { copyTimetable(); };
    navigator->button(nvEspecial)->setToolTip(tr("Copiar horario de otro periodo"));
    auto* name = new TDBEditLabel("ePERNOM", tr("Nombre periodo"), TPeriodes, "PERNOM", {.Majuscules = true});
    navigator->EditControl = name->Dbedit;
    QAction* edit = action(this, "Editarhorario1", tr("Editar horario"), "document-edit", [this] { editWeekday(); });
    setContextMenu(m_week, {edit});
    auto* periods = new TDadesGrid("DBGPeriodes", &TPeriodes,
                                   {GridColumn("PERNOM", tr("Nombre periodo"), 24).stretch(),
                                    {"PERINICI", tr("Fecha inicio"), 11},
                                    {"PERFINAL", tr("Fecha final"), 11}});
    periods->setMinimumHeight(navigator->sizeHint().height());
    Column{
        Row{grow(periods), navigator},
        Row{grow(name), new TDBDtLabel("ePERINICI", tr("Fecha inicio"), TPeriodes, "PERINICI"),
            new TDBDtLabel("ePERFINAL", tr("Fecha final"), TPeriodes, "PERFINAL")},
        m_heading,
        grow(m_week),
        note(tr("Doble clic en un día para cambiar su horario.")),
    }
        .attachTo(this, 0);

    TPeriodes.autoEdit = false;
    TPeriodes.setMaster(professionals);
    THoraris.setMaster(TPeriodes);
    // The last weekday to read: with usa_domingo at 1 the limit is 8 and rows up to estdia 8
    // appear; otherwise it is 7 and row 8 is left out. It is read once, when the page is built.
    THoraris.setParam("ultim", professionals.connection()
                                   .selectValue("select iif(usa_domingo = 1, 8, 7) from parametres where terminal = 1")
                                   .toInt());
    TPeriodes.newRecord.add(this, [this] { fillNewPeriod(); });
    TPeriodes.beforePost.add(this, [this] { checkPeriod(); });
    TPeriodes.stateChange.add(this, [this] { followPeriod(); });
    // A new period's weekdays are written by the database as it is stored.
    for (Event<>* ended : {&TPeriodes.afterPost, &TPeriodes.afterCancel})
        ended->add(this, [this] {
            // Reopened after a cancel as well, so the week is again that of the period the list
            // returns to.
            THoraris.reopen();
            followPeriod();
        });
    TPeriodes.afterScroll.add(this, [this] { followPeriod(); });
    // Whether the grid is enabled depends on THoraris having rows, so the state is worked out
    // again once the week has been loaded.
    THoraris.afterOpen.add(this, [this] { followPeriod(); });
    m_week->OnDblClick.add(this, [this] { editWeekday(); });
}

// Both dates start as today, a range checkPeriod accepts; the name is left unset, so the user must
// enter one before the period can be stored.
void PeriodsPage::fillNewPeriod()
{
    TPeriodes.set({{"PERREGISTRE", core::nextId(TPeriodes.connection(), "C_PERIODES")},
                   {"PRFREGISTRE", m_professionals["PRFREGISTRE"]},
                   {"PERLIMIT", 1},
                   {"PERINICI", Clock::today()},
                   {"PERFINAL", Clock::today()}});
}

// Runs before each post. The user is told the reason first, and the Abort then leaves the handler
// so that the post does not go on.
void PeriodsPage::checkPeriod()
{
    if (TPeriodes["PERNOM"].toString().trimmed().isEmpty()) {
        Missatge(Msg::Attention, tr("Atención"), incomplete());
        throw Abort();
    }
    // Equal dates pass, so a period of one day is valid: 1 May to 1 May is accepted, 2 May to 1
    // May is refused.
    if (TPeriodes["PERFINAL"].toDate() < TPeriodes["PERINICI"].toDate()) {
        MissatgeNum(28);
        throw Abort();
    }
}

/// The professional may not change under a period being written, and the week is that of the period shown.
void PeriodsPage::followPeriod()
{
    const bool editing = TPeriodes.isEditing();
    m_identity->setEnabled(!editing);
    // The week stays locked while its period is being edited, and also when there are no weekdays
    // to change.
    m_week->setEnabled(!editing && !THoraris.isEmpty());
    m_heading->setText(TPeriodes.isEmpty() ? tr("Sin periodos de horario")
                                           : tr("Horario semanal del periodo ") + TPeriodes["PERNOM"].toString());
}

void PeriodsPage::editWeekday()
{
    // The double click and the context menu both arrive here, so the check is made here too
    // instead of relying on the disabled grid.
    if (TPeriodes.isEditing() || THoraris.isEmpty())
        return;
    // Kept because reopening THoraris does not keep the current row; locate then puts the cursor
    // back on the weekday just edited.
    const int weekday = THoraris["ESTDIA"].toInt();
    if (TFHoraris(this).Mostrar(TPeriodes["PERREGISTRE"].toInt(), weekday)) {
        THoraris.reopen();
        THoraris.locate("ESTDIA", weekday);
    }
}

void PeriodsPage::copyTimetable()
{
    if (m_professionals.isEmpty())
        return;
    TFCopiarHorarios copy(this);
    // The copy may have altered this professional's periods, so TPeriodes is read again, and the
    // week follows as its detail.
    if (copy.Mostrar(m_professionals["PRFREGISTRE"].toInt(), m_professionals["PRFNOMCOMPLERT"].toString()))
        TPeriodes.reopen();
}

AbsencesPage::AbsencesPage(data::Query& professionals)
    : tFestius(professionals.connection(),
               {.select = "select * from festius where prfregistre = :prfregistre order by fesdatainici",
                .table = "festius",
                .key = "FESREGISTRE"})
{
    // One list of values and captions serves both the grid column and the choice below, so the two
    // cannot disagree.
    const controls::Choice::Options kinds{{0, tr("Todo el día")}, {1, tr("Solo mañana")}, {2, tr("Solo tarde")}};
    auto* navigator = new TNavV("NavFestius", tFestius);
    auto* name = new TDBEditLabel("eFESNOM", tr("Descripción"), tFestius, "FESNOM", {.Majuscules = true});
    navigator->EditControl = name->Dbedit;
    Column{
        Row{grow(new TDadesGrid("DBGFestius", &tFestius,
                                {GridColumn("FESNOM", tr("Descripción"), 24).stretch(),
                                 {"FESDATAINICI", tr("Fecha inicio"), 11},
                                 {"FESDATAFINAL", tr("Fecha final"), 11},
                                 TDadesGridColumn("FESTIPO", tr("Ausencia"), 12).text([kinds](const data::Record& row) {
                                     // The null test is needed because a null read as a number
                                     // gives 0, which would show as the whole-day caption.
                                     for (const auto& [value, text] : kinds)
                                         if (!row["FESTIPO"].isNull() && value.toInt() == row["FESTIPO"].toInt())
                                             return text;
                                     return QString();
                                 })})),
            navigator},
        Row{grow(name), new TDBDtLabel("eFESDATAINICI", tr("Fecha inicio"), tFestius, "FESDATAINICI"),
            new TDBDtLabel("eFESDATAFINAL", tr("Fecha final"), tFestius, "FESDATAFINAL"),
            new controls::Choice("rgFESTIPO", tr(" Ausencia "), tFestius, "FESTIPO", kinds)},
    }
        .attachTo(this, 0);

    tFestius.autoEdit = false;
    tFestius.setMaster(professionals);
    // The handler keeps a reference to professionals, which must still exist whenever a new
    // absence is started.
    tFestius.newRecord.add(this, [this, &professionals] {
        tFestius.set({{"FESREGISTRE", core::nextId(tFestius.connection(), "C_FESTIUS")},
                      {"PRFREGISTRE", professionals["PRFREGISTRE"]},
                      {"FESDATAINICI", Clock::today()},
                      {"FESDATAFINAL", Clock::today()},
                      {"FESTIPO", 0}});
    });
    tFestius.beforePost.add(this, [this] { checkAbsence(); });
}

/// The appointments already given in the range are not moved: the user is told where to find them.
void AbsencesPage::checkAbsence()
{
    if (tFestius["FESNOM"].toString().trimmed().isEmpty()) {
        Missatge(Msg::Attention, tr("Atención"), incomplete());
        throw Abort();
    }
    if (tFestius["FESDATAFINAL"].toDate() < tFestius["FESDATAINICI"].toDate()) {
        MissatgeNum(28);
        throw Abort();
    }
    // The between takes in both end dates: an absence from 3 to 5 June counts the appointments of
    // the 3rd, 4th and 5th. The dates are those being posted, not the stored ones.
    const int affected = tFestius.connection()
                             .selectValue(R"(select count(*) from s_citacions
                                             where prfregistre = :prof and citdata between :inici and :fi
                                               and citacumulada <> '1' and citestat = '0')",
                                          {{"prof", tFestius["PRFREGISTRE"]},
                                           {"inici", tFestius["FESDATAINICI"]},
                                           {"fi", tFestius["FESDATAFINAL"]}})
                             .toInt();
    // Only a notice: no Abort is thrown, so the post goes on even with appointments in the range.
    if (affected > 0)
        Missatge(Msg::Attention, tr("Atención"),
                 tr("Existen ") + QString::number(affected) + tr(" citas afectadas, puedes obtener un ") +
                     tr("listado completo desde la opción -Citas Afectadas- del menu Agenda"));
}

}  // namespace agenda
