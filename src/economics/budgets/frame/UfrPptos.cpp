/*
 * Shows one patient's budgets as a list with a header and three pages, and runs the commands that
 * change them. The rows live in m_budgets: a move to another row leads to selected(), which hands
 * the budget's key and terms to the pages, and then to Botons(), which works out what is enabled.
 * A write goes to the database through an operation such as saveBudget, after which TreuPptos()
 * loads the list again, so the screen follows the stored values and not the typed ones. The host
 * supplies the patient and is told when editing starts or ends.
 */
#include "economics/budgets/frame/UfrPptos.h"

#include "controls/grid/DadesGridFooter.h"
#include "controls/labelled/DBChoice.h"
#include "controls/labelled/DBEditLabel.h"
#include "controls/lookup/Navigator.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "economics/budgets/copy/UPptosCopiar.h"
#include "economics/budgets/frame/DebitPage.h"
#include "economics/budgets/frame/InstalmentsPage.h"
#include "economics/budgets/frame/LinesPage.h"
#include "economics/budgets/printing/UPrint_Pressupostos.h"
#include "economics/budgets/records/Budgets.h"
#include "economics/collections/UCobrosPagos.h"
#include "economics/ledger/Refusal.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Tabs.h"
#include "platform/forms/Widgets.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

using namespace forms;

namespace economics::budgets {

namespace {

// One list defines both the in-memory table and the select in budgetsSql(), so a field read as
// m_budgets["..."] has to be listed here, and its name has to be one that wpressupostos can supply
// or that budgetsSql() replaces by an expression.
const std::vector<db::Column> budgetColumns{
    {"PREREGISTRE", db::Kind::Integer},
    {"PRENUMERO_TXT", db::Kind::Text, 10},
    {"PREDATA", db::Kind::Date},
    {"PACREGISTRE", db::Kind::Integer},
    {"PACHISTORIAN", db::Kind::Integer},
    {"USRNOM", db::Kind::Text, 10},
    {"COMERCIAL", db::Kind::Integer},
    {"PRFNOMCOMPLERT", db::Kind::Text, 102},
    {"PRFREGISTRE", db::Kind::Integer},
    {"PRFREGISTRE_ESP", db::Kind::Integer},
    {"MODREGISTRE", db::Kind::Integer},
    {"MODNOM", db::Kind::Text, 30},
    {"TRFREGISTRE", db::Kind::Integer},
    {"TRFDESCRIPCIO", db::Kind::Text, 50},
    {"IMPORT_TOTAL", db::Kind::Decimal},
    {"PREESTAT", db::Kind::Integer},
    {"PREESTAT_TXT", db::Kind::Text, 30},
    {"DATA_ESTAT", db::Kind::Date},
    {"INICIAT", db::Kind::Integer},
    {"FACTURACION_PERIODICA", db::Kind::Text, 1},
    {"FACTURACION_PERIODICA_PERIODE", db::Kind::Integer},
    {"FACTURACION_PERIODICA_INICI", db::Kind::Date},
    {"PREDTO_PORCEN", db::Kind::Decimal},
    {"PREGASTOS_FIN", db::Kind::Decimal},
    {"DEPOSITO", db::Kind::Decimal},
    {"OBSERVACIONS", db::Kind::Text, 0},
    {"DOM_TITULAR", db::Kind::Text, 150},
    {"DOM_NOM", db::Kind::Text, 150},
    {"DOM_ADRECA", db::Kind::Text, 70},
    {"DOM_POBREGISTRE", db::Kind::Integer},
    {"POBPROVINCIA", db::Kind::Text, 30},
    {"DOM_CP", db::Kind::Text, 5},
    {"DOM_TELEFON", db::Kind::Text, 14},
    {"DOM_DNI", db::Kind::Text, 14},
    {"DOM_IBAN", db::Kind::Text, 40},
    {"ENTREGISTRE", db::Kind::Integer},
    {"ENTNOM", db::Kind::Text, 40},
};

/// Only the columns the frame keeps: the view has 26 more, each read and converted for every budget.
QString budgetsSql()
{
    QStringList names;
    for (const db::Column& column : budgetColumns)
        names << column.name;
    // The state in the session's language, as the documents give it; the stored one is in the clinic's.
    names.replaceInStrings(QRegularExpression("^PREESTAT_TXT$"),
                           "nombre_estado('PRESSUPOSTOS', preestat) preestat_txt");
    // The number is sorted as text, in descending order. The first row of this order is the one
    // TreuPptos() falls back on when the wanted budget is not found.
    return "select " + names.join(", ") +
           " from wpressupostos where pacregistre = :patient order by prenumero_txt desc";
}

// Declared at file scope, so that the rights editor offers the frame before any window shows it.
const rights::ProtectedForm protection{
    "TfrPptos",
    "Presupuestos",
    {rights::control("sbNou", "Nuevo"), rights::control("sbEditar", "Editar"), rights::control("sbImprime", "Imprimir"),
     rights::control("sbBorrar", "Borrar"), rights::control("sbCopiar", "Copiar"),
     rights::control("sbInicia", "Aceptar presupuesto"), rights::control("sbPara", "Detener Cancelar"),
     rights::control("EUnidades", "Unidades"), rights::page("TSQuotes", "Cálculo de cuotas"),
     rights::page("TSDomiciliacio", "Domiciliación de presupuestos / Socios")}};

}  // namespace

const rights::ProtectedForm& budgetFrameProtection()
{
    return protection;
}

// The debit page is built on m_budgets itself, which works because m_budgets is declared before
// m_debit and is therefore constructed first. The lines and instalments pages get no table here
// and are told the budget by selected().
TfrPptos::TfrPptos(const QString& name, BudgetHost& host)
    : Frame(name), m_host(host), m_budgets(budgetColumns), m_lines(new LinesPage), m_debit(new DebitPage(m_budgets)),
      m_instalments(new InstalmentsPage)
{
    m_list = new TDadesGrid("DadesGrid1", &m_budgets,
                            {
                                {"PRENUMERO_TXT", tr("Número"), 9},
                                {"PREDATA", tr("Fecha"), 10},
                                {"USRNOM", tr("Usuario"), 8},
                                GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 16).stretch(),
                                {"MODNOM", tr("Especialidad"), 10},
                                {"TRFDESCRIPCIO", tr("Tarifa"), 10},
                                GridColumn("IMPORT_TOTAL", tr("Importe "), 9).money(),
                                {"PREESTAT_TXT", tr("Estado"), 9},
                                {"DATA_ESTAT", tr("Fecha"), 10},
                                GridColumn("FACTURACION_PERIODICA", tr("Socios "), 5).check(),
                            });
    auto* count = new TDadesGridFooter("DadesGrid1Footer", m_list, {{"PRENUMERO_TXT", coCount}});
    m_navigator = new TBBNavigator("BBNavigator1", m_budgets);
    m_navigator->hide();

    // The key is id_consulta, an entry that joins a professional to a specialty, which is why the
    // choice below is bound to PRFREGISTRE_ESP and not to PRFREGISTRE. Only active entries are
    // offered.
    controls::Choice::Options professionals = controls::Choice::optionsFrom(DMArxius.FIBDades().select(
        "select id_consulta, prfnomcomplert || ' - ' || modnom from wprofessionals_act_esp where activo = 1 "
        "order by prfnomcomplert, modnom"));
    m_professional =
        new controls::Choice("EProfessional", tr("Profesional"), m_budgets, "PRFREGISTRE_ESP", professionals);
    m_deposit = new TDBEditLabel("eDeposit", tr("A cuenta"), m_budgets, "DEPOSITO",
                                 {.width = 9, .Editable = false, .format = ",0.00"});
    m_header =
        Column{
            Row{new TDBEditLabel("eNumero", tr("Número"), m_budgets, "PRENUMERO_TXT", {.width = 9, .Editable = false}),
                new TDBDtLabel("eData", tr("Fecha"), m_budgets, "PREDATA"), grow(m_professional),
                new TDBEditLabel("eUsuari", tr("Usuario"), m_budgets, "USRNOM", {.width = 13, .Editable = false})},
            Row{new TDBCalcLabel("eDescompte", tr("% Descuento"), m_budgets, "PREDTO_PORCEN"),
                new TDBCalcLabel("eFinancers", tr("% Financieros"), m_budgets, "PREGASTOS_FIN"),
                new TDBEditLabel("eTotal", tr("TOTAL"), m_budgets, "IMPORT_TOTAL",
                                 {.width = 10, .Editable = false, .format = ",0.00"}),
                new TDBEditLabel("eSituacio", tr("Situación"), m_budgets, "PREESTAT_TXT",
                                 {.width = 10, .Editable = false}),
                m_deposit, stretch()},
            new TDBEditLabel("eObservacions", tr("Observaciones"), m_budgets, "OBSERVACIONS"),
        }
            .toWidget();

    m_pages = new Tabs("PC");
    m_pages->addPage("TSTractaments", tr(" Tratamientos "), m_lines);
    m_pages->addPage("TSDomiciliacio", tr(" Domiciliación de presupuestos / Socios "), m_debit);
    m_pages->addPage("TSQuotes", tr(" Cálculo de cuotas "), m_instalments);
    // While a line is being written the tab cannot be changed, so an unfinished line is not left
    // behind on a hidden page.
    m_pages->canChange = [this](QWidget*) { return !m_lines->isEditing(); };

    m_ok = button("sbOK", tr("Grabar"), "document-save", [this] { guarded([this] { saveHeader(); }); });
    m_stop = button("sbPara", tr("Detener Cancelar"), "media-playback-pause",
                    [this] { guarded([this] { stopOrCancel(); }); });
    m_edit = button("sbEditar", tr("Editar"), "document-edit", [this] { guarded([this] { edit(); }); });
    m_delete = button("sbBorrar", tr("Borrar"), "edit-delete", [this] { guarded([this] { remove(); }); });
    m_cancel = button("sbCancel", tr("Cancelar"), "dialog-cancel", [this] { guarded([this] { cancel(); }); });
    m_new = button("sbNou", tr("Nuevo"), "document-new", [this] { guarded([this] { sbNouClick(); }); });
    m_copy = button("sbCopiar", tr("Copiar"), "edit-copy", [this] { guarded([this] { copy(); }); });
    m_accept = button("sbInicia", tr("Aceptar  presup."), "dialog-ok-apply", [this] { guarded([this] { accept(); }); });
    m_printButton = button("sbImprime", tr("Imprimir"), "document-print", [this] { guarded([this] { print(); }); });
    m_printBudget = action(this, "ImprimirPresupuesto1", tr("Imprimir Presupuesto"), "document-print",
                           [this] { guarded([this] { print(); }); });
    QAction* listings = action(this, "Selectordelistados1", tr("Selector de listados"), "view-list-details",
                               [this] { guarded([this] { chooseListing(); }); });
    setContextMenu(this, {m_printBudget, listings});
    m_listings = toolButton(listings);
    m_listings->setObjectName("sbLlistats");

    Column{
        Row{grow(count->withGrid(), 2), grow(Column{m_header, grow(m_pages)}, 5)},
        Row{m_new, m_edit, m_ok, m_cancel, m_delete, m_copy, m_accept, m_stop, m_printButton, stretch(), m_listings},
        m_navigator,
    }
        .attachTo(this, 0);

    // The pages follow the selected row, except while the header is being edited and while
    // TreuPptos() loads, since it calls selected() itself once the final row is known.
    m_budgets.afterScroll.add(this, [this] {
        if (!m_budgets.isEditing() && !m_loading)
            selected();
    });
    // Fills the defaults of a new budget from the patient's data. PREREGISTRE 0 is what
    // saveHeader() later recognises as a budget to create. A professional entry of 0 is stored as
    // null, because saveHeader() tests for null when it insists on a professional.
    m_budgets.newRecord.add(this, [this] {
        const Header header = Header::forPatient(DMArxius.FIBDades(), m_host.patient(), m_host.newBudgetProfessional(),
                                                 Clock::today(), FValors.Usuari, FValors.Idioma);
        m_budgets.set(
            {{"PREREGISTRE", 0},
             {"PACREGISTRE", header.patient},
             {"PREDATA", header.date},
             {"PREESTAT", 0},
             {"PRFREGISTRE_ESP", header.professionalEntry != 0 ? db::Value(header.professionalEntry) : db::Value()},
             {"TRFREGISTRE", header.tariff},
             {"COMERCIAL", header.user},
             {"USRNOM", FValors.NomUsuari},
             {"PREDTO_PORCEN", 0},
             {"PREGASTOS_FIN", 0},
             {"FACTURACION_PERIODICA", "0"},
             {"DOM_TITULAR", header.holder},
             {"DOM_NOM", header.debtor},
             {"DOM_ADRECA", header.address},
             {"DOM_CP", header.postcode},
             {"DOM_POBREGISTRE", header.town},
             {"DOM_TELEFON", header.phone},
             {"DOM_DNI", header.document},
             {"DOM_IBAN", header.iban},
             {"ENTREGISTRE", header.bank}});
    });
    // A line being written locks the list and the commands, so the budget under it cannot change.
    // The loop can only switch commands off. When the line ends, Botons() computes their state
    // afresh from the row, the rights and the mode.
    connect(m_lines, &LinesPage::editingChanged, this, [this](bool editing) {
        m_host.setPermetSortir(!editing);
        m_list->setEnabled(!editing);
        for (QWidget* command : {m_new, m_edit, m_delete, m_copy, m_accept, m_stop})
            command->setEnabled(!editing && command->isEnabled());
        if (!editing)
            Botons(m_mode);
    });
    // A stored line can alter what the list and header show, such as the total, so the budgets are
    // loaded again and the same one is selected.
    connect(m_lines, &LinesPage::changed, this, [this] { afterWrite(budget()); });
    connect(m_instalments, &InstalmentsPage::changed, this, [this] { afterWrite(budget()); });
    // The conditions run in order: a stored budget is needed before the question is put, a yes
    // before anything is written, and a successful write before the reload.
    connect(m_debit, &DebitPage::captureRequested, this, [this] {
        if (budget() != 0 && PreguntaSiNo(tr("Quieres capturar la información de la ficha del paciente ?")) &&
            attempt([this] { capturePatientData(DMArxius.FIBDades(), budget()); }))
            afterWrite(budget());
    });

    // The rights have to exist before the page visibility is read and before the first Botons()
    // call, since both go through FormSeguridad1.
    FormSeguridad1.emplace(this, budgetFrameProtection());
    FormSeguridad1->RestauraPropiedades();
    m_pages->setPageVisible(m_instalments, FormSeguridad1->ValorPropiedad("TSQuotes", "TabVisible") != "NO");
    m_pages->setPageVisible(m_debit, FormSeguridad1->ValorPropiedad("TSDomiciliacio", "TabVisible") != "NO");
    Botons(1);
}

TfrPptos::~TfrPptos() = default;

// A row still being inserted counts as no budget, because it has no key in the database yet.
// Commands and pages can therefore test for 0 alone. A stored budget whose header is being edited
// still returns its key.
int TfrPptos::budget() const
{
    return m_budgets.isEmpty() || m_budgets.state() == data::State::Insert ? 0 : m_budgets["PREREGISTRE"].toInt();
}

bool TfrPptos::isEditing() const
{
    return m_budgets.isEditing() || m_lines->isEditing();
}

// Loads the list, selects a row and ends in browsing mode. It also clears m_newBudget, so callers
// that want a new budget's lines kept open must set that field again afterwards and call Botons()
// once more.
void TfrPptos::TreuPptos(int wanted)
{
    // The current key is read before the load replaces the rows. After a deletion, for example,
    // remove() passes 0, keep becomes the deleted key, locate() fails and the first row is
    // selected.
    const int keep = wanted != 0 ? wanted : budget();
    m_newBudget = 0;
    {
        // Loading and then finding the row scroll once each: the pages follow only the row that is kept.
        const QScopedValueRollback loading(m_loading, true);
        m_budgets.load(DMArxius.FIBDades().select(budgetsSql(), {{"patient", m_host.patient()}}));
        if (keep == 0 || !m_budgets.locate("PREREGISTRE", keep))
            m_budgets.first();
    }
    // Called directly because the scroll handler was silenced during the load. It also has to run
    // when the list is empty, to clear the pages.
    selected();
    Botons(1);
}

// Passes the current row to the pages. Without a budget they get key 0, an invalid date and a zero
// discount, which empties them of the previous budget's terms. Botons() comes last because whether
// the lines may be changed depends on the row.
void TfrPptos::selected()
{
    const bool any = budget() != 0;
    m_lines->ActivaLineas(budget(), any ? m_budgets["MODREGISTRE"].toInt() : 0,
                          any ? m_budgets["TRFREGISTRE"].toInt() : 0, any ? m_budgets["PREDATA"].toDate() : QDate(),
                          any ? m_budgets["PREDTO_PORCEN"].toDecimal() : Decimal());
    // The amount on account takes up room in the header only when there is one above zero.
    m_deposit->setVisible(any && m_budgets["DEPOSITO"].toDecimal() > 0);
    m_debit->setCaptureEnabled(any);
    m_instalments->showBudget(budget());
    Botons(m_mode);
}

void TfrPptos::setInactiuPacient(bool inactive)
{
    m_inactive = inactive;
    Botons(m_mode);
}

// A pending budget may be edited, an accepted one only if the EditarAcceptats setting allows it,
// and one in another state not at all. Both edit() and the opening of the lines in Botons() rely
// on this rule.
bool TfrPptos::mayEditBudget() const
{
    const int state = m_budgets["PREESTAT"].toInt();
    return budget() != 0 && (state == Pending || (state == Accepted && FValors.EditarAcceptats));
}

// Derives the enabled state of the whole frame from the mode, the selected row, the patient's
// status and the rights. It keeps the mode, so selected() and setInactiuPacient() can repeat the
// calculation without knowing whether an edit is running.
void TfrPptos::Botons(int mode)
{
    m_mode = mode;
    const bool editing = mode == 0;
    const bool any = budget() != 0;
    const int state = any ? m_budgets["PREESTAT"].toInt() : -1;
    // A command needs four things at once: no edit running, its own condition, an active patient
    // and the user's right. The right is looked up by object name, so a button's name must match
    // the one listed in the protection above.
    const auto enable = [this, editing](QWidget* command, bool when) {
        command->setEnabled(!editing && when && !m_inactive && FormSeguridad1->allows(command->objectName()));
    };
    enable(m_new, m_host.patient() != 0);
    enable(m_edit, mayEditBudget());
    enable(m_delete, any && state == Pending);
    enable(m_copy, any);
    enable(m_printButton, any);
    // The menu entry does not pass through the lambda, so it copies the result of the button,
    // rights included.
    m_printBudget->setEnabled(m_printButton->isEnabled());
    enable(m_accept, any && (state == Pending || state == Stopped));
    // Stopped budgets stay in the list of allowed states so that they can still be cancelled.
    // Pending ones qualify only where the host permits it.
    enable(m_stop, any && (state == Accepted || state == Stopped || (state == Pending && m_host.stopsPending())));
    m_ok->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_list->setEnabled(!editing);
    m_header->setEnabled(editing);
    m_lines->setUnitPerLine(FValors.UnitatPerLinia != 0);
    m_debit->setEditing(editing, m_instalments->hasInstalments());
    m_instalments->setBrowsing(!editing && !m_inactive);
    const bool started = any && m_budgets["INICIAT"].toInt() == 1;
    // Lines are open while browsing, for a budget that may be edited or that was just created
    // here. Once the budget is started, financing costs close them: with INICIAT 1, a
    // PREGASTOS_FIN of 3 locks the lines and one of 0 leaves them open.
    m_lines->setOpen(!editing && !m_inactive && any && (mayEditBudget() || budget() == m_newBudget) &&
                     (!started || m_budgets["PREGASTOS_FIN"].toDecimal().isZero()));
    m_host.editingChanged(editing);
}

// The lines page is brought to the front first. In insert state budget() is 0, so Botons(0) leaves
// the lines closed until the header has been saved and has a key.
void TfrPptos::sbNouClick()
{
    if (m_host.patient() == 0)
        return;
    m_host.setPermetSortir(false);
    m_pages->setCurrentWidget(m_lines);
    m_budgets.append();
    Botons(0);
}

// The rule is tested here as well as in Botons(), so the method does nothing on a budget that may
// not be edited, however it is called.
void TfrPptos::edit()
{
    if (!mayEditBudget())
        return;
    m_host.setPermetSortir(false);
    m_budgets.edit();
    Botons(0);
}

// The pages are refreshed explicitly, since the row shown after an abandoned insert is a different
// one. Botons(1) must come after selected(), which repeats the stored mode, still 0 at that point.
void TfrPptos::cancel()
{
    m_budgets.cancel();
    m_host.setPermetSortir(true);
    selected();
    Botons(1);
}

// Checks the header, stores it and reloads. A refusal or a failed write returns early with the
// record still in edit state, so the user's input stays on screen to be corrected.
void TfrPptos::saveHeader()
{
    // Brings what is still in the entry fields into the row, so that the checks and the copy below
    // see the latest input.
    m_budgets.collectEdits();
    if (m_budgets["PRFREGISTRE_ESP"].isNull()) {
        MissatgeNum(81);
        return;
    }
    const bool member = m_budgets["FACTURACION_PERIODICA"].toString() == "1";
    // A member budget is billed periodically, so it needs both a period and a valid start date.
    // Other budgets skip this test.
    if (member && (m_budgets["FACTURACION_PERIODICA_PERIODE"].isNull() ||
                   !m_budgets["FACTURACION_PERIODICA_INICI"].toDate().isValid())) {
        Refusal(Refusal::MemberFeeIncomplete).show();
        return;
    }
    Header header;
    header.key = m_budgets["PREREGISTRE"].toInt();
    header.patient = m_host.patient();
    header.history = m_host.history();
    header.professionalEntry = m_budgets["PRFREGISTRE_ESP"].toInt();
    header.tariff = m_budgets["TRFREGISTRE"].toInt();
    header.date = m_budgets["PREDATA"].toDate();
    header.user = m_budgets["COMERCIAL"].toInt();
    header.language = FValors.Idioma;
    header.discount = m_budgets["PREDTO_PORCEN"].toDecimal();
    header.financing = m_budgets["PREGASTOS_FIN"].toDecimal();
    header.remarks = m_budgets["OBSERVACIONS"].toString();
    header.memberFee = member;
    // Outside member budgets the periodicity is passed as -1 and not 0, since 0 is itself a valid
    // index, the monthly step in nextFeeDate().
    header.feePeriodicity = member ? m_budgets["FACTURACION_PERIODICA_PERIODE"].toInt() : -1;
    header.feeStart = m_budgets["FACTURACION_PERIODICA_INICI"].toDate();
    header.holder = m_budgets["DOM_TITULAR"].toString();
    header.debtor = m_budgets["DOM_NOM"].toString();
    header.address = m_budgets["DOM_ADRECA"].toString();
    header.postcode = m_budgets["DOM_CP"].toString();
    header.phone = m_budgets["DOM_TELEFON"].toString();
    header.document = m_budgets["DOM_DNI"].toString();
    header.iban = m_budgets["DOM_IBAN"].toString();
    header.town = m_budgets["DOM_POBREGISTRE"].toInt();
    header.bank = m_budgets["ENTREGISTRE"].toInt();
    int key = 0;
    if (!attempt([&] { key = saveBudget(DMArxius.FIBDades(), header, FValors.EditarAcceptats); }))
        return;
    // The newRecord handler gave a new row key 0, so this tells a creation from a change. It is
    // read from the header because the row is dropped next.
    const bool created = header.key == 0;
    // The typed values are now in the database, so the local edit is discarded. This takes the
    // table out of edit state before TreuPptos() loads it.
    m_budgets.cancel();
    m_host.setPermetSortir(true);
    TreuPptos(key);
    // Set only now because TreuPptos() resets it to 0. The Botons(1) below then sees it and can
    // open the new budget's lines.
    if (created)
        m_newBudget = key;
    Botons(1);
    emit changed();
}

// Reloads after a write without losing track of the budget just created. If budget 57 is new and a
// line is stored, TreuPptos() sets m_newBudget to 0, 57 is put back, and the second Botons(1)
// opens its lines again.
void TfrPptos::afterWrite(int key)
{
    const int created = m_newBudget;
    TreuPptos(key);
    m_newBudget = created;
    Botons(1);
    emit changed();
}

void TfrPptos::remove()
{
    if (budget() == 0 || !PreguntaSiNo(tr("Quieres borrar este presupuesto?")))
        return;
    if (attempt([this] { deleteBudget(DMArxius.FIBDades(), budget()); }))
        afterWrite(0);
}

// The dialog needs the tariff and the source budget before it is shown. On success the reload
// selects the copy rather than the original.
void TfrPptos::copy()
{
    if (budget() == 0 ||
        !PreguntaSiNo(tr("Quieres copiar el presupuesto ") + m_budgets["PRENUMERO_TXT"].toString().trimmed() + " ?"))
        return;
    TFPptosCopiar dialog(window());
    dialog.Tarifa = m_budgets["TRFREGISTRE"].toInt();
    if (dialog.Mostrar(budget()))
        afterWrite(dialog.copy());
}

void TfrPptos::print()
{
    if (budget() == 0)
        return;
    TFPrint_Pressupostos dialog(budget(), window());
    dialog.exec();
    // The reload happens whatever exec() returned, and the printed budget stays selected.
    afterWrite(budget());
}

void TfrPptos::chooseListing()
{
    // The host as the user sees it: a window of its own, or one inside the main window, which the selector minimises.
    QWidget* host = this;
    // The climb stops at a window or at the widget directly inside an MDI subwindow. A widget
    // without a parent is a window, so the loop cannot run past the top.
    while (!host->isWindow() && !qobject_cast<QMdiSubWindow*>(host->parentWidget()))
        host = host->parentWidget();
    Llistar("PRESSUPOSTOS", host);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(host->parentWidget()))
        frame->showMaximized();
    else
        host->showMaximized();
}

void TfrPptos::stopOrCancel()
{
    if (budget() == 0)
        return;
    const int answer = Missatge(Msg::Question, tr("Atención"),
                                tr("Seleccionar -Detener- para anularlo provisionalmente o -Cancelar-") + " " +
                                    tr("para anularlo definitivamente"),
                                tr("Deneter,Cancelar,Salir"), ThirdButton);
    // Pending serves here as "do nothing": any answer other than the first two buttons maps to it,
    // and the write below is skipped.
    const State state = answer == FirstButton ? Stopped : answer == SecondButton ? Cancelled : Pending;
    if (state != Pending &&
        attempt([&] { stopBudget(DMArxius.FIBDades(), budget(), state, Clock::today(), m_host.stopsPending()); }))
        afterWrite(budget());
    Botons(1);
}

// Records a payment on account for the selected budget, with its total handed to the dialog. The
// result tells accept() whether a payment was really recorded, and the host is notified only in
// that case.
bool TfrPptos::takeDownPayment()
{
    TFCobrosPagos dialog(window());
    dialog.Pressupost = budget();
    dialog.TotalPressupost = m_budgets["IMPORT_TOTAL"].toDecimal();
    const bool recorded = dialog.Mostrar(m_host.patient(), TFCobrosPagos::Anticipo);
    if (recorded)
        m_host.ledgerChanged();
    return recorded;
}

// Accepts a pending budget or resumes a stopped one. The checks and the question come first, then
// the down payment, and the state changes last, so backing out of a planned down payment leaves
// the budget as it was.
void TfrPptos::accept()
{
    const int state = m_budgets["PREESTAT"].toInt();
    if (budget() == 0 || (state != Pending && state != Stopped))
        return;
    db::Connection& db = DMArxius.FIBDades();
    const int key = budget();
    // A budget with instalments must be fully spread before acceptance: an import_per_assignar of
    // 100, say, is refused. The amount is read from the database because it is not among the
    // columns kept in m_budgets. Member budgets and those without instalments pass.
    const bool planned = db.exists("select 1 from pressupostos_quotes where preregistre = :budget", {{"budget", key}});
    if (planned && m_budgets["FACTURACION_PERIODICA"].toString() != "1" &&
        db.selectValue("select import_per_assignar from pressupostos where preregistre = :budget", {{"budget", key}})
                .toDecimal() > 0) {
        Refusal(Refusal::BudgetNotSpread).show();
        return;
    }
    if (!PreguntaSiNo(tr("Quieres ") + (state == Pending ? tr("aceptar ") : tr("reanudar ")) + tr("el presupuesto") +
                      "? "))
        return;
    if (m_budgets["FACTURACION_PERIODICA"].toString() != "1") {
        // Type 'C' is the kind that plan() gives the down payment, as opposed to its 'D'
        // instalments.
        const bool hasDownPayment = db.exists("select 1 from pressupostos_quotes where preregistre = :budget "
                                              "and tipus = 'C'",
                                              {{"budget", key}});
        if (hasDownPayment) {
            // A down payment taken already, before the budget was stopped, is not taken again.
            if (downPaymentToTake(db, key) && !takeDownPayment())
                return;
        } else if (state == Pending && PreguntaSiNo(tr("Quieres indicar un importe entregado a cuenta?"))) {
            // This payment is optional, so the result is ignored and acceptance goes on even if
            // none was recorded.
            takeDownPayment();
        }
    }
    if (attempt([&] { acceptBudget(db, key, Clock::today()); }))
        afterWrite(key);
}

}  // namespace economics::budgets
