#include "patients/store/UfVisorPDF.h"

#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "patients/store/Archive.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/imaging/PdfPages.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>

using forms::grow;
using forms::stretch;

namespace {

constexpr size_t CachedDocuments = 10;

}  // namespace

TfVisorPDF::TfVisorPDF()
    : Form("FVisorPDF", tr("Visor de documentos")), m_tabs(new QTabBar), m_view(new QPdfView),
      m_document(new QPdfDocument(this)),
      m_print(forms::button("SBImprimir", tr("Imprimir"), "document-print", [this] { printShown(); }))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    resize(900, 680);
    m_tabs->setObjectName("PageControl1");
    m_tabs->setTabsClosable(true);
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_view->setObjectName("PdfView");
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_print->setEnabled(false);
    forms::on(m_tabs, &QTabBar::currentChanged, this, [this] { showCurrent(); });
    forms::on(m_tabs, &QTabBar::tabCloseRequested, this, [this](int index) { closeTab(index); });
    forms::Column{
        m_tabs,
        grow(m_view),
        forms::Row{stretch(), m_print, forms::button("SBSortir", tr("SALIR"), "application-exit", [this] { close(); })},
    }
        .attachTo(this);
}

TfVisorPDF::~TfVisorPDF()
{
    m_view->setDocument(nullptr);
    m_document->close();
}

TfVisorPDF& TfVisorPDF::open()
{
    if (auto* viewer = qobject_cast<TfVisorPDF*>(FormulariObert("FVisorPDF"))) {
        core::raiseWindow(*viewer);
        return *viewer;
    }
    auto* viewer = new TfVisorPDF;
    MostraFormulari(*viewer);
    return *viewer;
}

void TfVisorPDF::Mostrar(int document, bool fromArchive)
{
    for (int index = 0; index < m_tabs->count(); ++index) {
        if (m_tabs->tabData(index).toInt() == document) {
            m_tabs->setCurrentIndex(index);
            showCurrent();
            return;
        }
    }
    db::Connection& db = DMArxius.FIBDades();
    // Wherever the caller saw it, the content is read from the database that holds it now.
    Q_UNUSED(fromArchive);
    std::optional<QByteArray> bytes = patients::store::findContent(db, patients::store::Content::Document, document);
    if (!bytes) {
        showCurrent();
        return;
    }
    remember(document, std::move(*bytes));
    const db::Row item =
        db.selectRow("select imgdata, imgnom from imatges_miniatures where docregistre = :key", {{"key", document}});
    const QString title = item["imgdata"].toDate().toString("dd/MM/yyyy") + " - " + item["imgnom"].toString().trimmed();
    const QSignalBlocker quiet(m_tabs);
    const int index = m_tabs->addTab(title);
    // A tab keeps only the key: its content is read from whichever database holds it then, so that documents of
    // both can be open together.
    m_tabs->setTabData(index, document);
    m_tabs->setCurrentIndex(index);
    showCurrent();
}

void TfVisorPDF::showCurrent()
{
    m_print->setEnabled(m_tabs->count() > 0);
    m_view->setDocument(nullptr);
    m_document->close();
    if (m_tabs->currentIndex() < 0)
        return;
    const int document = m_tabs->tabData(m_tabs->currentIndex()).toInt();
    auto cached = std::ranges::find(m_cache, document, &std::pair<int, QByteArray>::first);
    if (cached == m_cache.end())
        cached = remember(
            document, patients::store::readContent(DMArxius.FIBDades(), patients::store::Content::Document, document));
    m_buffer.close();
    m_buffer.setData(cached->second);
    m_buffer.open(QIODevice::ReadOnly);
    m_document->load(&m_buffer);
    m_view->setDocument(m_document);
    if (m_document->status() != QPdfDocument::Status::Ready)
        throw Error(tr("El documento PDF está dañado."));
}

std::vector<std::pair<int, QByteArray>>::iterator TfVisorPDF::remember(int document, QByteArray bytes)
{
    std::erase_if(m_cache, [&](const auto& entry) { return entry.first == document; });
    m_cache.emplace_back(document, std::move(bytes));
    if (m_cache.size() > CachedDocuments)
        m_cache.erase(m_cache.begin());
    return m_cache.end() - 1;
}

void TfVisorPDF::closeTab(int index)
{
    m_tabs->removeTab(index);
    showCurrent();
}

void TfVisorPDF::printShown()
{
    if (m_document->pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setFromTo(1, m_document->pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, m_document->pageCount());
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

void TfVisorPDF::print(QPrinter& printer)
{
    printer.setFullPage(true);
    const int pages = m_document->pageCount();
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    // The printer's own copies are not collated everywhere: the pages are sent as many times as asked.
    const int copies = printer.copyCount();
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(tr("No se puede imprimir en %1.").arg(printer.printerName()));
    bool first = true;
    const auto page = [&](int number) {
        if (!first)
            printer.newPage();
        first = false;
        const QRect area = painter.viewport();
        const QSizeF points = m_document->pagePointSize(number - 1);
        const QSize size = points.toSize().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(area.topLeft(), size), m_document->render(number - 1, size));
    };
    const bool collate = printer.collateCopies();
    for (int copy = 0; copy < (collate ? copies : 1); ++copy)
        for (int number = from; number <= to; ++number)
            for (int repeat = 0; repeat < (collate ? 1 : copies); ++repeat)
                page(number);
    painter.end();
}
