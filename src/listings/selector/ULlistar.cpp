/*
 * Lets the user pick a listing, fill in its selection and send it to one of five outputs. The
 * window has two states: with the list enabled and no definition, set by backToList, or with a
 * definition, its rows and its orders loaded by choose. An output button calls run, which gathers
 * the widgets into a Selection, has applySelection turn that into a Request and passes it to
 * deliver. Errors travel as exceptions, so guards restore the window on the way out. The rights
 * decide which outputs choose may enable.
 */
#include "listings/selector/ULlistar.h"

#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/run/Windows.h"
#include "listings/selector/SelectionRow.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Settings.h"
#include "platform/report/engine/Prepare.h"
#include "platform/report/preview/Output.h"
#include "platform/report/preview/PreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace forms;
using namespace listings;

namespace {

// These names must equal the object names given to the buttons in the constructor, because
// enableOutputs asks for each right by objectName.
const rights::ProtectedForm protection{"TFLlistar",
                                       "Selector de listados",
                                       {
                                           rights::control("sbModificar", "Modificar"),
                                           rights::control("sbExportar", "Exportar"),
                                           rights::control("sbCrearPDF", "Crear PDF"),
                                           rights::control("sbVisualizar", "Visualizar"),
                                           rights::control("sbImprimir", "Imprimir"),
                                           rights::control("sbSalir", "Salir"),
                                       }};

/// Undoes, whatever happens, what a run of a listing does to the window.
class Busy {
public:
    Busy(QWidget* bar, QLabel* processing) : m_bar(bar), m_processing(processing)
    {
        m_bar->setEnabled(false);
        m_processing->show();
        // Painted at once: show only schedules a paint, and the run keeps the event loop from
        // getting to it.
        m_processing->repaint();
    }
    // A copy would enable the bar again while the run still goes on.
    Busy(const Busy&) = delete;
    // Runs on an exception too, for instance when selection refuses the date, so the bar cannot
    // stay disabled.
    ~Busy()
    {
        m_processing->hide();
        m_bar->setEnabled(true);
    }

private:
    QWidget* m_bar;
    QLabel* m_processing;
};

}  // namespace

TFLlistar::TFLlistar(QWidget* parent)
    : Dialog("FLlistar", tr("Selector de listados"), parent), m_db(DMArxius.FIBDades()),
      m_list(named("lvLlistats", new QTreeWidget)), m_title(named("eTitol", new QLineEdit)),
      m_date(named("eData", new QLineEdit)), m_order(named("cbOrdre", new QComboBox)),
      m_printSummary(named("chkMarges", new QCheckBox(tr("Imprimir margenes selección")))),
      m_printSystemLine(named("chkSistema", new QCheckBox(tr("Imprimir información sistema")))),
      m_back(button("sbTornar", tr("Otro listado"), "go-previous", [this] { backToList(); })),
      m_panels(named("pSeleccions", new QWidget)), m_processing(label(tr("Procesando datos"), "lbProcesando")),
      FormSeguridad1(this, protection)
{
    m_list->setHeaderLabels({tr("Listados disponibles")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setMinimumSize(360, 190);
    // The item carries its listing's number under Qt::UserRole, put there by listListings.
    on(m_list, &QTreeWidget::itemActivated, this,
       [this](QTreeWidgetItem* item, int) { choose(item->data(0, Qt::UserRole).toInt()); });
    m_title->setMaxLength(50);
    m_date->setInputMask("99/99/9999;_");
    m_date->setFixedWidth(100);
    on(m_date, &QLineEdit::editingFinished, this, [this] { checkDate(); });
    m_order->setMinimumWidth(220);
    m_printSummary->setChecked(true);
    m_printSystemLine->setChecked(true);
    // Starts empty; choose adds one SelectionRow to this layout for each panel of the listing.
    new QVBoxLayout(m_panels);
    m_panels->layout()->setContentsMargins(0, 0, 0, 0);
    m_panels->layout()->setSpacing(0);
    m_panels->setAutoFillBackground(true);
    QPalette panelColour = m_panels->palette();
    panelColour.setColor(QPalette::Window, FValors.ColorDegradat2);
    m_panels->setPalette(panelColour);

    QMenu* formats = new QMenu(this);
    // The position is the format: it travels through run to deliver, which casts it to
    // report::Format. The order here must therefore follow that enumeration.
    const QStringList names{tr("Formato CSV"), tr("Formato EXCEL"), tr("Formato HTML"), tr("Formato PDF"),
                            tr("Formato RTF"), tr("Formato TIFF"),  tr("Formato TXT"),  tr("Formato XML")};
    for (int format = 0; format < names.size(); ++format)
        formats->addAction(action(this, "mnFormato" + QString::number(format), names[format], {},
                                  [this, format] { run(Output::Export, format); }));
    QPushButton* exporting = button("sbExportar", tr("Exportar"), "document-export", {});
    exporting->setMenu(formats);
    // In the order of Output, with Design first: the maintenance exception relies on m_outputs[0]
    // being that button.
    m_outputs = {button("sbModificar", tr("Modificar"), "document-edit", [this] { run(Output::Design); }), exporting,
                 button("sbCrearPDF", tr("Crear PDF"), "application-pdf", [this] { run(Output::Pdf); }),
                 button("sbVisualizar", tr("Visualizar"), "document-preview", [this] { run(Output::Preview); }),
                 button("sbImprimir", tr("Imprimir"), "document-print", [this] { run(Output::Print); })};
    QFont bold = m_processing->font();
    bold.setBold(true);
    m_processing->setFont(bold);
    m_processing->hide();
    // The exit button sits in the same bar, so Busy disables it along with the outputs during a
    // run.
    m_bar = named("pBotons", Row{m_outputs[0], m_outputs[1], m_outputs[2], m_outputs[3], m_outputs[4], space(16),
                                 m_processing, stretch(), rejectButton("sbSalir", tr("Salir"))}
                                 .toWidget(true));

    Column{
        Row{grow(m_list),
            Column{Grid{{tr("Título listado"), m_title}, {tr("Fecha Listado"), m_date}, {tr("Ordenado por"), m_order}},
                   m_printSummary, m_printSystemLine, stretch(), aligned(m_back, Qt::AlignRight)}},
        m_panels,
        stretch(),
        rule(),
        m_bar,
    }
        .attachTo(this);

    FormSeguridad1.RestauraPropiedades();
    // The clinic that maintains the listings can always change them.
    const QString maintainer = os::setting("LISTADOS", "NomGestioLlistats");
    // An empty setting names nobody; without the first test it would match a clinic whose name is
    // empty.
    m_maintenance = !maintainer.isEmpty() && maintainer == FValors.NomClinica;
    // Comes after the properties are restored, so that it has the last word on whether the button
    // shows.
    if (m_maintenance)
        m_outputs[0]->show();
    resize(820, 0);
    backToList();
}

void TFLlistar::Mostrar(const QStringList& groups, QWidget* owner)
{
    // The query in listListings takes exactly three groups, so missing or blank ones repeat the
    // first: {"A"} becomes {"A", "A", "A"}, which finds the same rows as "A" alone. Groups beyond
    // the third are not queried. All this has to be done before exec, since formShow reads
    // m_groups.
    m_groups = groups;
    while (m_groups.size() < 3)
        m_groups << QString();
    for (QString& group : m_groups)
        if (group.trimmed().isEmpty())
            group = m_groups.front();
    // An owner inside the main window makes room for the selector.
    if (auto* frame = owner ? qobject_cast<QMdiSubWindow*>(owner->parentWidget()) : nullptr; frame) {
        // Held in a QPointer, which turns null if the frame is destroyed while the selector is
        // open; formClose then has nothing to restore.
        m_minimised = frame;
        frame->showMinimized();
    }
    exec();
}

void TFLlistar::formShow()
{
    listListings();
}

void TFLlistar::formClose()
{
    if (m_minimised)
        m_minimised->showNormal();
}

void TFLlistar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The gradient covers only what lies above the panels and ends in the colour that fills them,
    // so that the two areas join without an edge.
    QLinearGradient shade(0, 0, 0, m_panels->geometry().top());
    shade.setColorAt(0, FValors.ColorDegradat2.lighter(104));
    shade.setColorAt(1, FValors.ColorDegradat2);
    painter.fillRect(QRect(0, 0, width(), m_panels->geometry().top()), shade);
    Dialog::paintEvent(event);
}

void TFLlistar::listListings()
{
    m_list->clear();
    const auto rows = m_db.select(
        "select numero, titol from s_reports where grup in (:g1, :g2, :g3) and idioma = "
        ":idioma order by titol",
        {{"g1", m_groups.value(0)}, {"g2", m_groups.value(1)}, {"g3", m_groups.value(2)}, {"idioma", FValors.Idioma}});
    // Ordered by the titles as they are shown, where those are not the stored ones.
    std::vector<std::pair<QString, int>> titles;
    // The database's order stands unless at least one title differs from its stored text; only
    // then are the titles sorted again by locale.
    bool translated = false;
    for (const db::Row& row : rows) {
        titles.emplace_back(captionInLanguage(row["titol"].toString()), row["numero"].toInt());
        translated = translated || titles.back().first != row["titol"].toString();
    }
    if (translated)
        std::ranges::stable_sort(titles, [](const auto& one, const auto& other) {
            return QString::localeAwareCompare(one.first, other.first) < 0;
        });
    for (const auto& [title, numero] : titles) {
        auto* item = new QTreeWidgetItem(m_list, {title.left(50)});
        item->setData(0, Qt::UserRole, numero);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // With a single listing there is nothing to pick, so its panels open straight away.
    if (rows.size() == 1)
        choose(rows.front()["numero"].toInt());
}

void TFLlistar::choose(int numero)
{
    // The exchange empties m_rows before the first delete, so the member never holds pointers to
    // deleted rows. Deleting a widget also takes it out of the panels' layout.
    for (SelectionRow* row : std::exchange(m_rows, {}))
        delete row;
    m_definition = readDefinition(m_db, numero, {FValors.Idioma});
    // Stays disabled until backToList, so that one listing is worked on at a time.
    m_list->setEnabled(false);
    m_date->setText(formatDate(Clock::today()));
    m_orders.clear();
    m_order->clear();
    // Enabled before the panels are built, so that a badly defined one leaves the window usable after its error.
    enableOutputs(true);
    m_title->setText(m_definition->titol.left(50));
    // Declared before the loop so that the height also fits when parsing a panel throws. The rows
    // built until then stay in m_rows, and the next choose or backToList deletes them.
    const auto fit = qScopeGuard([this] { fitHeight(); });
    for (int i = 0; i < std::ssize(m_definition->seleccions); ++i) {
        auto* row = new SelectionRow(m_db, i + 1, listings::Panel::parse(m_definition->seleccions[i]));
        m_panels->layout()->addWidget(row);
        m_rows.push_back(row);
    }
    // The combo box is filled in the same order as m_orders, so that its index can serve as
    // Selection::order.
    m_orders = ordersOf(*m_definition);
    for (const Order& order : m_orders)
        m_order->addItem(order.caption);
    // Set again here because enableOutputs ran while m_orders was still empty and left the box
    // disabled.
    m_order->setEnabled(!m_orders.empty());
    m_title->setFocus();
}

void TFLlistar::backToList()
{
    for (SelectionRow* row : std::exchange(m_rows, {}))
        delete row;
    // Without a definition run returns at once, so no output can work on the listing just left.
    m_definition.reset();
    m_orders.clear();
    m_order->clear();
    m_title->clear();
    enableOutputs(false);
    m_list->setEnabled(true);
    m_list->setFocus();
    m_date->setText(formatDate(Clock::today()));
    fitHeight();
}

/// The window keeps its width and takes the height that its panels need.
void TFLlistar::fitHeight()
{
    // Makes the layout count the rows just added or deleted; otherwise sizeHint could still give
    // the earlier height.
    layout()->activate();
    // A window 900 wide stays at 900, and one of 700 grows to 820.
    resize(std::max(width(), 820), sizeHint().height());
}

void TFLlistar::enableOutputs(bool enabled)
{
    for (QPushButton* output : std::as_const(m_outputs)) {
        // The maintaining clinic may use the design button whatever the rights say; every other
        // output needs its right.
        const bool allowed = (m_maintenance && output == m_outputs[0]) || FormSeguridad1.allows(output->objectName());
        output->setEnabled(enabled && allowed);
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_date),
                            static_cast<QWidget*>(m_order), static_cast<QWidget*>(m_back)})
        widget->setEnabled(enabled);
    // Corrects the loop above for a listing without orders, whose box has nothing to offer.
    m_order->setEnabled(enabled && !m_orders.empty());
}

// Only warns while the user is editing. What stops an output with a wrong date is the exception in
// selection.
void TFLlistar::checkDate()
{
    if (!parseDate(m_date->text()).isValid())
        Missatge(Msg::Error, {}, tr("Fecha erronea"));
}

listings::Selection TFLlistar::selection() const
{
    Selection chosen{m_title->text().left(50), parseDate(m_date->text())};
    if (!chosen.date.isValid())
        throw Error(tr("Fecha erronea"));
    for (const SelectionRow* row : m_rows)
        chosen.values.push_back(row->value());
    // An empty combo box has index -1, which becomes 0, the default order.
    chosen.order = std::max(0, m_order->currentIndex());
    chosen.printSummary = m_printSummary->isChecked();
    chosen.printSystemLine = m_printSystemLine->isChecked();
    return chosen;
}

void TFLlistar::run(Output output, int format)
{
    if (!m_definition)
        return;
    const Busy busy(m_bar, m_processing);
    // Written before the selection is read, so an attempt that then fails on its date is recorded
    // too.
    if (FValors.Auditar) {
        static const QStringList captions{tr("Modificar"), tr("Exportar"), tr("Crear PDF"), tr("Visualizar"),
                                          tr("Imprimir")};
        // The captions are indexed by Output and must keep its order. Quotes in the title become
        // spaces, so "L'any" is recorded as "L any".
        GravaAuditoria(FValors.Usuari, "LISTADOS", captions[int(output)],
                       QString(m_definition->titol).replace('\'', ' '));
    }
    // The selection is complete before applySelection starts, so a wrong date throws before the
    // listing's preparatory statement has run.
    const Request request = applySelection(m_db, *m_definition, selection());
    deliver(output, format, *m_definition, request);
    // The designer may have changed the stored report. Only that part is read again, so the next
    // output uses it while the rows and orders on screen stay valid.
    if (output == Output::Design)
        m_definition->report = readDefinition(m_db, m_definition->numero, {m_definition->idioma}).report;
}

void TFLlistar::deliver(Output output, int format, const Definition& definition, const Request& request)
{
    // Designing and previewing take the request itself and return early; the remaining outputs
    // share one prepared document.
    if (output == Output::Design)
        return designListing(m_db, definition, request, this, tr("quieres guardar los cambios ?"));
    if (output == Output::Preview)
        return previewListing(m_db, definition, request, this);
    report::Data data = dataOf(m_db, request);
    const report::Document document = prepareForUser(templateOf(definition), data, this);
    switch (output) {
    // The only output that reads `format`; the others leave it at its default of -1, which must
    // not reach this cast.
    case Output::Export: report::exportAsked(this, document, report::Format(format)); break;
    case Output::Print: report::printAsked(this, document); break;
    case Output::Design:
    case Output::Preview: break;  // above
    case Output::Pdf:
        // An empty name means that no file was chosen, and nothing is written.
        if (const QString name = report::askFileName(this, tr("Crear PDF"), fileNameOf(request.title) + ".pdf",
                                                     tr("Ficheros acrobat pdf|*.pdf"));
            !name.isEmpty())
            report::exportToFile(document, report::Format::Pdf, name);
        break;
    }
}
