#include "platform/report/preview/PreviewWindow.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/report/exports/Export.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/render/Painting.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

PreviewWindow::PreviewWindow(Document document, QWidget* parent)
    : Dialog("frxPreview", document.title.isEmpty() ? tr("Vista previa") : document.title, parent),
      m_view(new PreviewView), m_position(forms::label({}, "lbPagina")), m_find(new QLineEdit)
{
    m_view->setObjectName("Preview");
    m_view->setDocument(std::move(document));
    m_find->setObjectName("eBuscar");
    m_find->setPlaceholderText(tr("Buscar"));
    m_find->setClearButtonEnabled(true);
    m_find->setMaximumWidth(220);

    auto* exportMenu = new QMenu(this);
    for (const FormatInfo& info : formats())
        exportMenu->addAction(info.name, this, [this, format = int(info.format)] { exportAs(format); });
    QAction* exporting = forms::action(this, "btExportar", tr("Exportar"), "document-export", [] {});
    exporting->setMenu(exportMenu);

    const auto go = [this](int sheet) {
        m_view->goTo(std::clamp(sheet, 0, int(m_view->document().sheets.size()) - 1));
    };
    QToolBar* bar = forms::toolBar(
        {forms::action(
             this, "btImprimir", tr("Imprimir"), "document-print", [this] { print(); }, QKeySequence::Print),
         exporting, nullptr,
         forms::action(
             this, "btPrimera", tr("Primera página"), "go-first", [go] { go(0); }, Qt::Key_Home),
         forms::action(
             this, "btAnterior", tr("Página anterior"), "go-previous", [this, go] { go(m_view->currentSheet() - 1); },
             Qt::Key_PageUp),
         forms::action(
             this, "btSiguiente", tr("Página siguiente"), "go-next", [this, go] { go(m_view->currentSheet() + 1); },
             Qt::Key_PageDown),
         forms::action(
             this, "btUltima", tr("Última página"), "go-last", [go] { go(INT_MAX); }, Qt::Key_End),
         nullptr,
         forms::action(this, "btAncho", tr("Ancho de página"), "zoom-fit-width",
                       [this] { m_view->setZoom(PreviewView::Zoom::PageWidth); }),
         forms::action(this, "btEntera", tr("Página entera"), "zoom-fit-best",
                       [this] { m_view->setZoom(PreviewView::Zoom::WholePage); }),
         forms::action(
             this, "btAmpliar", tr("Ampliar"), "zoom-in",
             [this] { m_view->setZoom(PreviewView::Zoom::Fixed, m_view->scale() * 1.25); }, QKeySequence::ZoomIn),
         forms::action(
             this, "btReducir", tr("Reducir"), "zoom-out",
             [this] { m_view->setZoom(PreviewView::Zoom::Fixed, m_view->scale() / 1.25); }, QKeySequence::ZoomOut)},
        Qt::ToolButtonIconOnly);
    bar->setObjectName("tbPreview");

    forms::Column{
        forms::Row{bar, forms::stretch(), m_find, m_position},
        forms::grow(m_view),
    }
        .attachTo(this, 0);

    connect(m_find, &QLineEdit::returnPressed, this, [this] {
        if (!m_find->text().isEmpty())
            m_view->findNext(m_find->text());
    });
    connect(m_view, &PreviewView::viewChanged, this, &PreviewWindow::showPosition);
    resize(980, 700);
    m_view->setZoom(PreviewView::Zoom::PageWidth);
    showPosition();
}

void PreviewWindow::showPosition()
{
    const int sheets = int(m_view->document().sheets.size());
    m_position->setText(tr("Página %1 de %2").arg(sheets ? m_view->currentSheet() + 1 : 0).arg(sheets));
}

void PreviewWindow::exportAs(int format)
{
    const FormatInfo& info = formats().at(size_t(format));
    const QString name = QFileDialog::getSaveFileName(this, tr("Exportar a %1").arg(info.name),
                                                      m_view->document().title + "." + info.extension,
                                                      QString("%1 (*.%2)").arg(info.name, info.extension));
    if (!name.isEmpty())
        exportToFile(m_view->document(), info.format, name);
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_view->document().title);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted)
        return;
    QList<int> sheets = allSheets(m_view->document());
    if (printer.printRange() == QPrinter::PageRange)
        sheets = sheets.mid(printer.fromPage() - 1, printer.toPage() - printer.fromPage() + 1);
    paintPages(printer, m_view->document(), sheets);
}

void showPreview(Document document, QWidget* parent)
{
    PreviewWindow window(std::move(document), parent);
    window.exec();
}

}  // namespace report
