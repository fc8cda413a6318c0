/*
 * Runs the visit window as a stack of three frames, the day list, the chart and the history,
 * switched by a bar of buttons. Opening an appointment goes through SBGenera_VisitaClick, which
 * checks the patient and the state, then ModificarVisita, which fills m_visit and shows the chart;
 * SortirVisita empties it again. While m_visit holds a visit no other appointment can be opened,
 * though the user may move between the frames. The chart answers through signals: writing there
 * disables the bar's buttons, and saving a history number resumes the appointment that was waiting
 * for it.
 */
#include "chart/workspace/UGestio_Visites.h"

#include "agenda/book/State.h"
#include "chart/history/UFPCHist.h"
#include "chart/visits/Visits.h"
#include "chart/workspace/UFPC.h"
#include "chart/workspace/daylist/UFPCitas.h"
#include "chart/workspace/nextvisit/UPropera.h"
#include "chart/workspace/treatments/UfrTractamentsVisita.h"
#include "core/messages/Missatges.h"
#include "core/routines/ClinicRules.h"
#include "core/security/AppDBSeguridad.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "patients/record/UfrPacients.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Machine.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>

using namespace forms;

namespace {

/// The colour of the bar on the left.
const QColor BarColour(0, 145, 192);

/// A white caption written upwards, along the bar.
class VerticalCaption : public QWidget {
public:
    VerticalCaption(const QString& name, const QString& text) : m_text(text)
    {
        setObjectName(name);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

    // Width and height are swapped, since the text runs upwards: the font's height gives the
    // width, and the text's length plus 8 pixels at either end gives the height.
    QSize sizeHint() const override
    {
        return {fontMetrics().height() + 8, fontMetrics().horizontalAdvance(m_text) + 16};
    }
    // A minimum height of 0 lets the layout cut the caption short instead of forcing the window to
    // be taller.
    QSize minimumSizeHint() const override { return {sizeHint().width(), 0}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::white);
        // The origin moves to the bottom left corner and the axes turn, so x runs up the bar and y
        // runs to the right. In a widget 24 wide and 300 high the rectangle is 292 long and 24
        // deep, and the text starts 8 pixels above the bottom.
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(8, 0, height() - 8, width()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

/// Light buttons, so that their icons stand out on the bar, with a short caption under the icon.
const char* const BarStyle = R"(
    QToolButton { background: #eef6fa; color: #00465c; border: 1px solid #0a6d8f; border-radius: 5px; padding: 3px; }
    QToolButton:hover { background: white; }
    QToolButton:checked { background: #ffe8a3; border: 2px solid white; font-weight: bold; }
    QToolButton:disabled { background: #7fbcd2; color: #3d7f96; })";

// One width for the whole bar, so that buttons with captions of different lengths line up.
constexpr int BarButtonWidth = 84;

QToolButton* barButton(const QString& name, const QString& caption, const QString& hint, const QString& picture,
                       Handler handler)
{
    QToolButton* button = toolButton(name, hint, picture, std::move(handler));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize({28, 28});
    button->setFixedWidth(BarButtonWidth);
    return button;
}

// Names the class as translation context, so this free function gives the same translated text as
// tr() does for the window's title.
QString auditSection()
{
    return QCoreApplication::translate("TFGestio_Visites", "Gestión visita");
}

}  // namespace

TFGestio_Visites::TFGestio_Visites(QWidget* parent)
    : Form("FGestio_Visites", tr("Gestión visita"), parent), m_db(DMArxius.FIBDades()), m_dayList(new TFPCitas),
      m_chart(new TFPC), m_history(new chart::TFPCHist), m_frames(new QStackedWidget),
      m_cites(barButton("SBCites", tr("Citas"), tr("Visitas programadas"), "view-calendar-day",
                        [this] { SBCitesClick(); })),
      m_actual(barButton("SBActual", tr("Visita actual"), tr("Visita actual"), "user-identity",
                         [this] { SBActualClick(); })),
      m_hist(
          barButton("SBHist", tr("Histórico"), tr("Histórico de visitas"), "view-history", [this] { SBHistClick(); })),
      m_ok(barButton("SBOkVisita", tr("Finalizar"), tr("Finalizar la visita actual"), "dialog-ok-apply",
                     [this] { SBOkVisitaClick(); })),
      m_cancel(barButton("SBCancelVisita", tr("Salir"), tr("Salir de la visita actual"), "go-previous",
                         [this] { SBCancelVisitaClick(); })),
      m_captionDay(new VerticalCaption("IProgramadas", tr("Visitas programadas"))),
      m_captionVisit(new VerticalCaption("IActual", tr("Visita actual"))),
      m_captionHistory(new VerticalCaption("IHist", tr("Histórico visitas"))), m_refresh(new QTimer(this))
{
    m_frames->addWidget(m_dayList);
    m_frames->addWidget(m_chart);
    m_frames->addWidget(m_history);
    // The group is exclusive, as button groups are by default: checking one of the three frame
    // buttons unchecks the other two. "Finalizar" and "Salir" stay out of it because they are
    // actions, not places.
    auto* group = new QButtonGroup(this);
    for (QToolButton* button : {m_cites, m_actual, m_hist}) {
        button->setCheckable(true);
        group->addButton(button);
    }
    m_cites->setChecked(true);

    // The main menu's right to open visits governs the buttons that show them too.
    const auto allowed = [](const char* right, const char* property) {
        // A right is refused by an explicit "NO"; a different value, an empty one included, allows
        // it.
        return AppDBSeguridad1.value("TFPrincipal", right, property) != "NO";
    };
    // Kept in a member because followEditing enables the buttons again after an edit and must not
    // give back a right the user lacks.
    m_visitsAllowed = allowed("Novavisita1", "enabled");
    for (QToolButton* button : {m_cites, m_actual}) {
        button->setEnabled(m_visitsAllowed);
        button->setVisible(allowed("Novavisita1", "visible"));
    }
    m_historyAllowed = allowed("AHistoricVis1", "enabled");
    m_hist->setEnabled(m_historyAllowed);
    m_hist->setVisible(allowed("AHistoricVis1", "visible"));

    auto* bar = Column{m_cites, m_actual,     m_hist,         space(),          m_ok,     m_cancel,
                       space(), m_captionDay, m_captionVisit, m_captionHistory, stretch()}
                    .toWidget();
    bar->setObjectName("PBarra");
    // A plain child widget does not paint its palette's background unless told to, and the bar
    // would lose its colour.
    bar->setAutoFillBackground(true);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, BarColour);
    bar->setPalette(colours);
    bar->setStyleSheet(BarStyle);
    Row{bar, grow(m_frames)}.attachTo(this);
    resize(1260, 680);

    on(m_dayList, &TFPCitas::openRequested, this, [this](int cita) { SBGenera_VisitaClick(cita); });
    on(m_chart, &TFPC::editingChanged, this, [this](bool editing) { followEditing(editing); });
    // The card also reports ordinary saves; historyAssigned ignores them because m_assigningFor is
    // 0 then.
    on(m_chart->patientCard(), &TfrPacients::saved, this,
       [this](int, int, bool assigned) { historyAssigned(assigned); });
    // Cancelling an ordinary edit leaves the user on the chart; cancelling the history number goes
    // back to the day list.
    on(m_chart->patientCard(), &TfrPacients::cancelled, this, [this](bool assigning) {
        if (assigning)
            historyAssigned(false);
    });
    // The list is reread just while it is in front. Nothing is missed meanwhile, since
    // SBCitesClick reads it again on the way back.
    on(m_refresh, &QTimer::timeout, this, [this] {
        if (m_frames->currentWidget() == m_dayList)
            m_dayList->CBChange();
    });
}

// Prepares the window for each showing: options and layout are read first, then the history and
// the day list are opened, and SBCitesClick settles which frame, caption and buttons are seen.
void TFGestio_Visites::formShow()
{
    m_visit.reset();
    m_noNextVisit =
        m_db.selectValue("select no_solicitar_nueva_visita from parametres where terminal = 1").toInt() == 1;
    // The user's own professional comes first. A 0 there is turned into null by nullif, so
    // coalesce goes on to the professional set for this machine. With neither, no row matches and
    // the day list gets an empty code.
    const QString code = m_db.selectValue(R"(
        select f.prfcodi from s_professionals f
        where f.prfregistre = coalesce(nullif((select prfregistre from s_usuaris where usrregistre = :user), 0),
                                       (select prfregistre from parametres_maquina where maquina = :machine)))",
                                          {{"user", FValors.Usuari}, {"machine", os::machineName()}})
                             .toString();
    m_layout = chart::userLayout(m_db, FValors.Usuari);
    m_chart->restoreLayout(m_layout);
    m_clinicalCourse = m_db.selectValue("select curso_clinico from parametres where terminal = 1").toInt() == 1;
    m_history->EstatHist = "ROJO";
    m_history->Obrir();
    m_dayList->Obrir(code);
    // An interval of 0 means no refreshing; a timer started with it would fire on each pass of the
    // event loop.
    if (FValors.TempsRefresc > 0)
        m_refresh->start(FValors.TempsRefresc);
    SBCitesClick();
}

// The window refuses to close while the chart is being written on, which also keeps formClose from
// running in the middle of an edit.
bool TFGestio_Visites::formCloseQuery()
{
    return !m_chart->isEditing();
}

// A visit is not left in course because its window was closed.
void TFGestio_Visites::formClose()
{
    if (m_visit)
        chart::leaveVisit(m_db, m_visit->visit);
    // The chart writes its part into the same layout that formShow read, so what it does not touch
    // is stored back as it was.
    m_chart->keepLayout(m_layout);
    chart::storeUserLayout(m_db, FValors.Usuari, m_layout);
    m_history->Tancar();
    core::audit(windowTitle(), "SALE");
}

// Also called without a click, from formShow, SortirVisita and historyAssigned, so it checks the
// button itself. It leaves m_visit alone: "Visita actual" can bring the chart back.
void TFGestio_Visites::SBCitesClick()
{
    m_cites->setChecked(true);
    m_frames->setCurrentWidget(m_dayList);
    m_captionDay->show();
    m_captionVisit->hide();
    m_captionHistory->hide();
    m_ok->hide();
    m_cancel->hide();
    m_dayList->CBChange();
    m_history->applyModule(false);
}

void TFGestio_Visites::SBHistClick()
{
    m_hist->setChecked(true);
    m_frames->setCurrentWidget(m_history);
    m_captionDay->hide();
    m_captionVisit->hide();
    m_captionHistory->show();
    m_ok->hide();
    m_cancel->hide();
    const QString history = m_visit
                                ? m_db.selectValue("select pachistorian from s_pacients where pacregistre = :patient",
                                                   {{"patient", m_visit->patient}})
                                      .toString()
                                : m_db.selectValue("select p.pachistorian from s_citacions c join s_pacients p "
                                                   "on p.pacregistre = c.pacregistre where c.citregistre = :cita",
                                                   {{"cita", m_dayList->selectedAppointment()}})
                                      .toString();
    // An appointment may have no patient with a history number, or none may be selected. The page
    // is emptied then, so that it does not go on showing the patient looked at before.
    if (history.isEmpty() || !m_history->findPatient(history)) {
        m_history->clearPatient();
        return;
    }
    m_history->BMostrarClick();
    m_history->showFirstPage(m_clinicalCourse);
}

void TFGestio_Visites::SBActualClick()
{
    // The click has already checked "Visita actual" in the group. With no visit to show, the check
    // goes back to the button of the frame still in front.
    if (!m_visit) {
        MissatgeNum(69);
        (m_frames->currentWidget() == m_history ? m_hist : m_cites)->setChecked(true);
        return;
    }
    showChart();
}

// Just the display: m_visit and the chart's contents must be in place already, as ModificarVisita
// and SBActualClick see to.
void TFGestio_Visites::showChart()
{
    m_actual->setChecked(true);
    m_frames->setCurrentWidget(m_chart);
    m_captionDay->hide();
    m_captionHistory->hide();
    m_captionVisit->show();
    m_ok->show();
    m_cancel->show();
}

// Decides what opening an appointment means. With no visit open, one found in course goes to
// ModificarVisita and is taken up again; if it is the visit open here, its chart just comes to the
// front. An absent patient's appointment gives a message and stays as it is.
void TFGestio_Visites::SBGenera_VisitaClick(int cita)
{
    if (cita == 0)
        return;
    // The open visit's own appointment passes, so a double click on its row returns to the chart.
    if (m_visit && m_visit->cita != cita) {
        MissatgeNum(58);
        return;
    }
    const db::Row row = m_db.selectRow("select c.citestat, p.pac_historia_visible, c.pacregistre from s_citacions c "
                                       "join s_pacients p on p.pacregistre = c.pacregistre where c.citregistre = :cita",
                                       {{"cita", cita}});
    // The appointment is gone from the database since the list was read, so the list is read
    // again.
    if (!row)
        return m_dayList->CBChange();
    if (row["pac_historia_visible"].toInt() == 0) {
        if (PreguntaSiNo(strmsg(2177))) {
            // Remembered before the card is asked for the number, so that historyAssigned finds
            // which appointment to go on with. The opening ends here and starts afresh from there.
            m_assigningFor = cita;
            m_frames->setCurrentWidget(m_chart);
            m_chart->assignHistory(row["pacregistre"].toInt());
        }
        return;
    }
    const int state = row["citestat"].toInt();
    if (state == int(agenda::State::Absent))
        MissatgeNum(60);
    else if (state == int(agenda::State::InCourse) && m_visit)
        showChart();
    else
        ModificarVisita(cita, state);
}

void TFGestio_Visites::ModificarVisita(int cita, int state)
{
    // Relies on the order of agenda::State: Visited and the states after it need the user's
    // confirmation before the visit is put in course again.
    if (state >= int(agenda::State::Visited) && !PreguntaNum(152))
        return;
    const std::optional<chart::AppointmentVisit> made = chart::GeneraVisita(m_db, cita);
    if (!made)
        return;
    // Must come before the day list is refreshed below, so that the row is read with its new
    // state.
    chart::setVisitState(m_db, cita, agenda::State::InCourse);
    m_visit = chart::readOpenVisit(m_db, made->visit);
    core::audit(auditSection(), "VISITA",
                (made->created ? "Nueva " : "Modifica ") + m_visit->date.toString("dd/MM/yyyy"), m_visit->patient);
    // Each opening takes a new number from the sequence, also when the visit existed already. It
    // goes into m_visit before showVisit hands the visit to the chart.
    Sessio = m_db.selectValue("select next value for c_sesion_trv from rdb$database").toInt();
    m_visit->session = Sessio;
    FValors.Modul = m_visit->module;

    const bool withinLimit = DadesModificables(false, m_visit->date);
    m_dayList->setOpenAppointment(cita);
    m_dayList->CBChange();
    m_chart->showVisit(*m_visit, withinLimit);
    m_history->applyModule(m_visit->module == 1);
    showChart();
    // Comes after showVisit, which fills the pages. If the page cannot be shown, the result is
    // ignored and the chart keeps the page it had.
    if (m_clinicalCourse)
        m_chart->showPage("tsCursoCli");
    // A charged visit still opens; the user is told once the chart is in front.
    if (m_visit->charged)
        Missatge(Msg::NotAllowed, strmsgt(1), tr("Visita procesada, no se podrán modificar o añadir tratamientos"));
    if (m_chart->treatments()->hasOpenTreatments())
        MissatgeNum(61, Numbered::Information);
}

// The notes are stored first, before the state is worked out and the next visit offered. The offer
// is made when the state comes out as Visited and the clinic has not turned it off; whatever the
// user does in it, the visit is then left.
void TFGestio_Visites::SBOkVisitaClick()
{
    if (!m_visit || m_chart->isEditing())
        return;
    m_chart->saveNotes();
    if (!m_noNextVisit && chart::stateFromVisit(m_db, m_visit->visit) == agenda::State::Visited) {
        TFPropera next(m_visit->visit, m_visit->date, m_visit->patient, m_visit->professional, this);
        MostraFormulariModal(next);
    }
    SortirVisita();
}

void TFGestio_Visites::SBCancelVisitaClick()
{
    if (m_visit && !m_chart->isEditing())
        SortirVisita();
}

void TFGestio_Visites::SortirVisita()
{
    // The number is copied because m_visit is emptied before the database is told. The day list is
    // read last, by SBCitesClick, when the appointment's state has been settled.
    const int visit = m_visit->visit;
    m_visit.reset();
    m_chart->leaveVisit();
    m_dayList->setOpenAppointment(0);
    chart::leaveVisit(m_db, visit);
    SBCitesClick();
}

// Combines the edit with the user's rights: when the edit ends, "Citas" comes back just if
// m_visitsAllowed is true, while "Finalizar" and "Salir" depend on no right.
void TFGestio_Visites::followEditing(bool editing)
{
    for (QWidget* button : std::initializer_list<QWidget*>{m_ok, m_cancel})
        button->setEnabled(!editing);
    for (QWidget* button : std::initializer_list<QWidget*>{m_cites, m_actual})
        button->setEnabled(!editing && m_visitsAllowed);
    m_hist->setEnabled(!editing && m_historyAllowed);
}

void TFGestio_Visites::historyAssigned(bool assigned)
{
    // Taken and set to 0 in one step, so a later save of the card does not open the appointment a
    // second time.
    const int cita = std::exchange(m_assigningFor, 0);
    if (cita == 0)
        return;
    SBCitesClick();
    if (assigned) {
        m_dayList->locate(cita);
        // Goes through the whole opening again, which rereads the patient's row instead of
        // trusting the values from before the number was given.
        SBGenera_VisitaClick(cita);
    }
}
