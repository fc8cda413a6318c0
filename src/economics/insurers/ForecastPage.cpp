/*
 * Lists the treatment lines of an insurer in a period that can be invoiced, lets the user tick
 * them, and makes the invoices or pro-formas. Changes of the filters end in reload(), which builds
 * the query with select() and params(), opens it and brings the total and the buttons up to date.
 * The dates go through a delay first, and the insurer and specialities through insurerChosen() and
 * specialitiesTicked(). Ticks are written to the database at once, and m_sum follows them line by
 * line. invoice() checks the dates, asks for confirmation and emits invoiced when documents were
 * made.
 */
#include "economics/insurers/ForecastPage.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/insurers/InsurerOperations.h"
#include "economics/insurers/UConceptosManuales.h"
#include "listings/ULlistats.h"
#include "patients/record/UHuecos.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

using namespace forms;

namespace economics::insurers {

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

// Ids run from 0 in the order of the texts, which may not be empty. The group only ties the
// buttons together; the widget to lay out is handed back through panel. Buttons fill row by row:
// with 2 columns, button 2 goes to row 1, column 0.
QButtonGroup* choices(QWidget* owner, const QString& name, const QStringList& texts, QWidget*& panel, int columns = 1)
{
    auto* group = new QButtonGroup(owner);
    std::vector<Item> rows;
    QList<QRadioButton*> buttons;
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = named(QString("%1_%2").arg(name).arg(i), new QRadioButton(texts[i]));
        group->addButton(button, i);
        buttons << button;
    }
    buttons[0]->setChecked(true);
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i / columns, i % columns);
    panel = box;
    return group;
}

}  // namespace

// Builds the page without loading a forecast, since that needs an insurer. The companies are added
// before the signal of their list is connected, so filling them does not start a reload.
ForecastPage::ForecastPage(QWidget* parent) : QWidget(parent), m_lines(database()), m_delay(new QTimer(this))
{
    setObjectName("tsPrevisions");
    const QDate today = Clock::today();
    m_insurer = new TEditFind("EditFind1", tr("Mutua"),
                              {.O_SQLConsulta = "TARIFES",
                               .O_SQLSentencia = "select trfdescripcio, trfregistre from tarifes "
                                                 "where trfregistre = :codi and trfregistre > 0",
                               .WidthCodi = 5,
                               .WidthDisplay = 30});
    m_company = named("JvDBSearchComboBox1", new QComboBox);
    for (const db::Row& row : database().select("select empregistre, empnom from s_empreses "
                                                "where activa = 1 and empregistre > 0 "
                                                "order by sistema desc, empregistre")) {
        // Runs parallel to the entries of the list, and company() relies on both having the same
        // order.
        m_companies.push_back(row[0].toInt());
        m_company->addItem(row[1].toString());
    }
    // The period starts as the whole current month: on 15 February of a leap year, from the 1st to
    // the 29th.
    m_from = new TDtLabel("dDeData", tr("De fecha"), QDate(today.year(), today.month(), 1));
    m_to = new TDtLabel("dAData", tr("A fecha"), QDate(today.year(), today.month(), today.daysInMonth()));
    QWidget* authorisation = nullptr;
    // The ids go to the query as they are: 0, 1 and 2 pick one type, and params() turns 3 into all
    // of them.
    m_authorisation =
        choices(this, "rbVolant", {tr("Chipcard"), tr("Talón"), tr("Pendiente"), tr("Todas")}, authorisation, 2);
    m_onlyAtEp = named("dxCheckbox1", new QCheckBox(tr("Facturar  solo  AT./EP.")));
    QWidget* format = nullptr;
    m_format = choices(
        this, "rb1",
        {tr("Factura única agrupada por Paciente/Tratamiento"), tr("Facturas múltiples por Episodios/Expedientes")},
        format);
    QWidget* document = nullptr;
    m_document = choices(this, "rbFra", {tr("Factura"), tr("Pro-forma")}, document, 2);
    m_date = new TDtLabel("dtLabel3", tr("Fecha Documento"), m_to->date());
    m_due = new TDtLabel("dtLabel4", tr("Vencimiento"), m_to->date());
    m_number = new TEditLabelO("eNumFra", tr("Nº Doc."), {.width = 8});
    m_freeNumber = button("bNumFra", {}, "format-list-ordered", [this] { freeNumber(); });
    m_freeNumber->setToolTip(tr("Números libres"));
    m_freeNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_specialities = named("clEspe", new QListWidget);
    m_specialities->setMaximumHeight(66);
    m_specialities->setMinimumWidth(220);
    m_ticked = named("lEspecialitats", new QLabel);
    auto* clearSpecialities = button("AdvGlowButton2", {}, "edit-clear", [this] {
        {
            // Each box unticked would otherwise fire itemChanged and read the whole forecast
            // again. The signals come back at the end of the block, and one call then does the
            // work for all.
            const QSignalBlocker quiet(m_specialities);
            for (int i = 0; i < m_specialities->count(); ++i)
                m_specialities->item(i)->setCheckState(Qt::Unchecked);
        }
        specialitiesTicked();
    });
    clearSpecialities->setToolTip(tr("Todas las especialidades"));
    m_total = new TEditLabelO("elImport", tr("Importe"), {.width = 12, .Editable = false, .O_Calculadora = true});

    m_grid = new TDadesGrid("DadesGrid1", &m_lines,
                            {{"DATA", tr("Fecha"), 10},
                             GridColumn("PACNOMCOMPLERT", tr("Paciente"), 22).stretch(),
                             GridColumn("TEXTE", tr("Tratamientos y conceptos"), 26).stretch(),
                             {"MODNOM", tr("Especialidad"), 12},
                             GridColumn("UNITATS", tr("Und."), 4).centred(),
                             GridColumn("IMPORTE_MUTUA", tr("Precio "), 9).money(),
                             GridColumn("TOTAL_MUTUA", tr("Importe "), 9).money(),
                             GridColumn("SELECCIONAR", "-", 3).check(),
                             GridColumn("IMPORTE_SELEC", tr("Total fact."), 9).money(),
                             GridColumn("LIQ_IMPORTE", tr("Costes "), 9).money(),
                             {"CODI_MUTUA", tr("Ref. Mutua"), 9},
                             {"EPINUMERO_TXT", tr("Episodio/Exp."), 10}});
    m_grid->setReadOnly(true);
    auto* footer = new TDadesGridFooter("DadesGridFooter1", m_grid,
                                        {{"PACNOMCOMPLERT", coCount, "", tr("  Visitas")},
                                         {"MODNOM", coNone, tr("Tratamientos")},
                                         {"UNITATS", coSum},
                                         {"IMPORTE_MUTUA", coNone, tr("Importe total")},
                                         {"TOTAL_MUTUA", coSum},
                                         {"IMPORTE_SELEC", coNone, tr("Total costes")},
                                         {"LIQ_IMPORTE", coSum}});
    footer->Calcular = false;  // a tick changes none of its sums; a reload counts them again
    m_invoiceButton = button("dxButton1", tr("Facturar"), "document-new", [this] { invoice(); });
    // Off until reload() finds lines to invoice.
    m_invoiceButton->setEnabled(false);
    m_conceptsButton = button("JvXPButton3", tr("Añadir conceptos manuales"), "list-add", [this] {
        TFConceptosManuales concepts(this);
        connect(&concepts, &TFConceptosManuales::conceptsChanged, this, [this] { reload(); });
        concepts.Mostrar(insurer(), company(), m_from->date(), m_to->date());
    });
    m_conceptsButton->setEnabled(false);
    auto* print = toolButton("dxButton3", tr("Imprimir previsión"), "document-print", [this] { printForecast(); });
    print->setText(tr("Imprimir previsión"));
    print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    print->setPopupMode(QToolButton::MenuButtonPopup);
    print->setMenu(menu(this, {action(this, "Imprimirprevisin1", tr("Imprimir previsión"), "document-print",
                                      [this] { printForecast(); }),
                               action(this, "Selectordelistados1", tr("Selector de listados"), "view-list-details",
                                      [this] { Llistar("MUTUES", this); })}));

    Column{
        Row{m_insurer, new controls::Labelled("lEmpresa", tr("Empresa"), m_company), m_from, m_to, stretch()},
        Row{Group{tr(" Filtrar por tipo de autorización mutua "), Column{authorisation}},
            Group{tr("Especialidades"), Row{Column{m_specialities, m_ticked}, Column{clearSpecialities, stretch()}}},
            m_onlyAtEp, stretch(), m_conceptsButton},
        grow(footer->withGrid()),
        Row{Group{tr(" Formato de factura "), Column{format}}, Group{tr(" Documento "), Column{document}},
            Column{Row{m_date, m_due}, Row{m_number, m_freeNumber, m_total}}, stretch(),
            Column{m_invoiceButton, print}},
    }
        .attachTo(this);

    m_delay->setSingleShot(true);
    m_delay->setInterval(800);
    // Only the dates use this timer, so that typing one does not run the query at every change;
    // the other filters reload at once.
    on(m_delay, &QTimer::timeout, this, [this] { reload(); });
    m_insurer->OnFound.add(this, [this] { insurerChosen(); });
    // Only an emptied code counts here, to clear the forecast and the specialities. A code that
    // leads to an insurer arrives through OnFound.
    m_insurer->OnChange.add(this, [this] {
        if (m_insurer->code().isEmpty())
            insurerChosen();
    });
    on(m_specialities, &QListWidget::itemChanged, this, [this] { specialitiesTicked(); });
    on(m_company, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    on(m_authorisation, &QButtonGroup::idClicked, this, [this] { reload(); });
    // This filter always goes with one invoice per episode, so that format is chosen and locked.
    // Unticking it frees the choice but leaves the format as it is.
    on(m_onlyAtEp, &QCheckBox::toggled, this, [this](bool only) {
        if (only)
            m_format->button(1)->setChecked(true);
        for (QAbstractButton* choice : m_format->buttons())
            choice->setEnabled(!only);
        reload();
    });
    // A pro-forma takes no number from here, and invoice() passes 0 for it.
    on(m_document, &QButtonGroup::idClicked, this, [this](int kind) {
        m_number->setEnabled(kind == 0);
        m_freeNumber->setEnabled(kind == 0);
    });
    m_from->OnChange.add(this, [this] { m_delay->start(); });
    // Both dates of the document follow the end of the period, so a date set by hand is lost when
    // the period changes.
    m_to->OnChange.add(this, [this] {
        m_date->setDate(m_to->date());
        m_due->setDate(m_to->date());
        m_delay->start();
    });
    m_grid->OnCellClick.add(this, [this](const QString& field) {
        if (field == "SELECCIONAR")
            toggle();
    });
    // The tick-all button sits on the tick column's title, and follows it when the columns move.
    m_checkAll = toolButton("bCheckAll", tr("Marcar / desmarcar todas"), "checkbox", [this] { toggleAll(); });
    // The button is a child of the grid, outside any layout, so that it can lie over the title.
    m_checkAll->setParent(m_grid);
    m_checkAll->setAutoRaise(true);
    m_checkAll->hide();
    on(m_grid, &TDadesGrid::columnsLaidOut, this, [this] { placeCheckAll(); });
}

// Shows the button only when there are lines to tick. It is a square centred on the title, two
// pixels less than its shorter side: a title of 30 by 22 gives 20. Called after each load too, as
// the lines decide whether it is seen.
void ForecastPage::placeCheckAll()
{
    const QRect title = m_grid->titleRect("SELECCIONAR");
    const bool any = m_lines.isOpen() && !m_lines.isEmpty() && title.isValid();
    if (any) {
        const int side = std::min(title.width(), title.height()) - 2;
        m_checkAll->setGeometry(title.center().x() - side / 2, title.center().y() - side / 2, side, side);
        m_checkAll->raise();
    }
    m_checkAll->setVisible(any);
}

int ForecastPage::company() const
{
    return m_company->currentIndex() < 0 ? 0 : m_companies[size_t(m_company->currentIndex())];
}

// The lookup selects the name first and the key second, hence column 1. The result is 0 while no
// insurer is found, and the rest of the page takes 0 as none.
int ForecastPage::insurer() const
{
    return m_insurer->found() ? m_insurer->found()[1].toInt() : 0;
}

// Takes the base query from the database and adds the filters of the page to its end. The stored
// text must therefore end inside its conditions, ready for another "and", and must use the aliases
// a and m.
QString ForecastPage::select() const
{
    QString sql = database().selectValue("select texte from s_blocks where nom = 'PREVI_FACT_MUTUAS'").toString();
    if (m_onlyAtEp->isChecked())
        sql += "and a.visregistre in (select visregistre from dame_visitas_at_ep(:TRFREGISTRE, :DATA_INI, :DATA_FIN, "
               ":EMPREGISTRE)) ";
    // No ticked speciality means no filter, so all of them come. With the keys 3 and 7 ticked, the
    // text added is "and m.modregistre in (3,7) ".
    QStringList keys;
    for (int i = 0; i < m_specialities->count(); ++i)
        if (m_specialities->item(i)->checkState() == Qt::Checked)
            keys << QString::number(m_specialityKeys[size_t(i)]);  // keys read from the database, as numbers
    if (!keys.isEmpty())
        sql += "and m.modregistre in (" + keys.join(',') + ") ";
    return sql + " order by a.DATA, a.trvregistre";
}

// Replaces the specialities with those of the insurer, all unticked, and reads the forecast again.
// Names and keys are added together, because select() finds a key by the row of its name.
void ForecastPage::insurerChosen()
{
    {
        // Setting the state of a new item fires itemChanged, which would reload the forecast for
        // each speciality. The block ends before the single call below.
        const QSignalBlocker quiet(m_specialities);
        m_specialities->clear();
        m_specialityKeys.clear();
        for (const db::Row& row :
             database().select("select m.modregistre, m.modnom from tarifes_especialitats t "
                               "left join moduls m on t.modregistre = m.modregistre "
                               "where t.trfregistre = :tarifa and t.activa = 1 and m.activo = '1' order by m.modnom",
                               {{"tarifa", insurer()}})) {
            m_specialityKeys.push_back(row[0].toInt());
            auto* item = new QListWidgetItem(row[1].toString(), m_specialities);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    specialitiesTicked();
}

void ForecastPage::specialitiesTicked()
{
    QStringList names;
    for (int i = 0; i < m_specialities->count(); ++i)
        if (m_specialities->item(i)->checkState() == Qt::Checked)
            names << m_specialities->item(i)->text();
    // Two ticked specialities A and B show as "[A,B]", and none leaves the label empty.
    m_ticked->setText(names.isEmpty() ? QString() : "[" + names.join(',') + "]");
    reload();
}

// Offers free numbers for the year of the document's date and the series of the company, hence the
// check of the date. Without a choice above 0 the number typed stays as it was.
void ForecastPage::freeNumber()
{
    if (!m_lines.isOpen() || m_lines.isEmpty())
        return;
    if (!m_date->date().isValid()) {
        Missatge(Msg::Attention, tr("Atención"), tr("Introduzca una fecha válida"));
        return;
    }
    TFHuecos numbers(this);
    numbers.Exercici = m_date->date().year();
    numbers.Serie = seriesOf(database(), company(), Kind::Run);
    if (const int chosen = numbers.Mostrar("FACTURA_M"); chosen > 0)
        m_number->setText(QString::number(chosen));
}

// The names must match the parameters in the stored query, and printedSelect() puts these same
// values into its text. The tariff period is the one in force on the first date, even if the
// forecast runs past its end.
db::Params ForecastPage::params() const
{
    const int authorisation = m_authorisation->checkedId();
    const int period = database()
                           .selectValue("select tperegistre from dame_periodo_tarifa(:trf, :fecha)",
                                        {{"trf", insurer()}, {"fecha", m_from->date()}})
                           .toInt();
    return {{"TRFREGISTRE", insurer()},
            {"EMPREGISTRE", company()},
            {"PERIODOTARIFA", period},
            {"DATA_INI", m_from->date()},
            {"DATA_FIN", m_to->date()},
            {"AUT_INI", authorisation == 3 ? 0 : authorisation},
            {"AUT_FIN", authorisation == 3 ? 3 : authorisation}};
}

void ForecastPage::reload()
{
    // A reload still waiting from a change of date would repeat this one, so it is dropped.
    m_delay->stop();
    // Closed before the checks, so that a missing insurer or date leaves an empty list and not the
    // lines of the earlier filters.
    m_lines.close();
    m_conceptsButton->setEnabled(insurer() != 0);
    if (insurer() == 0 || !m_from->date().isValid() || !m_to->date().isValid()) {
        m_invoiceButton->setEnabled(false);
        sum();
        placeCheckAll();
        return;
    }
    // A tick reads its line again by key alone, whatever else the forecast holds.
    const QString sql = select();
    // The query for a single line is the stored text cut at its last "where ", with the key as its
    // only condition. That "where " must be in lower case and belong to the outer select, or the
    // cut would fall in the wrong place.
    const QString base =
        database().selectValue("select texte from s_blocks where nom = 'PREVI_FACT_MUTUAS'").toString();
    m_lines.setStatements({.select = sql,
                           .key = "TRVREGISTRE",
                           .refresh = base.left(base.lastIndexOf("where ")) + "where a.trvregistre = :TRVREGISTRE"});
    m_lines.open(params());
    // Depends on there being lines, not on any being ticked.
    m_invoiceButton->setEnabled(!m_lines.isEmpty());
    sum();
    placeCheckAll();
}

// Gives the listing the same query as the grid, with its parameters already written in, so both
// show the same lines.
QString ForecastPage::printedSelect() const
{
    // Every value is a number or a date, so that they go in as literals.
    QString sql = select();
    const db::Params values = params();
    for (const auto& [name, value] : values) {
        const QString literal =
            value.is<QDate>() ? "'" + value.toDate().toString(Qt::ISODate) + "'" : QString::number(value.toLongLong());
        // The word boundary keeps a parameter from matching the start of a longer name. A date
        // goes in quoted, as '2024-01-31', and a number bare.
        sql.replace(QRegularExpression(":" + name + "\\b", QRegularExpression::CaseInsensitiveOption), literal);
    }
    return sql;
}

void ForecastPage::printForecast()
{
    if (insurer() != 0)
        Llistar("4280", this, printedSelect());
}

// Adjusts the total by the difference in one line and does not add them all again. If the line
// goes from 0 to 25.50, a total of 100.00 becomes 125.50. The old amount must be read before the
// row is refreshed.
void ForecastPage::toggle()
{
    if (!m_lines.isOpen() || m_lines.isEmpty())
        return;
    const Decimal before = m_lines["IMPORTE_SELEC"].toDecimal();
    tick(database(), m_lines["TRVREGISTRE"].toInt(), m_lines["SELECCIONAR"].toInt() != 1);
    m_lines.refreshRow();
    m_sum += m_lines["IMPORTE_SELEC"].toDecimal() - before;
    m_total->setNumber(m_sum);
}

// The first line decides for all: if it is ticked, every line loses its tick, otherwise every line
// gets one. Only the lines now listed are touched, so those hidden by a filter keep theirs.
void ForecastPage::toggleAll()
{
    if (!m_lines.isOpen() || m_lines.isEmpty())
        return;
    const bool ticked = m_lines.at(0)["SELECCIONAR"].toInt() != 1;
    std::vector<int> lines;
    for (const auto& line : m_lines)
        lines.push_back(line["TRVREGISTRE"].toInt());
    attempt([&] { tick(database(), lines, ticked); });
    // Runs even if the writing failed, so that the grid shows the ticks as they are stored.
    reload();
}

// Counts the total from nothing after each reload, giving 0 when the list is closed. toggle() then
// builds on this m_sum, so every load must pass through here.
void ForecastPage::sum()
{
    m_sum = Decimal();
    if (m_lines.isOpen())
        for (const auto& line : m_lines)
            m_sum += line["IMPORTE_SELEC"].toDecimal();
    m_total->setNumber(m_sum);
}

// Checks the dates, asks for confirmation and makes the documents. A due date equal to the date of
// the document is accepted.
void ForecastPage::invoice()
{
    if (!m_date->date().isValid() || !m_due->date().isValid()) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Introduzca una fecha válida"));
        return;
    }
    if (m_due->date() < m_date->date()) {
        Missatge(Msg::NotAllowed, tr("Atención"),
                 tr("La fecha del vencimiento no puede ser inferior a la fecha de la factura"));
        return;
    }
    if (!PreguntaSiNo(tr("Quieres iniciar el proceso de facturación") + " ?"))
        return;
    // Stays off while the documents are made, so the run cannot be started twice. After a failure
    // reload() sets it again; after a success it stays off until the next reload.
    m_invoiceButton->setEnabled(false);
    const bool proforma = m_document->checkedId() == 1;
    bool numeric = false;
    // The whole text must be a number: " 15 " gives 15, but "15a" is not numeric and goes on as 0,
    // as does an empty field.
    const int number = m_number->text().trimmed().toInt(&numeric);
    Run run{.insurer = insurer(),
            .company = company(),
            .from = m_from->date(),
            .to = m_to->date(),
            .date = m_date->date(),
            .due = m_due->date(),
            .perEpisode = m_format->checkedId() == 1,
            .onlyAtEp = m_onlyAtEp->isChecked(),
            .proforma = proforma,
            .number = proforma || !numeric ? 0 : number};
    std::optional<Documents> made;
    // The full name is needed because the method invoice() hides the function of the same name. A
    // failure and a run that gives no documents end alike, with the forecast read again and no
    // signal.
    if (!attempt([&] { made = economics::insurers::invoice(database(), run); }) || !made) {
        reload();
        return;
    }
    emit invoiced(made->first, proforma, run.from, run.to);
}

}  // namespace economics::insurers
