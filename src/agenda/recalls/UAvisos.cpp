/*
 * Shows recall notices by month and lets them be entered, marked, unmarked and printed. The page
 * chosen decides between pending and marked notices, its month list gives the dates, and
 * PacientFiltre may narrow them to one patient; TreuAvisos() turns these three into the parameters
 * of the single query TAvisos. Whatever changes a notice has to run loadMonths() and then
 * TreuAvisos(), because the months listed depend on the notices and the query depends on the month
 * selected. The second dialog prints or marks a whole month, and the form reloads after it closes.
 */
#include "agenda/recalls/UAvisos.h"

#include "agenda/recalls/Recalls.h"
#include "controls/Controls.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Tabs.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

using namespace forms;
using namespace agenda::recalls;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

int clinicLanguage()
{
    // The language comes from the row of terminal 1, whichever terminal is running, and a null
    // there counts as language 1.
    return database().selectValue("select coalesce(idioma, 1) from parametres where terminal = 1").toInt();
}

QListWidget* monthsList(const QString& name)
{
    auto* list = named(name, new QListWidget);
    list->setMinimumWidth(240);
    return list;
}

}  // namespace

TFAvisos::TFAvisos()
    : Form("FAvisos", tr("Avisos")), TAvisos(database()), m_pages(new Tabs("PC")), m_pending(monthsList("DBGMesos")),
      m_marked(monthsList("DBGMesosM")), m_navigator(new TBBNavigator("BBNavigator1", TAvisos)),
      m_picker(named("DP", new QCalendarWidget)), m_phones(label({}, "lTelefonos"))
{
    const QString select = R"(
        select a.*, p.pacnomcomplert, f.prfnomcomplert, t.tavnom
        from avisos a
        left join s_pacients p on p.pacregistre = a.pacregistre
        left join s_professionals f on f.prfregistre = a.prfregistre
        left join tipus_avis t on t.tavregistre = a.tavregistre)";
    // Every condition is a range or an equality that is always bound, so one statement serves all
    // filters: TreuAvisos() passes the widest range where nothing is restricted. The refresh
    // statement repeats the same joins so that a row reread by its key keeps the patient,
    // professional and type names.
    TAvisos.setStatements({.select = select + R"(
        where a.avimarcat = :marca and a.avimes between :mes1 and :mes2
          and a.avidata >= :desde and a.avidata < :fins and a.pacregistre between :pac1 and :pac2
        order by a.avidata desc)",
                           .table = "avisos",
                           .key = "AVIREGISTRE",
                           .refresh = select + " where a.aviregistre = :AVIREGISTRE"});
    // The lookup finds a patient by history number, but the notice stores pacregistre. The
    // assignment names column 1 of the lookup, counting from 0, and so copies the second column
    // into PACREGISTRE. The two lookups below follow the same pattern, so reordering their select
    // lists would store the wrong value.
    auto* patient = new TDBFind("EPAcient", tr("Paciente"), TAvisos, "PACHISTORIAN",
                                {.O_SQLConsulta = "PACIENTS_ACTIUS_CODI",
                                 .O_SQLSentencia = "select pacnomcomplert, pacregistre, pactelefon1, pactelefon2 "
                                                   "from s_pacients where pachistorian = ? and inactiu <> 1",
                                 .O_SQLAssignacions = {{1, "PACREGISTRE"}},
                                 .WidthCodi = 7});
    auto* professional = new TDBFind("EProfessional", tr("Profesional"), TAvisos, "PRFCODI",
                                     {.O_SQLConsulta = "PROFESSIONALS_ACTIUS",
                                      .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                                        "where prfcodi = ? and prfregistre > 0",
                                      .O_SQLAssignacions = {{1, "PRFREGISTRE"}},
                                      .WidthCodi = 5});
    auto* kind = new TDBFind("ETipus", tr("Tipo aviso"), TAvisos, "TAVCODI",
                             {.O_SQLConsulta = "TIPUS_AVIS",
                              .O_SQLSentencia = "select tavnom, tavregistre from tipus_avis where tavcodi = ? "
                                                "and tavregistre > 0",
                              .O_SQLAssignacions = {{1, "TAVREGISTRE"}},
                              .WidthCodi = 6});
    m_picker->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    m_picker->setFirstDayOfWeek(Qt::Monday);
    m_picker->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_picker->setMaximumWidth(260);
    // The edit fields and the calendar are kept as one widget so that changing the page can show
    // or hide them together: they appear only on the pending page.
    m_fields = Row{grow(Column{patient, Row{label(tr("Teléfonos del paciente")), m_phones, stretch()}, professional,
                               kind, new TDBEditLabel("ETexte", tr("Texto"), TAvisos, "AVITEXT", {.MaxLength = 250}),
                               Row{new TDBDtLabel("EData", tr("Fecha"), TAvisos, "AVIDATA"), stretch()}, stretch()}),
                   m_picker}
                   .toWidget();
    withPages(m_pages, {{"tsPendents", tr("Avisos pendientes"),
                         Column{grow(m_pending), button("SpeedButton1", tr("Marcar aviso"), "mail-mark-read",
                                                        [this] { SpeedButton1Click(); })}},
                        {"tsMarcats", tr("Avisos marcados"),
                         Column{grow(m_marked), button("SpeedButton3", tr("Desmarcar aviso"), "mail-mark-unread",
                                                       [this] { SpeedButton3Click(); })}}});
    m_pages->setFixedWidth(300);
    auto* grid = new TDadesGrid("DBGAvisos", &TAvisos,
                                {GridColumn("AVIDATA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                                 {"PACHISTORIAN", tr("Historia"), 7},
                                 GridColumn("PACNOMCOMPLERT", tr("Paciente"), 24).stretch(),
                                 {"PRFCODI", tr("Prof."), 5},
                                 {"PRFNOMCOMPLERT", tr("Nombre"), 18},
                                 GridColumn("AVITEXT", tr("Texto aviso"), 24).stretch(),
                                 {"TAVNOM", tr("Tipo"), 12}});
    grid->setReadOnly(true);
    Column{
        Row{m_navigator, stretch(),
            button("SpeedButton2", tr("Gestión de avisos"), "document-print", [this] { SpeedButton2Click(); })},
        grow(Row{m_pages, grow(Column{grow(grid), m_fields})}),
    }
        .attachTo(this);
    resize(1180, 640);

    TAvisos.autoEdit = false;
    m_navigator->EditControl = patient->EditCodi;
    m_navigator->OnAfterBtnClick = [this](TBBNavigateBtn button) { BBNavigator1AfterBtnClick(button); };
    m_navigator->OnClickCercar = [this] { BBNavigator1ClickCercar(); };
    m_navigator->OnClickFiltrar = [this] { BBNavigator1ClickFiltrar(); };
    m_navigator->OnClickImprimir = [this] { Llistar("AVISOS", this); };
    // The page is held while a notice is being edited. A change would reopen the query under the
    // edit, and monthList() would then name the other list, so saving or cancelling would enable
    // that one and leave the first disabled.
    m_pages->canChange = [this](QWidget*) { return !TAvisos.isEditing(); };
    m_pages->pageChanged.add(this, [this] {
        m_fields->setVisible(onPendingPage());
        TreuAvisos();
    });
    // Selecting a month rereads the notices at once. loadMonths() blocks this signal while it
    // refills the lists.
    for (QListWidget* list : {m_pending, m_marked})
        on(list, &QListWidget::currentRowChanged, this, [this] { TreuAvisos(); });
    on(m_picker, &QCalendarWidget::clicked, this, [this] { DPChange(); });
    patient->OnChange.add(this, [this] { EPAcientChange(); });
    patient->OnFound.add(this, [this] { EPAcientChange(); });
    // Moving to another notice also changes the patient, so the phones are looked up again here as
    // well as when the patient field changes.
    TAvisos.afterScroll.add(this, [this] { EPAcientChange(); });
}

void TFAvisos::formShow()
{
    // Each showing starts from the pending page with no patient filter. The months are loaded
    // before the notices because TreuAvisos() reads the selected month, and it is called
    // explicitly because loadMonths() selects rows with the signals blocked.
    PacientFiltre = 0;
    m_pages->setCurrentIndex(0);
    loadMonths();
    TreuAvisos();
}

void TFAvisos::formClose()
{
    TAvisos.close();
    core::auditExit(*this);
}

bool TFAvisos::onPendingPage() const
{
    return m_pages->currentIndex() == 0;
}

QListWidget* TFAvisos::monthList() const
{
    return onPendingPage() ? m_pending : m_marked;
}

void TFAvisos::loadMonths()
{
    const int language = clinicLanguage();
    for (QListWidget* list : {m_pending, m_marked}) {
        // Clearing and refilling would otherwise emit currentRowChanged for passing selections and
        // run the query for each. Callers run TreuAvisos() once afterwards instead.
        const QSignalBlocker quiet(list);
        // The selection is remembered as month and year, not as a row number, because rows shift
        // when a month appears or disappears. On the first load there is no item and the empty
        // value matches no month.
        const QVariant chosen = list->currentItem() ? list->currentItem()->data(Qt::UserRole) : QVariant();
        list->clear();
        for (const Month& month : monthsWith(database(), list == m_marked, language)) {
            auto* item = new QListWidgetItem(month.label, list);
            item->setData(Qt::UserRole, QPoint(month.month, month.year));
            if (item->data(Qt::UserRole) == chosen)
                list->setCurrentItem(item);
        }
        if (!list->currentItem())
            list->setCurrentRow(0);
    }
}

void TFAvisos::TreuAvisos()
{
    const QListWidgetItem* item = monthList()->currentItem();
    const QPoint chosen = item ? item->data(Qt::UserRole).toPoint() : QPoint();
    const bool all = chosen.x() == 0;
    TAvisos.open({{"marca", onPendingPage() ? " " : "X"},
                  {"mes1", all ? 1 : chosen.x()},
                  {"mes2", all ? 12 : chosen.x()},
                  {"desde", QDateTime(QDate(all ? 1900 : chosen.y(), 1, 1), QTime())},
                  {"fins", QDateTime(QDate(all ? 2901 : chosen.y() + 1, 1, 1), QTime())},
                  {"pac1", PacientFiltre == 0 ? 0 : PacientFiltre},
                  {"pac2", PacientFiltre == 0 ? 999999999 : PacientFiltre}});
}

void TFAvisos::SpeedButton1Click()
{
    // The empty test comes first, so with no notice listed the question is not asked and no key is
    // read.
    if (TAvisos.isEmpty() || !PreguntaSiNo(tr("Quiere marcar el aviso ?")))
        return;
    setMarked(database(), TAvisos["AVIREGISTRE"].toInt(), true);
    loadMonths();
    TreuAvisos();
}

void TFAvisos::SpeedButton3Click()
{
    if (TAvisos.isEmpty() || !PreguntaSiNo(tr("Quiere desmarcar el aviso ?")))
        return;
    // The key is read before anything is reloaded, since TreuAvisos() replaces the rows and the
    // notice leaves this page once it is pending.
    setMarked(database(), TAvisos["AVIREGISTRE"].toInt(), false);
    loadMonths();
    TreuAvisos();
}

void TFAvisos::SpeedButton2Click()
{
    TFGestion_Avisos dialog(this);
    dialog.exec();
    // The reload does not depend on how the dialog ended, since it can mark notices while it is
    // still open.
    loadMonths();
    TreuAvisos();
}

// Keeps the form in step with the navigator after each button. Inserting and editing lock the
// month list, and saving and cancelling release it; the month list belongs to the same page in
// both cases because canChange holds the page meanwhile.
void TFAvisos::BBNavigator1AfterBtnClick(int button)
{
    switch (button) {
    case neInsertar:
        // The zeros stand for no patient, professional or type chosen yet, and EPAcientChange()
        // shows no phones for patient 0. The space in AVIMARCAT makes the new notice pending, so
        // it can appear on this page.
        TAvisos.set({{"PACREGISTRE", 0},
                     {"PRFREGISTRE", 0},
                     {"TAVREGISTRE", 0},
                     {"AVIMARCAT", " "},
                     {"AVIDATA", QDateTime(Clock::today(), QTime())}});
        m_picker->setSelectedDate(Clock::today());
        // Choosing another month would run TreuAvisos() and reopen the query in the middle of the
        // edit.
        monthList()->setEnabled(false);
        break;
    case neEditar:
        // Setting the date from code does not emit clicked, so DPChange() does not run and the
        // notice keeps its own date until a day is clicked.
        m_picker->setSelectedDate(Clock::today());
        monthList()->setEnabled(false);
        break;
    case neRefrescar:
        // Refreshing is also the way to drop the patient filter that the search has set, while the
        // month and page remain.
        PacientFiltre = 0;
        TreuAvisos();
        break;
    case neGravar:
    case neCancelar:
        monthList()->setEnabled(true);
        if (button == neGravar) {
            // The key is taken first because the reload loses the current row. The months are read
            // again since a new or changed date can add or remove one, and the saved notice is
            // then looked for by its key.
            const int notice = TAvisos["AVIREGISTRE"].toInt();
            loadMonths();
            TreuAvisos();
            TAvisos.locate("AVIREGISTRE", notice);
        }
        break;
    default: break;
    }
}

void TFAvisos::BBNavigator1ClickCercar()
{
    const db::Value patient = ObrirConsulta("AVISOS_PAC");
    // A null or a number that is not positive counts as no patient picked, and the filter in force
    // stays as it was. A valid patient is combined with the month and page selected, so only that
    // patient's notices within them are listed.
    if (patient.isNull() || patient.toInt() <= 0)
        return;
    PacientFiltre = patient.toInt();
    TreuAvisos();
}

void TFAvisos::BBNavigator1ClickFiltrar()
{
    if (TAvisos.isEmpty())
        return;
    // Prints the letter listing for the current notice alone, whatever its month, by replacing the
    // statement that monthListing() gives for a whole month.
    Llistar("1039", this,
            QString("select * from wavisos_carta where aviregistre = %1").arg(TAvisos["AVIREGISTRE"].toInt()));
}

void TFAvisos::DPChange()
{
    // Clicks on the calendar count only during an insert or an edit; at other times they leave the
    // notice as it is.
    if (TAvisos.isEditing())
        TAvisos.set("AVIDATA", QDateTime(m_picker->selectedDate(), QTime()));
}

void TFAvisos::EPAcientChange()
{
    // The order of the tests matters: the field is read only once the query is known to be open
    // and to have a row.
    const bool shown = TAvisos.isOpen() && !TAvisos.isEmpty() && TAvisos["PACREGISTRE"].toInt() > 0;
    const db::Row phones =
        shown ? database().selectRow("select pactelefon1, pactelefon2 from s_pacients where pacregistre = :p",
                                     {{"p", TAvisos["PACREGISTRE"]}})
              : db::Row();
    // Each number is trimmed and the two are joined by two spaces. The outer trim removes that gap
    // when one is missing, so an empty first number and "912" give "912".
    m_phones->setText(shown ? (phones[0].toString().trimmed() + "  " + phones[1].toString().trimmed()).trimmed()
                            : QString());
}

TFGestion_Avisos::TFGestion_Avisos(QWidget* parent)
    : Dialog("FGestion_Avisos", tr("Gestión de avisos"), parent), m_month(named("cbMes", new QComboBox)),
      m_choice(new QButtonGroup(this))
{
    std::vector<Item> choices;
    const QStringList captions{tr("Generar cartas de aviso y marcar los correspondientes avisos"),
                               tr("Generar cartas de aviso y dejar los avisos desmarcados"),
                               tr("Generar etiquetas de los avisos y marcar los correspondientes avisos"),
                               tr("Generar etiquetas de los avisos y dejar los avisos desmarcados"),
                               tr("Marcar todos los avisos del mes")};
    for (int position = 0; position < captions.size(); ++position) {
        auto* choice = named(QString("rgOpcio%1").arg(position), new QRadioButton(captions[position]));
        // The position is the id, and BitBtn2Click() decides by that number what to print and what
        // to mark, so the captions cannot be reordered on their own.
        m_choice->addButton(choice, position);
        choices.push_back(choice);
    }
    m_choice->button(0)->setChecked(true);
    Column{
        Row{label(tr("Mes")), m_month, stretch()},
        Group{tr("Opciones"), Column(choices), "rgOpcions"},
        Buttons{button("BitBtn2", tr("Aceptar"), "dialog-ok-apply", [this] { BitBtn2Click(); }),
                rejectButton("BitBtn5", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(520, 0);
}

void TFGestion_Avisos::formShow()
{
    // Takes each month name in the session's language and falls back to the one in language 1
    // where there is no translation. The order by month number has to stay, because the position
    // in the combo box is used as the month: index 0 is January.
    for (const db::Row& row : database().select(R"(
            select coalesce(m.mesnom, e.mesnom) from s_mesos e
            left join s_mesos m on m.mesnumero = e.mesnumero and m.mesidioma = :idioma
            where e.mesidioma = 1 order by e.mesnumero)",
                                                {{"idioma", FValors.Idioma}}))
        m_month->addItem(row[0].toString().trimmed());
    m_month->setCurrentIndex(Clock::today().month() - 1);
}

void TFGestion_Avisos::formClose()
{
    core::auditExit(*this);
}

// Options 0 and 1 print letters, 2 and 3 print labels, and 4 prints nothing. Options 0 and 2 then
// mark the notices that take a letter, and 4 marks them all. Option 2 in May, for example, prints
// listing 1043 for month 5 and then marks with onlyLetters set.
void TFGestion_Avisos::BitBtn2Click()
{
    if (!PreguntaSiNo(tr("Esta seguro que quiere realizar la opción seleccionada?")))
        return;
    const int month = m_month->currentIndex() + 1;
    const int choice = m_choice->checkedId();
    // Printing has to come before marking: the statement selects unmarked notices only, so marking
    // first would leave nothing to list.
    if (choice <= 3)
        Llistar(choice <= 1 ? "1039" : "1043", this, monthListing(month, choice >= 2));
    if (choice == 0 || choice == 2)
        markMonth(database(), month, true);
    else if (choice == 4)
        markMonth(database(), month, false);
}
