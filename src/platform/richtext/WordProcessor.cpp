/*
 * Runs a tabbed editor in which one toolbar, one zoom list and one status bar serve whichever tab
 * is shown. Tool actions look up the current tab when they are triggered, and followCaret() brings
 * the status bar up to date after a change of tab, caret, scroll position or page count. The tab
 * widget holds the visible pages while m_tabs holds the matching documents, and the two are
 * matched by widget pointer. A tab must therefore be in m_tabs before it is shown, and its widget
 * must be deleted before its entry is erased.
 */
#include "platform/richtext/WordProcessor.h"

#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/FindReplaceDialog.h"
#include "platform/richtext/FormatBar.h"
#include "platform/richtext/PageSetupDialog.h"
#include "platform/richtext/Ruler.h"
#include "platform/richtext/Spelling.h"
#include "platform/richtext/SpellingDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace forms;

namespace richtext {

// One open text. Only the document is held by value: the view, bar and rulers become children of
// the widget through its grid, so deleting the widget deletes them too. The view refers to the
// document here, so the entry must outlive the widget.
struct WordProcessor::Tab {
    PagedDocument pages;
    QWidget* widget = nullptr;
    PageView* view = nullptr;
    FormatBar* bar = nullptr;
    Ruler* horizontal = nullptr;
    Ruler* vertical = nullptr;
};

WordProcessor::WordProcessor(QWidget* parent)
    : QWidget(parent), m_pages(named("pcDocumentos", new QTabWidget)), m_toolBar(new QToolBar),
      m_zoom(named("cbZoom", new QComboBox)), m_units(named("cbUnidades", new QComboBox))
{
    setObjectName("WordProcessor");
    m_toolBar->setObjectName("tbEditor");
    m_pages->setDocumentMode(true);
    m_pages->setTabsClosable(true);
    // A click on a tab's close button only asks for closing; closeDocument() decides and does it.
    connect(m_pages, &QTabWidget::tabCloseRequested, this, [this](int index) { closeDocument(index); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        followCaret();
        emit currentChanged(index);
    });
    auto* statusBar = new QStatusBar;
    statusBar->setObjectName("sbEstado");
    statusBar->setSizeGripEnabled(false);
    for (size_t i = 0; i < m_status.size(); ++i) {
        m_status[i] = label({}, QString("lbEstado%1").arg(i));
        statusBar->addWidget(m_status[i], i == 0 ? 0 : 0);
        m_status[i]->setMinimumWidth(110);
    }
    addTools();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolBar);
    column->addWidget(m_pages, 1);
    column->addWidget(statusBar);
}

WordProcessor::~WordProcessor()
{
    // The views go before the documents they show.
    while (m_pages->count() > 0)
        delete m_pages->widget(0);
}

void WordProcessor::addTools()
{
    // Looked up at each use, since the current tab changes during the toolbar's life.
    const auto current = [this] { return &currentEditor(); };
    QAction* add = action(this, "acNuevo", tr("Nuevo documento"), "document-new",
                          [this] { addDocument(tr("Documento %1").arg(count() + 1)); });
    QAction* setup = action(this, "acPagina", tr("Configurar página"), "document-properties", [this] { setupPage(); });
    QAction* find = action(
        this, "acBuscar", tr("Buscar y reemplazar"), "edit-find-replace", [this] { findAndReplace(); },
        QKeySequence::Find);
    QAction* table = action(this, "acTabla", tr("Tabla"), "insert-table", [this] { insertTable(2, 2); });
    QAction* pageBreak = action(this, "acSaltoPagina", tr("Salto de página"), "insert-page-break", [this, current] {
        // textCursor() gives a copy, so the changed cursor has to be handed back to the editor
        // below.
        QTextCursor cursor = current()->textCursor();
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(format);
        current()->setTextCursor(cursor);
    });
    m_numbers = action(this, "acNumeroPagina", tr("Mostrar número de pàgina"), "gnumeric-pagesetup-hf-page",
                       [this] { currentDocument().setShowsPageNumbers(m_numbers->isChecked()); });
    m_numbers->setCheckable(true);
    QAction* print = action(
        this, "acImprimir", tr("Imprimir"), "document-print", [this] { this->print(); }, QKeySequence::Print);
    QAction* pdf = action(this, "acPDF", tr("Exportar a PDF"), "application-pdf", [this] { exportPdf(); });
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions({add, setup, find, table, pageBreak, m_numbers, print, pdf});
    // The action must already be in the toolbar, because its button is looked up there.
    addTableMenu(table);

    // Without dictionaries there is neither a language list nor a spelling action, and m_language
    // stays null.
    if (const QStringList dictionaries = SpellChecker::dictionaries(); !dictionaries.isEmpty()) {
        m_toolBar->addSeparator();
        m_language = named("cbIdioma", new QComboBox);
        m_language->addItems(dictionaries);
        // indexOf() gives -1 when Spanish is not installed; the maximum turns that into the first
        // dictionary.
        m_language->setCurrentIndex(std::max<qsizetype>(0, dictionaries.indexOf("es_ES")));
        m_toolBar->addWidget(m_language);
        m_toolBar->addAction(action(this, "acOrtografia", tr("Revisar ortografía"), "tools-check-spelling",
                                    [this] { SpellingDialog(currentEditor(), m_language->currentText()).check(); }));
    }

    m_toolBar->addSeparator();
    // The order matters in several places: index 3 is 100 %, those below 7 are percentages, 7 and
    // 8 fit the page to the view. The entry arrays here and in addDocument() must keep the same
    // order.
    m_zoom->addItems({"25", "50", "75", "100", "150", "200", "500", tr("Ancho de página"), tr("Página entera")});
    m_zoom->setCurrentIndex(3);
    m_zoom->setToolTip(tr("Zoom"));
    // The signal comes from the user's choice and not from setCurrentIndex(), so chooseZoom() can
    // set the list without being called again. The last two texts are translated, hence the lookup
    // of fixed keys by index.
    on(m_zoom, &QComboBox::activated, this, [this](int index) {
        static const char* entries[] = {"25", "50", "75", "100", "150", "200", "500", "PageWidth", "FullPage"};
        chooseZoom(entries[index]);
    });
    m_toolBar->addWidget(m_zoom);
    m_units->addItems(unitNames());
    m_units->setCurrentIndex(int(m_unit));
    m_units->setToolTip(tr("Unidades"));
    on(m_units, &QComboBox::activated, this, [this](int index) { setUnit(Unit(index)); });
    m_toolBar->addWidget(m_units);
}

void WordProcessor::addTableMenu(QAction* table)
{
    // Runs a change on the table and cell at the caret, and does nothing outside a table or when
    // read-only. The menu actions capture this lambda by value, so it lives on after the function
    // returns.
    const auto inTable = [this](auto change) {
        QTextCursor cursor = currentEditor().textCursor();
        if (QTextTable* table = cursor.currentTable(); table && !m_readOnly)
            change(*table, table->cellAt(cursor));
    };
    auto* menu = new QMenu(this);
    menu->addAction(tr("Insertar tabla..."), this, [this] { insertTable(2, 2); });
    menu->addSeparator();
    menu->addAction(tr("Insertar fila debajo"), this,
                    [=] { inTable([](QTextTable& t, QTextTableCell cell) { t.insertRows(cell.row() + 1, 1); }); });
    menu->addAction(tr("Insertar columna a la derecha"), this, [=] {
        inTable([](QTextTable& t, QTextTableCell cell) { t.insertColumns(cell.column() + 1, 1); });
    });
    menu->addAction(tr("Eliminar fila"), this,
                    [=] { inTable([](QTextTable& t, QTextTableCell cell) { t.removeRows(cell.row(), 1); }); });
    menu->addAction(tr("Eliminar columna"), this,
                    [=] { inTable([](QTextTable& t, QTextTableCell cell) { t.removeColumns(cell.column(), 1); }); });
    table->setMenu(menu);
    // The button itself still inserts a table; only its arrow opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(table)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

int WordProcessor::addDocument(const QString& title, const QString& stored)
{
    // Held by pointer, so the document keeps its address when m_tabs grows or moves its entries;
    // the view and the rulers rely on that.
    auto tab = std::make_unique<Tab>();
    tab->pages.setStored(stored);
    tab->view = new PageView(tab->pages);
    tab->view->editor().setReadOnly(m_readOnly);
    tab->bar = new FormatBar(&tab->view->editor());
    tab->bar->setObjectName("tbFormato");
    tab->horizontal = new Ruler(*tab->view, Qt::Horizontal);
    tab->vertical = new Ruler(*tab->view, Qt::Vertical);
    tab->horizontal->setUnit(m_unit);
    tab->vertical->setUnit(m_unit);
    tab->widget = new QWidget;
    auto* grid = new QGridLayout(tab->widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(tab->bar, 0, 0, 1, 2);
    grid->addWidget(tab->horizontal, 1, 1);
    grid->addWidget(tab->vertical, 2, 0);
    grid->addWidget(tab->view, 2, 1);
    PageEdit& editor = tab->view->editor();
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &WordProcessor::followCaret);
    connect(tab->view->verticalScrollBar(), &QScrollBar::valueChanged, this, &WordProcessor::followCaret);
    connect(&tab->pages, &PagedDocument::pagesChanged, this, &WordProcessor::followCaret);
    // Percentages follow the view's zoom: 1.5 selects "150", and a value that is not in the list
    // leaves the choice as it was. With a fitting mode chosen, index 7 or 8, the list goes on
    // showing the mode.
    connect(tab->view, &PageView::zoomChanged, this, [this](double zoom) {
        if (m_zoom->currentIndex() < 7)
            m_zoom->setCurrentText(QString::number(qRound(zoom * 100)));
    });
    // Must come before addTab(): the first page added becomes current at once, which calls
    // followCaret(), and tab() throws for a widget it can't find in m_tabs.
    m_tabs.push_back(std::move(tab));
    const int index = m_pages->addTab(m_tabs.back()->widget, title);
    m_pages->setCurrentIndex(index);
    // Brings the new tab to the zoom in the list, unless that is 100 %. chooseZoom() acts on the
    // current tab, so the new one must have been made current first.
    if (m_zoom->currentIndex() != 3) {
        static const char* entries[] = {"25", "50", "75", "100", "150", "200", "500", "PageWidth", "FullPage"};
        chooseZoom(entries[m_zoom->currentIndex()]);
    }
    followCaret();
    return index;
}

// Finds the entry by its widget, so the order of m_tabs need not match that of the tabs. An index
// out of range, such as the -1 of an empty tab widget, gives a null widget that matches no entry,
// and it throws.
WordProcessor::Tab& WordProcessor::tab(int index) const
{
    QWidget* widget = m_pages->widget(index);
    const auto found = std::ranges::find(m_tabs, widget, [](const auto& tab) { return tab->widget; });
    if (found == m_tabs.end())
        throw std::out_of_range("no such document");
    return **found;
}

int WordProcessor::count() const
{
    return m_pages->count();
}

QString WordProcessor::title(int index) const
{
    return m_pages->tabText(index);
}

int WordProcessor::currentIndex() const
{
    return m_pages->currentIndex();
}

void WordProcessor::setCurrentIndex(int index)
{
    m_pages->setCurrentIndex(index);
}

PagedDocument& WordProcessor::document(int index)
{
    return tab(index).pages;
}

PageView& WordProcessor::view(int index)
{
    return *tab(index).view;
}

bool WordProcessor::closeDocument(int index)
{
    // The last tab is refused before the host's check is asked, so the check never runs for
    // nothing. The index must be that of an existing tab.
    if (count() <= 1 || (m_closingCheck && !m_closingCheck(index)))
        return false;
    QWidget* widget = m_pages->widget(index);
    // removeTab() leaves the page widget alive, and may make another tab current, which calls
    // followCaret() while m_tabs still has all its entries. The widget is then deleted before the
    // erase destroys the document that its view shows.
    m_pages->removeTab(index);
    const auto found = std::ranges::find(m_tabs, widget, [](const auto& tab) { return tab->widget; });
    delete widget;
    m_tabs.erase(found);
    return true;
}

void WordProcessor::setUnit(Unit unit)
{
    // Kept for tabs added later, whose rulers take it in addDocument(). Setting the list's index
    // does not emit activated, so this is not called again.
    m_unit = unit;
    m_units->setCurrentIndex(int(unit));
    for (const auto& tab : m_tabs) {
        tab->horizontal->setUnit(unit);
        tab->vertical->setUnit(unit);
    }
}

void WordProcessor::chooseZoom(const QString& entry)
{
    // Only the shown tab changes its zoom. In each branch the list is set before the view, because
    // the zoomChanged handler looks at the list's index to tell whether it should show a
    // percentage.
    PageView& shown = view(currentIndex());
    if (entry == "PageWidth") {
        m_zoom->setCurrentIndex(7);
        shown.setFit(PageView::PageWidth);
    } else if (entry == "FullPage") {
        m_zoom->setCurrentIndex(8);
        shown.setFit(PageView::WholePage);
    } else {
        m_zoom->setCurrentText(entry);
        // "150" gives 1.5.
        shown.setZoom(entry.toDouble() / 100);
    }
}

void WordProcessor::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (const auto& tab : m_tabs)
        tab->view->editor().setReadOnly(readOnly);
    // Actions are found by the object names given in addTools(), so a renamed one must be changed
    // here as well. Searching, printing and export stay enabled.
    for (QAction* action : m_toolBar->actions()) {
        const QString name = action->objectName();
        if (name == "acPagina" || name == "acTabla" || name == "acSaltoPagina" || name == "acNumeroPagina" ||
            name == "acOrtografia")
            action->setEnabled(!readOnly);
    }
}

void WordProcessor::setDictionary(const QString& dictionary)
{
    // A dictionary that is not in the list leaves the present choice.
    if (m_language && m_language->findText(dictionary) >= 0)
        m_language->setCurrentText(dictionary);
}

void WordProcessor::setupPage()
{
    PageSetupDialog dialog(currentDocument().layout(), m_unit, this);
    if (dialog.run())
        currentDocument().setLayout(dialog.layout());
}

void WordProcessor::findAndReplace()
{
    FindReplaceDialog(currentEditor()).run();
}

void WordProcessor::insertTable(int rows, int columns)
{
    // The table menu and hosts can call this whatever the state of the toolbar action, so it
    // checks for itself.
    if (m_readOnly)
        return;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(4);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = currentEditor().textCursor();
    cursor.insertTable(rows, columns, format);
    // After the insertion the cursor stands in the first cell, so the user types there next.
    currentEditor().setTextCursor(cursor);
}

void WordProcessor::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("FImprimir");
    if (dialog.exec() != QDialog::Accepted)
        return;
    currentDocument().print(printer);
}

void WordProcessor::exportPdf()
{
    QFileDialog dialog(this, tr("Exportar a PDF"), {}, tr("Documentos PDF (*.pdf)"));
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure on
    // the way leaves an existing file as it was. The chain stops at the first step that fails, and
    // errorString() then tells of that step.
    QSaveFile file(dialog.selectedFiles().first());
    if (!file.open(QIODevice::WriteOnly) || file.write(currentDocument().toPdf(m_pages->tabText(currentIndex()))) < 0 ||
        !file.commit())
        QMessageBox::warning(this, tr("Exportar a PDF"),
                             tr("No se puede escribir el archivo %1: %2").arg(file.fileName(), file.errorString()));
}

QStringList WordProcessor::status() const
{
    QStringList panels;
    for (const QLabel* panel : m_status)
        panels << panel->text();
    return panels;
}

void WordProcessor::followCaret()
{
    // There is no current tab before the first document is added or once the last page is deleted.
    if (currentIndex() < 0)
        return;
    Tab& shown = tab(currentIndex());
    PageEdit& editor = shown.view->editor();
    const double paper = shown.pages.layout().paperPixels().height();
    const double middle = shown.view->mapToScene(shown.view->viewport()->rect().center()).y();
    const int pages = shown.pages.pageCount();
    // The page under the middle of the view, counted from 1. With paper 1000 high and the middle
    // at 2500, 2500 / 1000 is cut to 2, which is page 3. A middle above the first page counts as 0
    // and one below the last page is held to the last. The page count must be at least 1, or the
    // bounds would cross.
    const int scrolled = std::clamp(int(std::max(0.0, middle) / paper), 0, pages - 1) + 1;
    const QTextCursor caret = editor.textCursor();
    const QTextLayout* layout = caret.block().layout();
    // A block that has no layout counts as being on its first line.
    const int lineInBlock = layout ? std::max(0, layout->lineForTextPosition(caret.positionInBlock()).lineNumber()) : 0;
    int line = lineInBlock + 1;
    // Adds the lines of all the blocks before the caret's, at least one for each, even if not laid
    // out yet. On the third line of a block that follows blocks of 2 and 0 lines, the result is 3
    // + 1 + 2 = 6. The walk goes back to the start of the text on each call, so its cost grows
    // with the caret's distance from it.
    for (QTextBlock block = caret.block().previous(); block.isValid(); block = block.previous())
        line += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    m_status[0]->setText(tr("Página %1").arg(scrolled));
    m_status[1]->setText(tr("Página %1 de %2").arg(editor.caretPage() + 1).arg(pages));
    m_status[2]->setText(tr("Línea %1").arg(line));
    // Counted from the start of the paragraph, so it goes on across wrapped lines.
    m_status[3]->setText(tr("Columna %1").arg(caret.positionInBlock() + 1));
    // The action is shared by the tabs, so it takes the state of the one shown.
    m_numbers->setChecked(shown.pages.showsPageNumbers());
}

}  // namespace richtext
