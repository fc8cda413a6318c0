/*
 * Runs the agenda window: the user picks professionals and a page, and the window reads the
 * matching rows, counters and commands. A change of professionals, page or week ends in
 * Refresca(), as does the timer, and Refresca() loads the visible page and then calls
 * updateActions(). The day being looked at is m_day, and m_monday fixes the week. The seven day
 * pages share one panel with a morning and an afternoon grid, and m_activeHalf says which of them
 * the commands act on. An appointment being moved or copied is remembered in m_move until it is
 * pasted or cancelled.
 */
#include "agenda/window/UCitacions.h"

#include "agenda/book/Appointments.h"
#include "agenda/freedays/UPrimerDia.h"
#include "agenda/lists/UCitesPacient.h"
#include "agenda/window/DayLogPages.h"
#include "agenda/window/PatientPanel.h"
#include "agenda/window/ProfessionalBar.h"
#include "agenda/window/SlotGrid.h"
#include "core/messages/Missatges.h"
#include "core/routines/Dates.h"
#include "core/routines/System.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/MainWindow.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace forms;
using namespace agenda;

namespace {

// The pages' established numbers: the week, then the weekdays 1 to 7.
constexpr int WeekPage = 0;
// These continue the numbering after the seven day pages, so a page number above 7 means a page
// that is neither the week nor a day.
constexpr int OccupationIndex = 8;
constexpr int WaitingRoomIndex = 9;
constexpr int MovementsIndex = 10;

const QColor ChosenDayHeader = colour(0x3778FF);
const QColor OtherDayHeader = colour(0x800000);

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// Weekdays run from 1 for Monday to 7 for Sunday, as in QDate::dayOfWeek(). The names end in a
// space because a date is appended to them, and a language number without a list of its own falls
// back to Spanish.
QString weekdayName(int weekday)
{
    static const QStringList catalan{"Dilluns ",   "Dimarts ",  "Dimecres ", "Dijous ",
                                     "Divendres ", "Dissabte ", "Diumenge "};
    static const QStringList portuguese{"Segunda-feira ", "Terça-feira ", "Quarta-feira ", "Quinta-feira ",
                                        "Sexta-feira ",   "Sábado ",      "Domingo "};
    static const QStringList french{"Lundi ", "Mardi ", "Mercredi ", "Jeudi ", "Vendredi ", "Samedi ", "Dimanche "};
    static const QStringList spanish{"Lunes ", "Martes ", "Miércoles ", "Jueves ", "Viernes ", "Sábado ", "Domingo "};
    const QStringList& names = FValors.Idioma == 0   ? catalan
                               : FValors.Idioma == 3 ? portuguese
                               : FValors.Idioma == 6 ? french
                                                     : spanish;
    return names.at(weekday - 1);
}

QLabel* counter(const QString& name)
{
    QLabel* value = label("0", name);
    QFont font = value->font();
    font.setBold(true);
    value->setFont(font);
    // Room for three characters is reserved from the start, so the band does not shift when a
    // count goes from 9 to 10 or 100.
    value->setMinimumWidth(charactersWide(value, 3));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

// The control names here are the strings that updateActions() passes to allows(), and the page
// names are those given to addPage(). A name changed in one place must be changed in the other.
const rights::ProtectedForm agendaRights{"TFCitacions",
                                         "Agenda",
                                         {
                                             rights::control("acNuevaCita", "Nueva cita"),
                                             rights::control("acEditarCita", "Editar cita"),
                                             rights::control("acBorrarCita", "Quitar cita"),
                                             rights::control("acMoverCita", "Mover cita"),
                                             rights::control("acCopiarCita", "Copiar Cita"),
                                             rights::control("sbLlegado", "Paciente en sala de espera"),
                                             rights::control("SBNoViene", "Paciente no presentado"),
                                             rights::control("BloquearHoraseleccionada1", "Bloquear Hora seleccionada"),
                                             rights::control("AnulaBloqueo", "ANULAR bloqueos"),
                                             rights::page("TS0", "Semanal"),
                                             rights::page("TSOcupacion", "Ocupación boxes"),
                                             rights::page("AdvTabSheet1", "Sala de espera"),
                                             rights::page("tsMovimientosDia", "Movimientos del día"),
                                         }};

}  // namespace

const rights::ProtectedForm& TFCitacions::protection()
{
    return agendaRights;
}

// Widgets that several builders need are created in the initialiser list, and the body then places
// them. The order in the body matters: actions first, then pages, then the layout, then the
// callbacks, so that nothing reacts to a half-built window.
TFCitacions::TFCitacions()
    : Form("FCitacions", tr("Citaciones")), m_options(Options::read(database())), m_professionals(new ProfessionalBar),
      m_chosenLabel(elidingLabel({}, "Label4")),
      m_modules(named("CBModulos", new QComboBox)), m_counters{counter("TOTAL_URGENCIAS"), counter("MATI"),
                                                               counter("TARDA"), counter("TOTAL")},
      m_movingPanel(named("PMover", new QFrame)), m_movingName(label({}, "LMover")), m_patient(new PatientPanel),
      m_pages(new Tabs("PC")), m_freeHours(named("CBHuecos", new QCheckBox(tr("Mostrar horas libres")))),
      m_waitingRoom(new WaitingRoomPage), m_movements(new MovementsPage), m_occupation(new TfrOcupacion(*this))
{
    m_timer.setObjectName("Timer1");
    // The timer is a member as well as a child. It is destroyed with the members, before the base
    // class deletes the children, and leaves the parent's list by itself.
    m_timer.setParent(this);
    // The top band puts these actions into its buttons and menus, so they must exist before
    // makeTopBand() runs.
    makeActions();
    m_pageWidgets[WeekPage] = m_pages->addPage("TS0", tr(" Semanal "), makeWeekPage());
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // A day page starts as an empty holder with a layout; loadDay() moves the shared panel
        // into whichever one is opened.
        auto* page = new QWidget;
        (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
        m_pageWidgets[size_t(weekday)] = m_pages->addPage(QString("TS%1").arg(weekday), weekdayName(weekday), page);
    }
    m_pages->addPage("TSOcupacion", tr(" Ocupación boxes "), m_occupation);
    m_pages->addPage("AdvTabSheet1", tr(" Sala de espera "), m_waitingRoom);
    m_pages->addPage("tsMovimientosDia", tr(" Movimientos del día "), m_movements);
    // The day picked in the waiting room becomes the window's day, so the next Refresca() reloads
    // that day and does not jump back.
    m_waitingRoom->onDay = [this](QDate day) { m_day = day; };
    m_dayPanel = makeDayPanel();
    // Sunday's page is made even when Sundays are not used, and is then hidden, so that the index
    // in m_pageWidgets stays equal to the weekday.
    m_pages->setPageVisible(m_pageWidgets[7], FValors.UsaDiumenge);

    Column{makeTopBand(), grow(m_pages)}.attachTo(this, margin);

    m_professionals->onChange = [this] { professionalsChanged(); };
    // The signal activated comes from the user's choice and not from setCurrentIndex(), so
    // SeleccionaProfessional() can set the speciality without loading twice. Loading empties the
    // choice silently, hence the explicit call to professionalsChanged().
    on(m_modules, &QComboBox::activated, this, [this] {
        loadProfessionals();
        professionalsChanged();
    });
    m_pages->pageChanged.add(this, [this] { pageChanged(); });
    on(m_freeHours, &QCheckBox::clicked, this, [this] { loadWeek(); });
    on(&m_timer, &QTimer::timeout, this, [this] {
        Refresca();
        core::showLastRefresh(tr("Última actualización: ") + Clock::time().toString("HH:mm:ss"));
    });
    m_patient->onRecordClosed = [this] { Refresca(); };
    // The rights object is created last, once the controls it is about exist. updateActions()
    // reaches it through allows(), so it must be there before the first Refresca().
    FormSeguridad1.emplace(this, protection());
}

void TFCitacions::makeActions()
{
    acNuevaCita = action(
        this, "acNuevaCita", tr("Nueva cita"), "appointment-new", [this] { newAppointment(false); }, Qt::Key_Insert);
    acNuevaCita->setToolTip(tr("Añadir una nueva cita"));
    // Shares its handler with the ordinary command and differs by the flag alone. It takes its
    // enabled state from acNuevaCita in updateActions() on the day pages.
    m_outOfHours = action(this, "acNuevaCitaExtra", tr("Nueva cita (fuera de horarios)"), "appointment-new",
                          [this] { newAppointment(true); });
    acEditarCita = action(this, "acEditarCita", tr("Editar cita"), "document-edit", [this] { editAppointment(); });
    acEditarCita->setToolTip(tr("Editar datos cita"));
    acBorrarCita = action(
        this, "acBorrarCita", tr("Quitar cita"), "edit-delete", [this] { deleteAppointment(); }, Qt::Key_Delete);
    acBorrarCita->setToolTip(tr("Eliminar una cita"));
    acMoverCita = action(this, "acMoverCita", tr("Mover cita"), "transform-move", [this] { startMove(false); });
    acMoverCita->setToolTip(tr("Mover una cita"));
    acCopiarCita = action(this, "acCopiarCita", tr("Copiar Cita"), "edit-copy", [this] { startMove(true); });
    acCopiarCita->setToolTip(tr("Copiar esta cita con otra fecha o profesional"));
    acPegarcita = action(this, "acPegarcita", tr("Pegar cita"), "edit-paste", [this] { paste(); });
    acPegarcita->setToolTip(tr("Mover/Copiar la cita a la hora seleccionada"));
    m_cancelMove = action(this, "SBCancelar", tr("Cancelar"), "dialog-cancel", [this] { cancelMove(); });
    m_cancelMove->setToolTip(tr("Cancelar Mover cita"));
    m_arrived = action(this, "sbLlegado", tr("En sala"), "user-available", [this] { toggleArrival(); });
    m_arrived->setToolTip(tr("Paciente en sala de espera"));
    m_absent = action(this, "SBNoViene", tr("No viene"), "user-away", [this] { toggleAbsence(); });
    m_absent->setToolTip(tr("Paciente no presentado"));
    m_previousWeek = action(this, "SBIzq", {}, "go-previous", [this] { stepWeek(-1); });
    m_previousWeek->setToolTip(tr("Semana anterior"));
    m_nextWeek = action(this, "SBDcha", {}, "go-next", [this] { stepWeek(1); });
    m_nextWeek->setToolTip(tr("Semana siguiente"));
    m_blockHour = action(this, "BloquearHoraseleccionada1", tr("Bloquear Hora seleccionada"), "object-locked",
                         [this] { blockHour(); });
    m_liftBlocks = action(this, "AnulaBloqueo", tr("ANULAR bloqueos"), "object-unlocked", [this] { liftBlocks(); });
    // The order is whole day, morning, afternoon; updateActions() pairs positions 0, 1 and 2 with
    // the matching fields of m_blockChoices.
    m_blockDays = {
        action(this, "MenuItem1", tr("Bloquear día completo"), "object-locked",
               [this] { blockDay(DayBlock::WholeDay); }),
        action(this, "MenuItem2", tr("Bloquear solo Mañana"), "object-locked", [this] { blockDay(DayBlock::Morning); }),
        action(this, "MenuItem3", tr("Bloquear solo Tarde"), "object-locked",
               [this] { blockDay(DayBlock::Afternoon); }),
    };
    m_dayTimetable = action(this, "AmpliarReducirhorario1", tr("Abrir/Modificar horario del dia"), "chronometer",
                            [this] { dayTimetable(); });
    // These make no sense until something is being moved or a block exists, so they start disabled
    // and updateActions() turns them on later.
    for (QAction* command : {acPegarcita, m_cancelMove, m_liftBlocks})
        command->setEnabled(false);
}

QWidget* TFCitacions::makeTopBand()
{
    auto* moving = new QLabel(tr("Moviendo Paciente"));
    setTextColour(moving, colours::success);
    setTextColour(m_movingName, colours::success);
    QFont bold = m_movingName->font();
    bold.setBold(true);
    m_movingName->setFont(bold);
    moving->setFont(bold);
    Column{moving, m_movingName}.attachTo(m_movingPanel, 4);
    m_movingPanel->setFrameShape(QFrame::StyledPanel);
    // The panel naming the moved patient stays hidden while no move is under way, so it takes no
    // room in the band.
    m_movingPanel->hide();

    auto* moveButton = toolButton(acMoverCita);
    moveButton->setObjectName("SBMover");
    // The button itself runs the move, and its arrow opens a menu that also offers the copy.
    moveButton->setPopupMode(QToolButton::MenuButtonPopup);
    moveButton->setMenu(menu(this, {acMoverCita, acCopiarCita}));
    auto* commands = toolBar({acNuevaCita, acEditarCita, acBorrarCita, nullptr});
    commands->addWidget(moveButton);
    for (QAction* command : {acPegarcita, m_cancelMove})
        commands->addAction(command);
    commands->addSeparator();
    for (QAction* command : {m_arrived, m_absent})
        commands->addAction(command);
    m_print = toolButton("sbImp", tr("Imprimir"), "document-print", [this] { Llistar("CITACIONS", this); });
    m_print->setPopupMode(QToolButton::MenuButtonPopup);
    m_print->setMenu(menu(this, {
                                    action(this, "miNotaProxima", tr("Nota próxima visita"), "document-print",
                                           [this] { printAppointment("1160"); }),
                                    action(this, "miJustificante", tr("Justificante visita"), "document-print",
                                           [this] { printAppointment("1170"); }),
                                    action(this, "miHojasVisita", tr("Hojas de visita del día"), "document-print",
                                           [this] { printDaySheets(); }),
                                    action(this, "miNotificacion", tr("Notificación al doctor"), "mail-message",
                                           [this] { notifyProfessional(); }),
                                }));
    m_blocks = toolButton("sbBloqueos", tr("Sistema de bloqueos"), "object-locked", {});
    // This button has no action of its own: a press anywhere on it opens the menu.
    m_blocks->setPopupMode(QToolButton::InstantPopup);
    m_blocks->setMenu(menu(this, {m_blockDays[0], m_blockDays[1], m_blockDays[2], m_blockHour, nullptr, m_liftBlocks,
                                  nullptr, m_dayTimetable}));

    auto* calendar = toolButton("sbBusca", tr("Calendario"), "view-calendar", [this] { openCalendar(); });
    auto* patientAppointments =
        toolButton("SBCitesPacient", tr("Citas del paciente"), "view-calendar-list", [] { TFCitesPacient::open(); });
    m_pending = toolButton("SBCitMod", tr("Citas pendiente de asignar"), "view-task", [this] { openPending(); });
    m_freeDays =
        toolButton("sbPrimerdia", tr("Búsqueda de dias libres"), "view-calendar-day", [this] { openFreeDays(); });
    auto* waitingLists =
        toolButton("sbLlistes", tr("Listas de espera"), "view-calendar-list", [this] { openWaitingLists(); });
    auto* onLine = toolButton("sbCitaOnLine", tr("Citas ON-LINE"), "globe", [this] { openOnLine(); });
    m_insurers = toolButton("sbMutuas", tr("Mutuas colaboradoras"), "view-financial-list", [this] { openInsurers(); });
    m_observations =
        toolButton("sbInfo", tr("Observaciones del profesional"), "documentinfo", [this] { openObservations(); });
    // The professional's name keeps the room beside its two buttons; the pending list, whose picture says least, has
    // a caption.
    for (QToolButton* button :
         {calendar, m_freeDays, patientAppointments, waitingLists, onLine, m_insurers, m_observations})
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pending->setText(tr("Pendientes"));
    m_pending->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The index is the position in m_counters: 0 urgent, 1 morning, 2 afternoon, 3 total.
    // loadCounters() writes to the same positions.
    const auto counted = [this](const QString& caption, int index) {
        return Row{label(caption), m_counters[size_t(index)], space(2)};
    };
    QFont chosenFont = m_chosenLabel->font();
    chosenFont.setBold(true);
    // The size is read through QFontInfo because QFont::pixelSize() is -1 for a font set in
    // points. The factor enlarges by 15 percent, so 20 pixels become 23.
    chosenFont.setPixelSize(QFontInfo(chosenFont).pixelSize() * 23 / 20);
    m_chosenLabel->setFont(chosenFont);
    // An ignored width lets the layout shrink the label, which then shortens its text; a long name
    // would otherwise push the whole band wider.
    m_chosenLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_modules->setMinimumContentsLength(14);
    m_modules->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_patient->setFixedWidth(360);

    return Row{
        grow(Column{
            Row{m_professionals, space(6), grow(m_chosenLabel), m_insurers, m_observations, space(6),
                label(tr("Especialidad")), m_modules},
            Row{commands, stretch()},
            Row{calendar, m_freeDays, toolButton(m_previousWeek), toolButton(m_nextWeek), space(4), patientAppointments,
                m_pending, waitingLists, onLine, space(2), counted(tr("Urgencias"), 0),
                counted(tr("Visitas mañana"), 1), counted(tr("Visitas tarde"), 2), counted(tr("Visitas hoy"), 3),
                stretch(), m_movingPanel, m_print, m_blocks},
        }),
        m_patient,
    }
        .toWidget();
}

QWidget* TFCitacions::makeWeekPage()
{
    std::array<QWidget*, 7> days{};
    for (int weekday = 1; weekday <= 7; ++weekday) {
        auto* grid = m_weekGrids[size_t(weekday - 1)] = new SlotGrid(QString("DBCG%1").arg(weekday), false);
        auto* header = m_weekHeaders[size_t(weekday - 1)] = new QToolButton;
        header->setObjectName(QString("sb%1").arg(weekday));
        header->setAutoRaise(true);
        header->setToolButtonStyle(Qt::ToolButtonTextOnly);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont font = header->font();
        font.setBold(true);
        header->setFont(font);
        // The page is looked up when the click comes, since the day pages are added after this
        // function has returned.
        const auto openDay = [this, weekday] { m_pages->requestPage(m_pageWidgets[size_t(weekday)]); };
        on(header, &QToolButton::clicked, this, openDay);
        grid->onDoubleClick = openDay;
        // Each grid passes its own weekday, and weekRowChanged() decides whether that grid may
        // change the patient panel.
        grid->onScroll = [this, weekday] { weekRowChanged(weekday); };
        // One click makes this the window's day, recolours the headings and recounts, without
        // leaving the week page; a double click opens the day.
        grid->onCellClick = [this, weekday](SlotModel::Column) {
            m_day = pageDate(weekday);
            markWeekDay();
            loadCounters();
        };
        days[size_t(weekday - 1)] = Column{header, grow(grid)}.toWidget();
    }
    // Saturday and Sunday share one cell, so hiding Sunday gives its half to Saturday without
    // another layout.
    days[6]->setVisible(FValors.UsaDiumenge);
    auto* saturday = days[5];
    auto* weekend = Column{grow(saturday), grow(days[6])}.toWidget();
    QWidget* page =
        Column{
            grow(Row{grow(days[0]), grow(days[1]), grow(days[2])}),
            grow(Row{grow(days[3]), grow(days[4]), grow(weekend)}),
            m_freeHours,
        }
            .toWidget();
    // Setting the box from code does not emit clicked, so no load is triggered here.
    m_freeHours->setChecked(true);
    return page;
}

QWidget* TFCitacions::makeDayPanel()
{
    // Index 0 is the morning and 1 the afternoon throughout: the grids, titles, frames and
    // m_halves all use the same position.
    std::array<QWidget*, 2> halves{};
    for (int half = 0; half < 2; ++half) {
        auto* grid = m_halfGrids[size_t(half)] = new SlotGrid(half == 0 ? "DBG1_1" : "DBG1_2", true);
        auto* title = m_halfTitles[size_t(half)] = heading({}, half == 0 ? "LMati" : "LTarda");
        auto* frame = new QFrame;
        frame->setObjectName(half == 0 ? "PMati" : "PTarda");
        Column{title, grow(grid)}.attachTo(frame, 2);
        m_halfFrames[size_t(half)] = frame;
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, half](QPoint at) {
            // The half is made active before the menu is built, so the actions are enabled for the
            // row of the grid that was clicked and not for the other half's.
            gridEntered(half);
            // A half without slots has no hour to book on, so the menu offers the out-of-hours
            // command in the place of the ordinary one.
            QAction* first = m_halves[size_t(half)].hasSlots() ? acNuevaCita : m_outOfHours;
            menu(this, {first, acEditarCita, acBorrarCita, nullptr, acMoverCita, acCopiarCita, acPegarcita})
                ->popup(grid->viewport()->mapToGlobal(at));
        });
        grid->onEnter = [this, half] { gridEntered(half); };
        // Loading a day replaces the rows of both grids and each reports a new cursor. The
        // inactive half is ignored, or it would put its own patient in the panel.
        grid->onScroll = [this, half] {
            if (m_activeHalf == half)
                rowChanged();
        };
        grid->onDoubleClick = [this] {
            if (acNuevaCita->isEnabled())
                acNuevaCita->trigger();
        };
        // The handlers get no row: they work on the current one, which the press has already set.
        grid->onCellClick = [this](SlotModel::Column column) {
            if (column == SlotModel::Confirmation)
                confirmationClicked();
            else if (column == SlotModel::Note)
                openNote();
        };
        grid->acceptsDrop = [this](const QMimeData& data) { return acceptsDrop(data); };
        // The target is the window's day together with the time and professional of the row under
        // the pointer, since with several professionals chosen the rows of one grid belong to
        // different people.
        grid->onDrop = [this](const QMimeData& data, const SlotRow& row) {
            dropped(data, m_day, row.time, 0, row.professional);
        };
        halves[size_t(half)] = frame;
    }
    return Row{grow(halves[0]), grow(halves[1])}.toWidget();
}

// Dates and specialities are prepared first, and the choice of a professional at the end does the
// loading, so the first page is read once and not at each step.
void TFCitacions::formShow()
{
    db::Connection& db = database();
    // Set before anything is loaded, because the end of Refresca() reads the interval to decide
    // whether to start the timer.
    m_timer.setInterval(FValors.TempsRefresc);
    // The user's own professional comes first, then the one set for this machine, then 0. The
    // limit counts only for a user with a professional of their own: a user without one, on a
    // machine set to 12, starts on 12 and is not limited to it.
    const db::Row user = db.selectRow(R"(
        select coalesce(nullif(u.prfregistre, 0), m.prfregistre, 0) prfregistre,
               iif(coalesce(u.prfregistre, 0) = 0, 0, coalesce(u.usr_agenda_acces_limitat, 0)) limitat
        from s_usuaris u left join parametres_maquina m on m.maquina = :maquina
        where u.usrregistre = :usuari)",
                                      {{"usuari", FValors.Usuari}, {"maquina", NomMaquina()}});
    const int professional = user["prfregistre"].toInt();
    // When the limit applies, loadProfessionals() passes this key on and the bar gets that
    // professional alone; 0 means no limit.
    m_limitedTo = user["limitat"].toInt() != 0 ? professional : 0;
    FormSeguridad1->RestauraPropiedades();
    guarded([this] { m_waitingRoom->readLimit(); });

    setOpenAgenda(this);
    SituaData(Clock::today());
    loadModules();
    // Choosing the professional has loaded the page.
    SeleccionaProfessional(professional);
}

void TFCitacions::formClose()
{
    // A hidden window must not go on querying the database at each interval.
    m_timer.stop();
    // The global pointer is cleared only if it still names this window, since another agenda may
    // have taken its place. The destructor does the same for a window destroyed without being
    // closed.
    if (openAgenda() == this)
        setOpenAgenda(nullptr);
}

TFCitacions::~TFCitacions()
{
    if (openAgenda() == this)
        setOpenAgenda(nullptr);
}

void TFCitacions::loadModules()
{
    m_modules->clear();
    // The keys run parallel to the entries of the combo box. Position 0 is the entry for all
    // specialities, with the key -1 that switches the filter off in ProfessionalBar::load(), so
    // each entry added below must add its key too.
    m_moduleKeys = {-1};
    m_modules->addItem(tr("TODOS"));
    for (const db::Row& row :
         database().select(QString("select modnom, modregistre from moduls where activo = '1' order by %1")
                               .arg(FValors.OrdreAgenda == 0 ? "modnom, ordre" : "ordre, modnom"))) {
        // Either order may be configured, and the other column settles ties.
        m_modules->addItem(row[0].toString().trimmed());
        m_moduleKeys << row[1].toInt();
    }
}

void TFCitacions::loadProfessionals()
{
    // An index outside the list, such as the -1 of an empty combo box, counts as all specialities.
    const int module = m_moduleKeys.value(m_modules->currentIndex(), -1);
    m_professionals->load(database(), FValors.Usuari, module, m_limitedTo);
}

// Narrows the bar to the professional's speciality, loads it and presses the button. If that
// button is missing, the first one is pressed instead, so the window opens on somebody whenever
// there is anybody to show.
void TFCitacions::SeleccionaProfessional(int professional)
{
    // Starting from all specialities makes sure that an unknown or inactive professional does not
    // leave the bar filtered by an earlier choice.
    m_modules->setCurrentIndex(0);
    const db::Value module = database().selectValue(
        "select modregistre from s_professionals where prfregistre = :prof and activo = 1", {{"prof", professional}});
    // Position 0 is the entry for all and -1 means that the speciality is not listed; neither is a
    // speciality to select.
    if (const int index = int(m_moduleKeys.indexOf(module.toInt())); !module.isNull() && index > 0)
        m_modules->setCurrentIndex(index);
    loadProfessionals();
    // A successful choice has already run professionalsChanged() through onChange, so the page is
    // loaded and nothing more is needed.
    if (m_professionals->choose(professional))
        return;
    if (m_professionals->buttons().empty()) {
        Missatge(Msg::Attention, tr("No hay profesionales"),
                 tr("No hay profesionales disponibles, revise sus relaciones de confianza"));
        // With no button to press, onChange does not run, so the grids are emptied and the
        // commands disabled from here.
        Refresca();
    } else {
        m_professionals->choose(m_professionals->buttons().front().key);
    }
}

const QList<int>& TFCitacions::ProfessionalsSeleccionats() const
{
    return m_professionals->chosen();
}

// Runs after each change of the choice. The faces are handed to the grids before Refresca(), so
// that new rows are painted with the right ones.
void TFCitacions::professionalsChanged()
{
    m_chosenLabel->setText(m_professionals->summary());
    // The week and the half-day grids are treated alike, including those on pages that are not
    // visible, so a later change of page finds them ready.
    std::vector<SlotGrid*> grids(m_weekGrids.begin(), m_weekGrids.end());
    grids.insert(grids.end(), m_halfGrids.begin(), m_halfGrids.end());
    for (SlotGrid* grid : grids) {
        grid->slotModel().setFaces(m_professionals->faces());
        grid->showFaces(ProfessionalsSeleccionats().size() > 1);
    }
    Refresca();
    // For a single professional the cursor goes to the morning, which also makes that the active
    // half through the grid's focus handler.
    if (ProfessionalsSeleccionats().size() == 1 && isDayPage())
        m_halfGrids[0]->setFocus();
    if (ProfessionalsSeleccionats().isEmpty())
        m_patient->clear();
    // The window that searches for free days, if open, depends on the same choice and must search
    // again.
    if (TFPrimerDia* freeDays = TFPrimerDia::shown())
        freeDays->search();
}

// Moves the window to the week of the date and to the page of its weekday. It sets titles and the
// current page but reads no appointments: the caller has to load, as stepWeek() does with
// Refresca() and formShow() by choosing a professional.
void TFCitacions::SituaData(QDate date)
{
    m_monday = IniciSetmana(date);
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // The tabs leave out the year, which the week page's headings give, so that every page's tab fits.
        const QString title = weekdayName(weekday) + pageDate(weekday).toString("dd/MM/yyyy");
        const int tab = m_pages->indexOf(m_pageWidgets[size_t(weekday)]);
        m_pages->setTabText(tab, weekdayName(weekday) + pageDate(weekday).toString("dd/MM") + ' ');
        m_pages->setTabToolTip(tab, title);
        m_weekHeaders[size_t(weekday - 1)]->setText(title);
    }
    const int weekday = date.dayOfWeek();
    m_day = date;
    // Changing the page here must not run pageChanged(), which would load before the caller is
    // ready.
    const QSignalBlocker blocker(m_pages);
    // Where Sundays are not used, a Sunday opens Saturday's page, 6, because page 7 is hidden.
    m_pages->setCurrentWidget(m_pageWidgets[size_t(weekday == 7 && !FValors.UsaDiumenge ? 6 : weekday)]);
}

int TFCitacions::page() const
{
    if (m_pages->currentWidget() == m_waitingRoom)
        return WaitingRoomIndex;
    if (m_pages->currentWidget() == m_movements)
        return MovementsIndex;
    if (m_pages->currentWidget() == m_occupation)
        return OccupationIndex;
    // The position in m_pageWidgets is the page number itself: 0 for the week and 1 to 7 for the
    // weekdays.
    return int(std::ranges::find(m_pageWidgets, m_pages->currentWidget()) - m_pageWidgets.begin());
}

void TFCitacions::pageChanged()
{
    // The box picked on the occupation page belongs to that visit; if it were kept, the commands
    // could act on a box that is no longer in view.
    m_boxChoice = {};
    // The pages after the days start without a chosen appointment, so the panel must not keep
    // showing the last patient.
    if (page() > 7)
        m_patient->clear();
    Refresca();
}

// From a day page the same weekday of the next or previous week is opened: Wednesday the 14th
// leads to Wednesday the 21st. From the other pages the step is counted from Monday, and m_day
// becomes the new week's Monday.
void TFCitacions::stepWeek(int direction)
{
    QWidget* current = m_pages->currentWidget();
    const bool staysOnPage = !isDayPage();
    SituaData((staysOnPage ? m_monday : pageDate(page())).addDays(7 * direction));
    if (staysOnPage) {
        // SituaData() has switched to a day page, so the page that was open is put back, again
        // without setting off a load of its own.
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentWidget(current);
    }
    Refresca();
}

// Reloads whatever page is visible, then brings the commands into line with the new rows. It is
// the common end of the changes in this window, so it may run at any time and must cope with
// nobody being chosen.
void TFCitacions::Refresca()
{
    // Stopped during the load and started again at the end, so the interval is counted from the
    // moment the data are in and a slow load is not followed at once by another.
    m_timer.stop();
    const bool hasChoice = !ProfessionalsSeleccionats().isEmpty();
    m_pages->setEnabled(hasChoice);
    m_freeDays->setEnabled(hasChoice);
    for (QAction* command : {m_previousWeek, m_nextWeek})
        command->setEnabled(hasChoice);
    // Without a choice the grids are emptied and not just disabled, since the old rows would
    // belong to professionals no longer chosen.
    if (!hasChoice) {
        for (SlotGrid* grid : m_halfGrids)
            grid->showRows({});
        for (SlotGrid* grid : m_weekGrids)
            grid->showRows({});
        m_patient->clear();
    } else if (page() == WeekPage) {
        loadWeek();
    } else if (page() == OccupationIndex) {
        m_occupation->DataCarregada = {};
        m_occupation->Omplir(m_day);
        m_occupation->reselect();
    } else if (page() == WaitingRoomIndex) {
        // The day already shown is reloaded in place; another one, perhaps set by a step of the
        // week, is opened anew.
        if (m_waitingRoom->day() == m_day)
            m_waitingRoom->reload();
        else
            m_waitingRoom->showDay(m_day);
    } else if (page() == MovementsIndex) {
        // This page follows the current date and not m_day, so a window left open past midnight
        // moves on to the new day by itself.
        if (m_movements->day() == Clock::today())
            m_movements->reload();
        else
            m_movements->showDay(Clock::today());
    } else {
        loadDay(page());
    }
    updateActions();
    markObservations();
    // An interval of 0 turns the automatic refresh off. It must not reach start(), because such a
    // timer would fire on each pass of the event loop.
    if (m_timer.interval() >= 1)
        m_timer.start();
}

void TFCitacions::loadWeek()
{
    // The free-hours box calls this directly and not through Refresca(), so the page and the
    // choice are checked here again.
    if (page() != WeekPage || ProfessionalsSeleccionats().isEmpty())
        return;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        SlotGrid* grid = m_weekGrids[size_t(weekday - 1)];
        // Sunday's grid is hidden when Sundays are not used, which saves a query.
        if (weekday == 7 && !FValors.UsaDiumenge)
            continue;
        // No row number is passed, so each grid's cursor goes to its first row.
        grid->showRows(
            readWholeDay(database(), ProfessionalsSeleccionats(), pageDate(weekday), m_freeHours->isChecked()));
    }
    // If a grid of the week has the focus it keeps it through a refresh; otherwise Monday's takes
    // it, so that the keyboard works at once.
    if (std::ranges::none_of(m_weekGrids, &QWidget::hasFocus))
        m_weekGrids[0]->setFocus();
    markWeekDay();
    loadCounters();
}

// Colours the heading of m_day and resets the others, so a day outside this week leaves no heading
// marked.
void TFCitacions::markWeekDay()
{
    for (int weekday = 1; weekday <= 7; ++weekday)
        setTextColour(m_weekHeaders[size_t(weekday - 1)],
                      pageDate(weekday) == m_day ? ChosenDayHeader : OtherDayHeader);
}

// Fills both halves of the day, then the counters, then the state that depends on the two halves
// together. The cursor of each half is kept by row number, so a refresh by the timer does not
// throw the user back to the top.
void TFCitacions::loadDay(int weekday)
{
    m_day = pageDate(weekday);
    QWidget* holder = m_pageWidgets[size_t(weekday)];
    if (m_dayPanel->parentWidget() != holder) {
        // Adding the panel to another layout takes it out of the page where it was, and a widget
        // is hidden by a change of parent, hence the show() after it.
        holder->layout()->addWidget(m_dayPanel);
        m_dayPanel->show();
    }
    db::Connection& db = database();
    for (int half = 0; half < 2; ++half) {
        SlotGrid* grid = m_halfGrids[size_t(half)];
        // Row numbers start at 1 and 0 means none: a cursor at index 4 gives 5, and showRows()
        // goes back to index 4. An empty grid gives -1 + 1 = 0, the first row.
        const int keep = grid->currentRow() + 1;
        HalfDay day = readHalfDay(db, ProfessionalsSeleccionats(), m_day, half == 0 ? Half::Morning : Half::Afternoon);
        m_halves[size_t(half)].kind = day.kind;
        // The rows are copied here and read by showHalfKind() before the last line moves them into
        // the grid; after that line day.rows must not be used.
        m_halves[size_t(half)].rows = day.rows;
        showHalfKind(half, day);
        grid->showRows(std::move(day.rows), keep);
    }
    // What may be blocked depends on morning and afternoon together, so it is worked out after the
    // loop and before gridEntered(), which ends in updateActions() and reads it.
    m_blockChoices = BlockChoices::of(m_halves[0], m_halves[1]);
    loadCounters();
    gridEntered(m_activeHalf);
    m_halfGrids[size_t(m_activeHalf)]->setFocus();
}

void TFCitacions::showHalfKind(int half, const HalfDay& day)
{
    QString title = half == 0 ? tr("Mañana") : tr("Tarde");
    // The first absence found gives the title its reason. simplified() removes the spare space
    // left when the name or the treatment is blank.
    const auto absence = std::ranges::find_if(day.rows, &SlotRow::isAbsence);
    if (absence != day.rows.end())
        title += " · " + (absence->name + ' ' + absence->treatment).simplified();
    m_halfTitles[size_t(half)]->setText(title);
    // The rows paint their own background; the colour is the empty area's. It goes to the viewport alone, since a
    // palette of its own given to the grid would go to its header too, whose pixmaps Qt's cache then names anew
    // for each window and each day, and keeps those names for good.
    QWidget* area = m_halfGrids[size_t(half)]->viewport();
    QPalette colours = area->palette();
    // A half of kind 3 without slots gets a grey empty area, and a half with slots a white one.
    if (!day.hasSlots() && day.kind == 3)
        colours.setColor(QPalette::Base, colour(0xD8DADC));
    else if (day.hasSlots())
        colours.setColor(QPalette::Base, Qt::white);
    area->setPalette(colours);
}

void TFCitacions::loadCounters()
{
    // Without a choice there is nothing to count, and the last figures stay on screen.
    if (ProfessionalsSeleccionats().isEmpty())
        return;
    const DayCounters counters = readCounters(database(), ProfessionalsSeleccionats(), m_day);
    m_counters[0]->setText(counters.urgencies.trimmed());
    m_counters[1]->setText(QString::number(counters.morning));
    m_counters[2]->setText(QString::number(counters.afternoon));
    m_counters[3]->setText(QString::number(counters.total));
}

void TFCitacions::gridEntered(int half)
{
    // Set before rowChanged(), which finds its row through this value. The frame around the half
    // shows the user where the commands will act.
    m_activeHalf = half;
    for (int other = 0; other < 2; ++other) {
        QFrame* frame = m_halfFrames[size_t(other)];
        frame->setFrameShape(other == half ? QFrame::Box : QFrame::NoFrame);
        frame->setLineWidth(1);
    }
    rowChanged();
}

SlotGrid* TFCitacions::focusedGrid() const
{
    return isDayPage() ? m_halfGrids[size_t(m_activeHalf)] : nullptr;
}

// Gives the commands one kind of row whatever page is open. It returns a copy, so the result stays
// good when the grid reloads its rows during a command.
std::optional<SlotRow> TFCitacions::focusedRow() const
{
    if (isOccupationPage()) {
        // An empty hour means that no box has been picked yet.
        if (m_boxChoice.hour.isEmpty())
            return std::nullopt;
        // The box choice is turned into a row with the same fields as a grid's, and its hour
        // serves both as the text and as the time.
        return SlotRow{.hour = m_boxChoice.hour,
                       .time = m_boxChoice.hour,
                       .cita = m_boxChoice.cita,
                       .patient = m_boxChoice.patient,
                       .professional = m_boxChoice.professional,
                       .icon = 0,
                       .state = m_boxChoice.state,
                       .name = m_boxChoice.name};
    }
    const SlotGrid* grid = focusedGrid();
    if (!grid || !grid->current())
        return std::nullopt;
    return *grid->current();
}

void TFCitacions::rowChanged()
{
    const std::optional<SlotRow> row = focusedRow();
    // Free hours and blocks have no patient, and 0 stands for no appointment to show.
    m_patient->showAppointment(row && row->patient > 0 ? row->cita : 0);
    updateActions();
}

void TFCitacions::weekRowChanged(int weekday)
{
    const SlotRow* row = m_weekGrids[size_t(weekday - 1)]->current();
    // Loading the week reports a new cursor from one grid after another. Without the focus test
    // the last one loaded would decide which patient is shown.
    if (m_weekGrids[size_t(weekday - 1)]->hasFocus())
        m_patient->showAppointment(row && row->patient > 0 ? row->cita : 0);
}

bool TFCitacions::allows(const QString& component) const
{
    return FormSeguridad1->allows(component);
}

// Works out the commands afresh from the page, the row, the rights and whether a move is under
// way, so it can be called after any change without knowing the earlier state.
void TFCitacions::updateActions()
{
    // While an appointment waits to be pasted, the commands that create, change or mark
    // appointments are off, and paste and cancel are what remains for it.
    const bool isPasting = m_move.cita != 0;
    const bool onDay = isDayPage() && !ProfessionalsSeleccionats().isEmpty();
    // The occupation page has its own choice and no grid row, so it is settled here and returns
    // before the rules for the day pages.
    if (isOccupationPage()) {
        const BoxChoice& chosen = m_boxChoice;
        // Editing and deleting need a patient and an appointment still pending; one that has moved
        // on to another state can no longer be changed here.
        const bool mayChange = !isPasting && chosen.patient > 0 && chosen.state == State::Pending;
        acNuevaCita->setEnabled(false);
        m_outOfHours->setEnabled(false);
        acEditarCita->setEnabled(mayChange && allows("acEditarCita"));
        acBorrarCita->setEnabled(mayChange && allows("acBorrarCita"));
        // On this page the choice itself carries whether it may be moved or copied, so neither the
        // state nor allows() is consulted here.
        acMoverCita->setEnabled(!isPasting && chosen.cita != 0 && chosen.mayMove);
        acCopiarCita->setEnabled(!isPasting && chosen.cita != 0 && chosen.mayCopy);
        m_arrived->setEnabled(!isPasting && chosen.patient > 0 && allows("sbLlegado"));
        m_absent->setEnabled(!isPasting && chosen.patient > 0 && allows("SBNoViene"));
        acPegarcita->setEnabled(isPasting && !chosen.hour.isEmpty());
        m_cancelMove->setEnabled(isPasting);
        // Of the blocks only the hour's: the rest are the day's, which the day pages show.
        m_blocks->setEnabled(!ProfessionalsSeleccionats().isEmpty());
        m_blockHour->setEnabled(!isPasting && chosen.cita == 0 && allows("BloquearHoraseleccionada1"));
        for (QAction* command : {m_blockDays[0], m_blockDays[1], m_blockDays[2], m_liftBlocks, m_dayTimetable})
            command->setEnabled(false);
        return;
    }
    // Outside the day pages there is no row, so the values below fall back to no patient and a
    // pending state, and the tests on the patient and on onDay turn the commands off.
    const std::optional<SlotRow> row = onDay ? focusedRow() : std::nullopt;
    const int patient = row ? row->patient : 0;
    const State state = row ? row->state : State::Pending;
    const bool hasAppointment = row && row->cita != 0;

    acNuevaCita->setEnabled(onDay && !isPasting && allows("acNuevaCita"));
    // Follows the ordinary command because the list of rights has no entry for it.
    m_outOfHours->setEnabled(acNuevaCita->isEnabled());
    const bool mayChange = !isPasting && patient > 0 && state == State::Pending;
    acEditarCita->setEnabled(mayChange && allows("acEditarCita"));
    acBorrarCita->setEnabled(mayChange && allows("acBorrarCita"));
    // Moving and copying ask for an appointment and not for a patient, and the states allowed
    // depend on a setting; this is wider than the rule for editing.
    for (auto [command, name] : {std::pair{acMoverCita, "acMoverCita"}, std::pair{acCopiarCita, "acCopiarCita"}})
        command->setEnabled(!isPasting && hasAppointment && isMovable(state, FValors.MoureCitesBox) && allows(name));
    m_arrived->setEnabled(!isPasting && patient > 0 && allows("sbLlegado"));
    m_absent->setEnabled(!isPasting && patient > 0 && allows("SBNoViene"));
    acPegarcita->setEnabled(isPasting && onDay);
    m_cancelMove->setEnabled(isPasting);
    m_blocks->setEnabled(onDay);
    // An hour can be blocked only if it is a real slot of the timetable, holds no appointment and
    // the day's state allows blocking by the hour.
    m_blockHour->setEnabled(onDay && row && row->cita == 0 && row->isSlot() && m_blockChoices.hour &&
                            allows("BloquearHoraseleccionada1"));
    // Lifting is offered when the day has something to lift or when the cursor stands on a block,
    // which is stored as a row with the special patient BlockPatient.
    m_liftBlocks->setEnabled(onDay && (m_blockChoices.lift || patient == BlockPatient) && allows("AnulaBloqueo"));
    // The three choices come from both halves as loadDay() found them, so they change when the day
    // is loaded and not when the cursor moves.
    m_blockDays[0]->setEnabled(onDay && m_blockChoices.wholeDay);
    m_blockDays[1]->setEnabled(onDay && m_blockChoices.morning);
    m_blockDays[2]->setEnabled(onDay && m_blockChoices.afternoon);
    m_dayTimetable->setEnabled(onDay);
}
