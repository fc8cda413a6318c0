/*
 * Builds the pages of the bank and cash book: an account's extract for one day, an extract over a
 * range of dates by account or concept with its monthly chart, and the day's cash with its
 * closing. Each page owns one parameterised query that feeds its grid and footer, and a changed
 * filter reopens it through reload or TreuCobros, which then refresh totals, chart or buttons.
 * Deleting, closing and annulling go through the CashBook functions, which check their conditions
 * again inside a transaction, so the state of a button is only a first filter.
 */
#include "economics/cash/CashPages.h"

#include "controls/Controls.h"
#include "controls/grid/DadesGridFooter.h"
#include "core/messages/Missatges.h"
#include "core/routines/Dates.h"
#include "core/routines/System.h"
#include "core/security/FormSeguridad.h"
#include "core/session/Auditoria.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/cash/CashBook.h"
#include "economics/cash/UGenerar_Movimiento.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/forms/Components.h"
#include "platform/imaging/Printing.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>

using namespace forms;

namespace economics::cash {

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

/// Dates in the statements that listings run: month/day/year.
QString sqlDate(QDate day)
{
    // Needed only where a date becomes part of the text given to Llistar; the queries run by the
    // pages bind their dates as parameters.
    return TextDataASQL(day.toString("dd/MM/yyyy"));
}

// The items carry no key of their own. An item's position is its position in accounts.keys, so the
// list must not be sorted or filtered on its own.
QComboBox* accountList(const Accounts& accounts)
{
    auto* list = named("cbBancs", new QComboBox);
    list->addItems(accounts.names);
    list->setMinimumWidth(260);
    return list;
}

int keyAt(const std::vector<int>& keys, int index)
{
    // An index of -1, which a list without a selection gives, yields 0. No account has that key,
    // as Accounts::read takes only keys above 0. The cast to size_t is reached only once the index
    // is known to be in range.
    return index < 0 || index >= int(keys.size()) ? 0 : keys[size_t(index)];
}

void choose(QComboBox* list, const std::vector<int>& keys, int key)
{
    const auto at = std::ranges::find(keys, key);
    // A key that is not in the list leaves the selection as it was.
    if (at != keys.end())
        list->setCurrentIndex(int(at - keys.begin()));
}

QWidget* spin(const QString& name, QWidget* date, const std::function<void(int)>& by)
{
    // The handlers copy `by`, because they outlive this call and a captured reference would
    // dangle. They pass -1 and 1, and the page adds that to its day.
    auto* earlier = toolButton(name + "BottomClick", QObject::tr("Día anterior"), "go-previous", [by] { by(-1); });
    auto* later = toolButton(name + "TopClick", QObject::tr("Día siguiente"), "go-next", [by] { by(1); });
    return Row{earlier, date, later}.toWidget();
}

QPushButton* iconButton(const QString& name, const QString& text, const QString& icon, Handler handler)
{
    return button(name, text, icon, std::move(handler));
}

}  // namespace

Accounts Accounts::read(db::Connection& db)
{
    Accounts accounts;
    for (const db::Row& row :
         db.select("select banregistre, trim(descripcio) from bancs where banregistre > 0 order by descripcio")) {
        // Keys and names grow together, one of each per row, which is what lets keyAt turn a list
        // position into a key.
        accounts.keys.push_back(row[0].toInt());
        accounts.names << row[1].toString();
    }
    return accounts;
}

// Returns a reference to the one shared function, so that another module can assign its own
// export. Until then it is empty and tests as false. DayBookPage looks at it when it is built to
// decide whether its button shows, so an export has to be assigned before that.
std::function<void(QWidget* owner)>& accountingExport()
{
    static std::function<void(QWidget*)> provided;
    return provided;
}

// --- Contabilidad diaria

DayBookPage::DayBookPage(const TFormSeguridad& rights, QWidget* parent)
    : QWidget(parent), m_rights(rights), m_accounts(Accounts::read(database())),
      m_extract(database(), "select * from taula_extracto_cuenta(:BANCO, :FECHA1, :FECHA2)")
{
    setObjectName("tsDiaria");
    m_account = accountList(m_accounts);
    m_day = new TDtLabel("DP1", tr("Día"), Clock::today());
    m_caption = heading({}, "lExtracte");
    m_grid = new TDadesGrid("DadesGrid1", &m_extract,
                            {GridColumn("DATA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                             GridColumn("CONCEPTO", tr("Concepto"), 40).stretch(),
                             GridColumn("DEBE", tr("Debe "), 12).format("#,###,##0.00"),
                             GridColumn("HABER", tr("Haber "), 12).format("#,###,##0.00"),
                             GridColumn("SALDO", tr("Saldo "), 12).format("#,###,##0.00")});
    m_grid->setReadOnly(true);
    // DEBE and HABER are added up from the rows, but SALDO is a running figure that cannot be
    // summed, so its closing value comes from the procedure, under the same parameter names as the
    // grid's query.
    m_footer = new TDadesGridFooter(
        "DadesGridFooter1", m_grid,
        {{"CONCEPTO", coNone, tr("Sumas")},
         {"DEBE", coSum},
         {"HABER", coSum},
         {.FieldName = "SALDO",
          .SQL = "select first 1 saldo_fin from taula_extracto_cuenta(:BANCO, :FECHA1, :FECHA2)"}});
    m_new = iconButton("dxNuevo", tr("Nuevo movimiento"), "list-add", [this] { dxNuevoClick(); });
    m_edit = iconButton("dxEditarM", tr("Editar movimiento"), "document-edit", [this] { dxEditarMClick(); });
    m_delete = iconButton("dxBorrarM", tr("Borrar movimiento"), "edit-delete", [this] { dxBorrarMClick(); });
    m_print = iconButton("SpeedButton3", tr("Imprimir extracto"), "document-print", [this] {
        // The second arg() fills both places marked %2, so the day is the start and the end of the
        // range.
        Llistar("1008", this,
                QString("select * from taula_extracto_cuenta(%1, '%2', '%2')").arg(account()).arg(sqlDate(day())));
    });
    auto* listings = iconButton("dxButton3", tr("Selector de listados"), "view-list-details",
                                [this] { Llistar("COMPTABILITAT", this); });
    m_handOver = iconButton("sbCerrar2", tr("Trasp. contabilidad"), "document-export", [this] { handOver(); });
    // Decided once, when the page is built: either a configured program or an assigned export is
    // enough.
    m_handOver->setVisible(!FValors.AppComptabilitat.trimmed().isEmpty() || accountingExport());
    Column{
        Row{new controls::Labelled("lBanco", tr("Cuenta"), m_account),
            spin("RxSpinButton2", m_day, [this](int days) { setDay(day().addDays(days)); }), stretch()},
        m_caption,
        grow(m_footer->withGrid()),
        Row{m_new, m_edit, m_delete, stretch(), m_print, listings, m_handOver},
    }
        .attachTo(this);
    // Connected after the list was filled and the widgets made, so that filling it cannot start a
    // reload on a half-built page. The constructor itself loads nothing.
    on(m_account, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    m_day->OnChange.add(this, [this] { reload(); });
    m_extract.afterScroll.add(this, [this] { tExtractoAfterScroll(); });
}

int DayBookPage::account() const
{
    return keyAt(m_accounts.keys, m_account->currentIndex());
}

void DayBookPage::setAccount(int account)
{
    choose(m_account, m_accounts.keys, account);
}

QDate DayBookPage::day() const
{
    return m_day->date();
}

void DayBookPage::setDay(QDate day)
{
    m_day->setDate(day);
    // Called outright, so that setting the day already shown still refreshes the extract.
    reload();
}

void DayBookPage::reload()
{
    // While the date is not valid, the former extract stays on screen.
    if (!day().isValid())
        return;
    m_caption->setText(m_account->currentText().trimmed() + tr(" extracto de cuenta a día ") +
                       day().toString("dd/MM/yyyy"));
    // Both ends of the range are the same day.
    m_extract.open({{"BANCO", account()}, {"FECHA1", day()}, {"FECHA2", day()}});
    m_footer->CalculateTotals();
    // Called directly so that the buttons follow the new account and day, even when the extract
    // comes back without rows.
    tExtractoAfterScroll();
}

bool DayBookPage::OkTancament() const
{
    // With the setting off the database is not asked at all. With it on, a single closed
    // collection of the day, in whichever box, locks the whole day.
    return !FValors.NoMovCaixaTancada || !dayClosed(database(), day());
}

void DayBookPage::tExtractoAfterScroll()
{
    const bool allowed = OkTancament();
    // A row without a movement key cannot be edited or deleted.
    const bool movement = m_extract.isOpen() && m_extract["MOVREGISTRE"].toInt() != 0;
    m_new->setEnabled(allowed && account() > 0);
    m_edit->setEnabled(allowed && movement);
    m_delete->setEnabled(allowed && movement);
    // Printing needs at least two rows: an extract with one row leaves the button disabled.
    m_print->setEnabled(allowed && m_extract.isOpen() && m_extract.recordCount() > 1);
}

// Moves the page to where the movement now is, since the dialog may have changed its account or
// its day. If it went from the 3rd to the 5th on another account, the page ends on the 5th of that
// account with the movement selected. If the row is gone, the page stays as it is.
void DayBookPage::showStored(int movement)
{
    const db::Row row = database().selectRow("select banregistre, cast(data as date) dia from movimientos "
                                             "where movregistre = :key",
                                             {{"key", movement}});
    if (!row)
        return;
    {
        // Without this, changing the account would load the new account with the old day. setDay
        // below loads the extract once both are right.
        const QSignalBlocker quiet(m_account);
        setAccount(row["BANREGISTRE"].toInt());
    }
    setDay(row["DIA"].toDate());
    // Only after setDay, since it searches the rows just loaded.
    m_extract.locate("MOVREGISTRE", movement);
}

void DayBookPage::dxNuevoClick()
{
    TFGenerar_Movimiento dialog(this);
    dialog.setWindowTitle(tr("Nuevo movimiento"));
    // Movement key 0 asks for a new one. A result of 0 leaves the page untouched.
    if (const int stored = dialog.Mostrar(account(), 0, day()))
        showStored(stored);
}

void DayBookPage::dxEditarMClick()
{
    const int movement = m_extract["MOVREGISTRE"].toInt();
    if (movement == 0)
        return;
    TFGenerar_Movimiento dialog(this);
    dialog.setWindowTitle(tr("Editar movimiento"));
    if (const int stored = dialog.Mostrar(account(), movement, day()))
        showStored(stored);
    else
        reload();
}

void DayBookPage::dxBorrarMClick()
{
    const int movement = m_extract["MOVREGISTRE"].toInt();
    if (movement == 0 || !PreguntaSiNo(tr("Quieres eliminar este movimiento?")))
        return;
    try {
        // The day may have been closed since the buttons were set, so deleteMovement looks at it
        // again under the cash lock. A Refusal means that nothing was deleted, and the extract is
        // then left as it is.
        deleteMovement(database(), movement, FValors.NoMovCaixaTancada);
    } catch (const Refusal& refusal) {
        Missatge(Msg::NotAllowed, tr("Atención"),
                 tr("El movimiento no se ha podido eliminar") + "\n" + refusal.message());
        return;
    }
    Missatge(Msg::Information, {}, tr("El movimiento ha sido eliminado correctamente"));
    reload();
}

void DayBookPage::handOver()
{
    m_handOver->setEnabled(false);
    // The destructor enables the button again on every way out, early returns and exceptions
    // included.
    const struct Enable {
        QWidget* button;
        ~Enable() { button->setEnabled(true); }
    } enable{m_handOver};
    const QString command = FValors.AppComptabilitat.trimmed();
    // A configured program takes precedence; the assigned export runs only when there is none.
    if (command.isEmpty()) {
        if (accountingExport())
            accountingExport()(this);
        return;
    }
    if (!PreguntaSiNo(tr("Quieres efectuar el traspaso a contabilidad?")))
        return;
    // The configured program and its arguments, as the command line splits them; no shell reads it.
    const QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return;
    QWidget* main = window();
    main->showMinimized();
    // Declared after the other guard and so destroyed before it: the window comes back first, then
    // the button is enabled.
    const struct Restore {
        QWidget* window;
        ~Restore() { window->showNormal(); }
    } restore{main};
    // The first part is the program and the rest its arguments, so a quoted path with spaces stays
    // in one piece.
    ExecutaIEspera(parts.first(), parts.mid(1));
}

// --- Extracto de cuenta, consulta por conceptos

ExtractPage::ExtractPage(Of kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_accounts(Accounts::read(database())), m_extract(database()),
      m_views(named(kind == Of::Account ? "PCExtracte" : "PCConcepte", new QTabWidget)), m_chart(new QChartView)
{
    // One class serves two tabs. The kind decides the filter, the query and the widgets' names:
    // only one of m_account and m_concept is created, and both queries share FECHA1 and FECHA2, so
    // the rest of the page works alike for the two.
    const bool ofAccount = kind == Of::Account;
    setObjectName(ofAccount ? "tsExtracte" : "tsConceptes");
    const QDate today = Clock::today();
    // The range starts as the whole current month, its length taken from the calendar: in February
    // 2024 it runs from the 1st to the 29th.
    m_from = new TDtLabel(ofAccount ? "DP2" : "DP5", tr("Desde"), QDate(today.year(), today.month(), 1));
    m_to =
        new TDtLabel(ofAccount ? "DP3" : "DP6", tr("Hasta"), QDate(today.year(), today.month(), today.daysInMonth()));
    m_title = heading({}, ofAccount ? "lTitolExtracte" : "lTitolConcepte");
    QWidget* chooser = nullptr;
    if (ofAccount) {
        m_account = accountList(m_accounts);
        m_extract.setSelect("select * from taula_extracto_cuenta(:BANCO, :FECHA1, :FECHA2)");
        m_grid = new TDadesGrid("DadesGrid2", &m_extract,
                                {GridColumn("DATA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                                 GridColumn("CONCEPTO", tr("Concepto"), 40).stretch(),
                                 GridColumn("DEBE", tr("Debe "), 12).format("#,###,##0.00"),
                                 GridColumn("HABER", tr("Haber "), 12).format("#,###,##0.00"),
                                 GridColumn("SALDO", tr("Saldo "), 12).format("#,###,##0.00")});
        m_footer = new TDadesGridFooter(
            "DadesGridFooter2", m_grid,
            {{"CONCEPTO", coNone, tr("Sumas")},
             {"DEBE", coSum},
             {"HABER", coSum},
             {.FieldName = "SALDO",
              .SQL = "select first 1 saldo_fin from taula_extracto_cuenta(:BANCO, :FECHA1, :FECHA2)"}});
        chooser = new controls::Labelled("lBanco2", tr("Cuenta"), m_account);
        on(m_account, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    } else {
        m_concept = new TEditFind("EConcepto", tr("Concepto"),
                                  {.O_SQLConsulta = "CONCEPTES",
                                   .O_SQLSentencia = "select condescripcio, conregistre from conceptes "
                                                     "where conregistre = :codi and conregistre > 0",
                                   .WidthCodi = 5,
                                   .WidthDisplay = 30});
        m_extract.setSelect("select * from taula_extracto_concepto(:CONREGISTRE, :FECHA1, :FECHA2)");
        m_grid =
            new TDadesGrid("DadesGrid3", &m_extract,
                           {GridColumn("DATA", tr("Fecha"), 10).format("dd/mm/yyyy"),
                            GridColumn("TEXTO", tr("Concepto"), 34).stretch(), GridColumn("BANCO", tr("Banco"), 20),
                            GridColumn("DEBE", tr("Debe"), 12).format("#,###,##0.00"),
                            GridColumn("HABER", tr("Haber"), 12).format("#,###,##0.00"),
                            GridColumn("SALDO", tr("Saldo"), 12).format("#,###,##0.00")});
        m_footer = new TDadesGridFooter(
            "DadesGridFooter3", m_grid,
            {{"TEXTO", coNone, tr("Sumas")},
             {"DEBE", coSum},
             {"HABER", coSum},
             {.FieldName = "SALDO",
              .SQL = "select first 1 saldo_fin from taula_extracto_concepto(:CONREGISTRE, :FECHA1, :FECHA2)"}});
        chooser = m_concept;
        // Both events reload, because the extract depends on the code as well as on the row found
        // for it.
        m_concept->OnChange.add(this, [this] { reload(); });
        m_concept->OnFound.add(this, [this] { reload(); });
    }
    m_grid->setReadOnly(true);
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumHeight(260);
    m_views->addTab(m_footer->withGrid(), tr("Listado"));
    m_views->addTab(m_chart, tr("Gráfico comparativo mensual"));
    auto* printButton = iconButton(ofAccount ? "SpeedButton1" : "dxButton1",
                                   ofAccount ? tr("Imprimir extracto o gráfico") : tr("Imprimir consulta o gráfico"),
                                   "document-print", [this] { print(); });
    Column{
        Row{chooser, m_from, m_to, stretch(), printButton},
        m_title,
        grow(m_views),
    }
        .attachTo(this);
    m_from->OnChange.add(this, [this] { reload(); });
    m_to->OnChange.add(this, [this] { reload(); });
}

// Puts the page back to the current month and the given account, or to no concept. The blockers
// hold back the widgets' Qt signals meanwhile, and the reload at the end runs with all the filters
// in place rather than with a mix of old and new.
void ExtractPage::start(int account)
{
    const QDate today = Clock::today();
    const QSignalBlocker quietFrom(m_from);
    const QSignalBlocker quietTo(m_to);
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    if (m_account) {
        const QSignalBlocker quiet(m_account);
        choose(m_account, m_accounts.keys, account);
    }
    if (m_concept) {
        const QSignalBlocker quiet(m_concept);
        // The lookup accepts only keys above 0, so code 0 matches no concept.
        m_concept->setCode(QString("0"));
    }
    reload();
}

void ExtractPage::reload()
{
    if (!m_from->date().isValid() || !m_to->date().isValid())
        return;
    if (m_kind == Of::Account) {
        m_title->setText(tr(" Extracto de cuenta de ") + m_account->currentText().trimmed());
        m_extract.open({{"BANCO", keyAt(m_accounts.keys, m_account->currentIndex())},
                        {"FECHA1", m_from->date()},
                        {"FECHA2", m_to->date()}});
    } else {
        // Without a code and a row found for it, the title has no name and key 0 is sent.
        const bool found = !m_concept->code().isEmpty() && m_concept->found();
        m_title->setText(tr(" Relación de movimientos mensuales de ") +
                         (found ? m_concept->found()[0].toString().trimmed() : QString()));
        m_extract.open({{"CONREGISTRE", found ? m_concept->found()[1].toInt() : 0},
                        {"FECHA1", m_from->date()},
                        {"FECHA2", m_to->date()}});
    }
    m_footer->CalculateTotals();
    // Has to come last: the chart takes its parameters from the extract just opened and its title
    // from the label just set.
    drawChart();
}

void ExtractPage::drawChart()
{
    const bool ofAccount = m_kind == Of::Account;
    const db::Params params = m_extract.params();
    const QString sql = ofAccount ? "select mes, debe, haber from taula_grafico_extracto_cuenta(:BANCO, :FECHA1, "
                                    ":FECHA2, :IDIOMA)"
                                  : "select mes, debe, haber from taula_grafico_extracto_concepto(:CONREGISTRE, "
                                    ":FECHA1, :FECHA2, :IDIOMA)";
    // The language goes into a copy, as only the chart's statement has that parameter; the
    // extract's own set stays as it was opened.
    db::Params all = params;
    all.set("IDIOMA", FValors.Idioma);
    auto* expense = new QBarSet(tr("Debe"));
    auto* income = new QBarSet(tr("Haber"));
    expense->setColor(QColor(0xc0, 0x39, 0x2b));
    income->setColor(QColor(0x27, 0xae, 0x60));
    QStringList months;
    double highest = 0;
    for (const db::Row& row : database().select(sql, all)) {
        // Every row adds one label and one bar to each set, in step: the bar at a position belongs
        // to the month at that position.
        months << row["MES"].toString();
        *expense << row["DEBE"].toDecimal().toDouble();
        *income << row["HABER"].toDecimal().toDouble();
        highest = std::max({highest, row["DEBE"].toDecimal().toDouble(), row["HABER"].toDecimal().toDouble()});
    }
    auto* series = new QBarSeries;
    series->append(expense);
    series->append(income);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(m_title->text().trimmed());
    auto* axisX = new QBarCategoryAxis;
    axisX->append(months);
    // An axis has to belong to the chart before a series is attached to it, and so does the
    // series.
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    // Leaves a tenth of room above the tallest bar: a highest value of 1000 gives 0 to 1100, which
    // applyNiceNumbers then rounds to even ticks. With no rows or only zeros the range is 0 to 1,
    // so that it is never empty.
    axisY->setRange(0, highest > 0 ? highest * 1.1 : 1);
    axisY->setLabelFormat("%.0f");
    axisY->applyNiceNumbers();
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the new chart and gives up the former one, which must be deleted
    // here or it would leak at every reload. Its series and axes go with it. It is deleted only
    // once it has been replaced.
    QChart* former = m_chart->chart();
    m_chart->setChart(chart);
    delete former;
}

void ExtractPage::print()
{
    // The visible tab decides what is printed: the chart as a picture, or the listing as a report.
    if (m_views->currentWidget() == m_chart) {
        QImage image(2400, 1400, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled before painting.
        image.fill(Qt::white);
        QPainter painter(&image);
        m_chart->render(&painter);
        // Painting has to be finished before the image is handed on.
        painter.end();
        imaging::previewPicture(this, image);
        return;
    }
    const db::Params params = m_extract.params();
    // The key is that of the extract last opened, or 0 if none has been.
    const auto key = [&](const char* name) { return params.find(name) ? params.find(name)->toInt() : 0; };
    const QString range = QString("'%1', '%2'").arg(sqlDate(m_from->date()), sqlDate(m_to->date()));
    // The range already holds both quoted dates with their comma, so a single %2 supplies the
    // procedure's last two arguments.
    if (m_kind == Of::Account)
        Llistar("1008", this, QString("select * from taula_extracto_cuenta(%1, %2)").arg(key("BANCO")).arg(range));
    else
        Llistar("1009", this,
                QString("select * from taula_extracto_concepto(%1, %2)").arg(key("CONREGISTRE")).arg(range));
}

// --- Caja diaria

DailyCashPage::DailyCashPage(const TFormSeguridad& rights, QWidget* parent)
    : QWidget(parent), m_rights(rights),
      m_collections(database(), "select * from dame_caja_diaria(:FECHA, :USUARI, :DIPOSIT)")
{
    setObjectName("tsCaixa");
    m_day = new TDtLabel("DP4", tr("Caja del día"), Clock::today());
    m_box = named("JvDBSearchComboBox1", new QComboBox);
    m_box->setMinimumWidth(220);
    m_deposit = named("ckDiposit", new QCheckBox(tr("Incluir \"Cargos al depósito\" en el cierre")));
    m_grid = new TDadesGrid(
        "DBGrid1", &m_collections,
        {GridColumn("HISTORIA", tr("Historia"), 8), GridColumn("PACIENTE", tr("Paciente"), 32).stretch(),
         GridColumn("FACTURA", tr("Factura"), 14), GridColumn("FORMA_PAGO_TXT", tr("Forma de pago"), 20),
         GridColumn("USRNOM", tr("Usuario"), 10), GridColumn("IMPORTE", tr("Importe "), 11).format("#,###,##0.00"),
         GridColumn("ESTADO", " ", 3).icon([](const data::Record& row) {
             return row["ESTADO"].toInt() > 0 ? QIcon::fromTheme("lock") : QIcon();
         })});
    m_grid->setReadOnly(true);
    // Rows of TIPO 1 stand out in colour because the footer's total leaves them out: it adds up
    // TIPO 0 alone, even when the deposit charges are listed.
    m_grid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn&, CellStyle& style) {
        if (row["TIPO"].toInt() == 1)
            style.text = QColor(Qt::darkCyan);
    };
    m_footer = new TDadesGridFooter(
        "DBGridFooter1", m_grid,
        {{"PACIENTE", coCount, "", tr(" cobros")},
         {"FORMA_PAGO_TXT", coNone, tr("Total caja")},
         {.FieldName = "IMPORTE",
          .SQL = "select coalesce(sum(importe), 0) from dame_caja_diaria(:FECHA, :USUARI, :DIPOSIT) where tipo = 0"}});
    m_openCaption = label(tr("Cajas abiertas"), "lObertes");
    m_openDays = named("CB", new QListWidget);
    m_openDays->setMaximumWidth(130);
    m_close = iconButton("dxCerrar", tr("Cerrar caja "), "lock", [this] { SpeedButton4Click(); });
    m_annul = iconButton("dxAnula", tr("Anular cierres"), "unlock", [this] { dxAnulaClick(); });
    m_print = iconButton("SpeedButton5", tr("Imprimir caja diaria"), "document-print", [this] { SpeedButton5Click(); });
    Column{
        Row{spin("RxSpinButton1", m_day, [this](int days) { setDay(day().addDays(days)); }),
            new controls::Labelled("lCaixa", tr("Cierre de"), m_box), m_deposit, stretch()},
        grow(Row{grow(m_footer->withGrid()), Column{m_openCaption, grow(m_openDays)}}),
        Row{stretch(), m_close, m_annul, m_print},
    }
        .attachTo(this);
    m_day->OnChange.add(this, [this] { TreuCobros(); });
    on(m_box, &QComboBox::currentIndexChanged, this, [this] { TreuCobros(); });
    on(m_deposit, &QCheckBox::toggled, this, [this] { TreuCobros(); });
    // The item's text is its only data, so this format must match the one TreuCobros writes.
    on(m_openDays, &QListWidget::itemActivated, this,
       [this](QListWidgetItem* item) { setDay(QDate::fromString(item->text(), "dd/MM/yyyy")); });
    // Read once, when the page is built; a change to this setting reaches only pages opened later.
    m_inOrder = database().selectValue("select cierre_cajas from parametres where terminal = 1").toInt() == 1;
    loadBoxes();
}

void DailyCashPage::loadBoxes()
{
    // Remembers the key and not the position, since the rebuilt list may have the boxes elsewhere.
    // If that box is gone, the first one is chosen.
    const int chosen = box();
    // Clearing and filling change the current index while m_boxes is still incomplete, and each
    // change would query the cash. The caller therefore has to run TreuCobros itself when the rows
    // must be fresh.
    const QSignalBlocker quiet(m_box);
    m_box->clear();
    m_boxes.clear();
    for (const db::Row& row : database().select(core::storedBlock(database(), "CAIXES_DIARIES"))) {
        m_boxes.push_back(row[0].toInt());
        m_box->addItem(row[1].toString());
    }
    const auto at = std::ranges::find(m_boxes, chosen);
    m_box->setCurrentIndex(at == m_boxes.end() ? 0 : int(at - m_boxes.begin()));
}

int DailyCashPage::box() const
{
    // With nothing selected it gives -1, which a Closing takes as every box.
    return m_box->currentIndex() < 0 ? -1 : m_boxes[size_t(m_box->currentIndex())];
}

QDate DailyCashPage::day() const
{
    return m_day->date();
}

void DailyCashPage::setDay(QDate day)
{
    m_day->setDate(day);
    TreuCobros();
}

bool DailyCashPage::includesDeposit() const
{
    return m_deposit->isChecked();
}

void DailyCashPage::setIncludesDeposit(bool included)
{
    // Reloads the page through the toggled signal, and only when the tick really changes.
    m_deposit->setChecked(included);
}

// Refreshes the page for its day, box and deposit tick: the rows and totals, the list of earlier
// days still open, and which buttons may be used. An invalid date leaves it all as it was.
void DailyCashPage::TreuCobros()
{
    if (!day().isValid())
        return;
    const db::Params params{{"FECHA", day()}, {"USUARI", box()}, {"DIPOSIT", includesDeposit() ? 1 : 0}};
    m_collections.open(params);
    m_footer->CalculateTotals();

    const std::vector<QDate> open = openDaysBefore(database(), day());
    m_openDays->clear();
    for (const QDate earlier : open)
        m_openDays->addItem(earlier.toString("dd/MM/yyyy"));
    m_openCaption->setVisible(!open.empty());
    m_openDays->setVisible(!open.empty());

    // Where the cash must be closed in order, one open earlier day is enough to block the closing.
    const bool inOrder = !m_inOrder || open.empty();
    // Asks with 1 for the deposits whatever the tick says, so ticking it changes the listing but
    // not the buttons. With two open rows of TIPO 0 and an open one of TIPO 1, OPEN_MONEY is 2 and
    // CLOSED is 0: the day can be closed and there is nothing to annul. closeCash refuses on the
    // same count of open rows.
    const db::Row state = database().selectRow(
        "select coalesce(sum(estado), 0) closed, coalesce(sum(iif(tipo = 0 and estado = 0, 1, 0)), 0) open_money "
        "from dame_caja_diaria(:FECHA, :USUARI, 1)",
        params);
    // The user's rights can only take away: a button is held back when its right says "NO", and
    // any other value leaves the decision to the day's state.
    m_annul->setEnabled(state["CLOSED"].toInt() >= 1 && m_rights.ValorPropiedad("dxAnula", "enabled") != "NO");
    m_close->setEnabled(inOrder && state["OPEN_MONEY"].toInt() > 0 &&
                        m_rights.ValorPropiedad("dxCerrar", "enabled") != "NO");
}

void DailyCashPage::SpeedButton4Click()
{
    // Stops the handler if it is reached by some way other than the enabled button.
    if (!m_close->isEnabled())
        return;
    // Read at each closing, unlike m_inOrder. Checking the visits before the question spares the
    // user a confirmation that would be refused; closeCash counts them again within its
    // transaction, as one may be added meanwhile.
    const bool allProcessed =
        database().selectValue("select cierre_cajas_si_todo_procesado from parametres where terminal = 1").toInt() == 1;
    if (allProcessed && visitsPending(database(), day()) > 0) {
        Missatge(Msg::Attention, tr("Atención"), tr("Hay visitas pendientes de procesar"));
        return;
    }
    const QString dayText = day().toString("dd/MM/yyyy");
    if (!PreguntaSiNo(tr("Quieres efectuar el cierre de caja de") + " " + dayText + " ?"))
        return;
    if (!economics::attempt([&] {
            closeCash(database(),
                      {.day = day(), .box = box(), .inOrder = m_inOrder, .allVisitsProcessed = allProcessed});
        }))
        return;
    Missatge(Msg::Attention, tr("Atención"), tr("Cierre efectuado correctamente"));
    core::audit("Cierre de caja", " de dia " + dayText);
    // loadBoxes silences the list's signal, so the rows and buttons need the explicit reload that
    // follows it.
    loadBoxes();
    TreuCobros();
}

void DailyCashPage::dxAnulaClick()
{
    if (!m_annul->isEnabled())
        return;
    const QString dayText = day().toString("dd/MM/yyyy");
    // The question names only the day, because annulClosings receives no box: it reopens all of
    // that day's boxes, even when the page shows just one.
    if (!PreguntaSiNo(tr("Quieres anular el cierre del ") + dayText + " ?"))
        return;
    if (!economics::attempt([&] { annulClosings(database(), day()); }))
        return;
    Missatge(Msg::Attention, tr("Atención"), tr("Cierre anulado correctamente"));
    core::audit("Anular cierre caja", " de dia " + dayText);
    loadBoxes();
    TreuCobros();
}

void DailyCashPage::SpeedButton5Click()
{
    if (FValors.ClientEspecial == "NORTHWELL" && m_close->isEnabled() && FValors.PerfilUsuari == 3) {
        // The refused attempt is recorded before the user is told.
        core::audit("CAJA DIARIA", "ERROR IMPRIMIR CAJA ABIERTA");
        Missatge(Msg::NotAllowed, tr("Atención"),
                 tr("Este usuario no puede imprimir la hoja de caja si no estan cerrados todos los movimientos"));
        return;
    }
    // The stored statement has its placeholders replaced as text: the day, the box and the deposit
    // tick, the same three values that fill the grid, so the printed sheet follows the filters on
    // screen.
    const QString sql = core::storedStatement(database(), "LLISTATS", "CAIXA_DIARIA")
                            .replace("PARAMETRE01", sqlDate(day()))
                            .replace("PARAMETRE02", QString::number(box()))
                            .replace("PARAMETRE03", includesDeposit() ? "1" : "0");
    Llistar("1027", this, sql);
}

}  // namespace economics::cash
