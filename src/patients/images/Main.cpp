#include "patients/images/Main.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "patients/images/Dialogs.h"
#include "patients/images/ScanDialog.h"
#include "patients/record/Providers.h"
#include "patients/store/FileDialogs.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/imaging/PictureView.h"
#include "platform/imaging/Pictures.h"
#include "platform/imaging/Printing.h"
#include "platform/imaging/Processing.h"
#include "platform/imaging/Scanner.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSlider>

using forms::grow;
using forms::stretch;

/// Draws the selection's outline over the picture, in a dashed line that shows on light and dark alike.
class TMainForm::Outline : public QWidget {
public:
    Outline(const imaging::PictureView& view, QWidget* parent) : QWidget(parent), m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void show(const QPainterPath& outline, const QPolygon& corners)
    {
        m_outline = outline;
        m_corners = corners;
        setGeometry(parentWidget()->rect());
        setVisible(!outline.isEmpty() || !corners.isEmpty());
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // From the picture's pixels to the viewport's points, at whatever zoom and scroll.
        const QPointF origin = m_view.viewportPointOf({0, 0});
        const QPointF far = m_view.viewportPointOf({1000, 1000});
        QTransform toView;
        toView.translate(origin.x(), origin.y());
        toView.scale((far.x() - origin.x()) / 1000, (far.y() - origin.y()) / 1000);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const auto& [colour, style] : {std::pair{QColor(Qt::white), Qt::SolidLine}, {Qt::black, Qt::DashLine}}) {
            painter.setPen(QPen(colour, 1, style));
            painter.drawPath(toView.map(m_outline));
            painter.drawPolyline(toView.map(m_corners));
        }
    }

private:
    const imaging::PictureView& m_view;
    QPainterPath m_outline;
    QPolygon m_corners;
};

namespace {

/// The picture of a stream, or nothing when it is empty. A stored picture that cannot be read is said so.
QImage pictureOf(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QImage() : imaging::decode(bytes);
}

void addMenu(QMenuBar* bar, const QString& title, QMenu* menu)
{
    menu->setTitle(title);
    bar->addMenu(menu);
}

}  // namespace

std::optional<QByteArray> EditaImatge(QWidget* owner, const QByteArray& picture, const QString& caption)
{
    TMainForm editor(caption, false, owner);
    editor.setPicture(pictureOf(picture));
    editor.exec();
    if (!editor.saved() || editor.picture().isNull())
        return std::nullopt;
    return imaging::encodeJpeg(editor.picture());
}

std::optional<EditedPicture> EditaImatgeAmbDades(QWidget* owner, const QByteArray& picture, const QString& caption,
                                                 const QString& description, int classification)
{
    TMainForm editor(caption, true, owner);
    editor.setPicture(pictureOf(picture));
    editor.setData(description, classification);
    editor.exec();
    if (!editor.saved() || editor.picture().isNull())
        return std::nullopt;
    return EditedPicture{editor.picture(), imaging::encodeJpeg(editor.picture()), editor.description(),
                         editor.classification()};
}

TMainForm::TMainForm(const QString& caption, bool withData, QWidget* parent)
    : Dialog("MainForm", tr("Editor de imagenes"), parent), m_view(new imaging::PictureView), m_dataBar(new QWidget),
      m_description(new QLineEdit), m_classification(new QComboBox), m_zoom(new QSlider(Qt::Horizontal)),
      m_outline(nullptr)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    resize(1100, 680);
    m_view->setObjectName("VistaImatge");
    m_outline = new Outline(*m_view, m_view->viewport());
    m_outline->hide();
    m_view->viewport()->installEventFilter(this);
    m_description->setObjectName("eDescripcio");
    m_description->setMaxLength(250);
    m_classification->setObjectName("CBClassificacio");
    m_zoom->setObjectName("TBZoom");
    m_zoom->setRange(1, 2000);
    m_zoom->setMaximumWidth(200);
    forms::Row{tr("Descripción "), grow(m_description, 3), tr("Clasificación"), grow(m_classification, 1)}.attachTo(
        m_dataBar, 0);
    m_dataBar->setVisible(withData);
    if (withData) {
        // An image without a classification keeps none, unless one is chosen.
        m_classification->addItem(tr("(Sin clasificar)"), 0);
        for (const db::Row& row :
             DMArxius.FIBDades().select("select claregistre, clanom from classificacions_img where claregistre > 0 "
                                        "order by clanom"))
            m_classification->addItem(row["clanom"].toString(), row["claregistre"].toInt());
    }

    auto* bar = new QMenuBar;
    auto* tools = new QToolBar;
    tools->setObjectName("ToolBar1");
    buildMenus(bar, tools);
    tools->addWidget(new QLabel(tr("Zoom")));
    tools->addWidget(m_zoom);
    forms::Column{bar, tools, m_dataBar, grow(m_view)}.attachTo(this, 0);
    forms::on(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        if (int(std::lround(m_view->zoom())) != value)
            m_view->setZoom(value);
    });
    forms::on(m_view, &imaging::PictureView::zoomChanged, this, [this](double zoom) {
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setValue(int(std::lround(zoom)));
    });
}

void TMainForm::buildMenus(QMenuBar* bar, QToolBar* tools)
{
    const auto act = [this](const QString& name, const QString& text, const QString& icon, forms::Handler handler,
                            const QKeySequence& keys = {}) {
        return forms::action(this, name, text, icon, std::move(handler), keys);
    };
    const auto apply = [this](std::function<QImage(const QImage&)> change) {
        return [this, change] {
            if (!picture().isNull())
                this->change(change(picture()));
        };
    };
    QAction* chooseScanner =
        act("MISeleccionarEscaner", tr("&Seleccionar escaner"), "scanner", [this] { this->chooseScanner(); });
    QAction* acquire = act("MIAdquirir", tr("A&dquirir"), "scanner", [this] { scan(); });
    QAction* video = act("MIVideo", tr("Video"), "camera-video", [this] { patients::captureStill(this); });
    video->setVisible(bool(patients::captureStill));
    QAction* print = act("MIImprimir", tr("Imprimir"), "document-print", [this] { printPicture(); });
    QAction* import = act("MIImportar", tr("&Importar..."), "document-open", [this] { importPicture(); });
    QAction* exportAs = act("MIExportar", tr("&Exportar..."), "document-save-as", [this] { exportPicture(); });
    QAction* saveAndClose = act(
        "MIGrabar", tr("&Grabar"), "document-save", [this] { save(); }, QKeySequence::Save);
    QAction* leave = act("MISortir", tr("Sa&lir"), "application-exit", [this] { close(); });
    addMenu(bar, tr("&Archivo"),
            forms::menu(this, {chooseScanner, acquire, video, nullptr, print, nullptr, import, exportAs, nullptr,
                               saveAndClose, leave}));

    QAction* undo = act(
        "MIDesfer", tr("&Deshacer"), "edit-undo", [this] { this->undo(); }, QKeySequence::Undo);
    QAction* cut = act(
        "MITallar", tr("Cor&tar"), "edit-cut", [this] { copySelection(true); }, QKeySequence::Cut);
    QAction* copy = act(
        "MICopiar", tr("&Copiar"), "edit-copy", [this] { copySelection(false); }, QKeySequence::Copy);
    QAction* paste = act(
        "MIEnganxar", tr("&Pegar"), "edit-paste", [this] { this->paste(false); }, QKeySequence::Paste);
    QAction* pasteInto = act("MIEnganxarRect", tr("P&egar en Rectángulo"), "edit-paste", [this] { this->paste(true); });
    QAction* deselect =
        act("MIDesseleccionar", tr("&Desseleccionar"), "edit-select-none", [this] { setSelection(QRect()); });
    addMenu(bar, tr("&Edición"), forms::menu(this, {undo, nullptr, cut, copy, paste, pasteInto, deselect}));

    auto* shapes = new QActionGroup(this);
    const auto mode = [&](const QString& name, const QString& text, const QString& icon, forms::Handler chosen,
                          bool checked) {
        QAction* a = act(name, text, icon, std::move(chosen));
        a->setCheckable(true);
        a->setChecked(checked);
        shapes->addAction(a);
        return a;
    };
    const auto shape = [&](const QString& name, const QString& text, const QString& icon, SelectionShape chosen) {
        return mode(
            name, text, icon,
            [this, chosen] {
                setMouseMode(MouseMode::Select);
                setSelectionShape(chosen);
            },
            chosen == m_shape);
    };
    QAction* selectRectangle =
        shape("SBSelRectangle", tr("Selección rectangular"), "select-rectangular", SelectionShape::Rectangle);
    QAction* selectPolygon = shape("SBSelPoligon", tr("Selección poligonal"), "draw-polyline", SelectionShape::Polygon);
    QAction* selectCircle = shape("SBSelCercle", tr("Selección circular"), "draw-ellipse", SelectionShape::Circle);
    QAction* grab = mode(
        "SBCoger", tr("Coger|"), "transform-browse", [this] { setMouseMode(MouseMode::Grab); }, false);
    QAction* zoomMode = mode(
        "SBZoomRatoli", tr("Zoom|"), "zoom-in", [this] { setMouseMode(MouseMode::Zoom); }, false);

    QAction* colours = act("MIColors", tr("&Ajustar Colores..."), "color-management", [this] {
        TfColours dialog(picture(), this);
        if (!picture().isNull() && dialog.run())
            change(imaging::adjustColours(picture(), dialog.adjustment()));
    });
    QAction* effects = act("MIEfectes", tr("&Efectos..."), "draw-brush", [this] {
        TfEffects dialog(picture(), this);
        if (!picture().isNull() && dialog.run())
            change(imaging::applyEffect(picture(), dialog.effect()));
    });
    QAction* histogram =
        act("MIHistograma", tr("&Histograma"), "view-statistics", [this] { TfHistogram(picture(), this).exec(); });
    QAction* background = act("MIFons", tr("&Fondo"), "fill-color", [this] { chooseBackground(); });
    QAction* count = act("MIColorsImatge", tr("Calc colores de imagen"), "color-picker", [this] { countColours(); });
    QAction* negative = act("MINegatiu", tr("&Negativo"), "invertimage", apply(imaging::negative));
    QAction* grey = act("MIGrisos", tr("&Escala de grises"), "color-mode-black-white", apply(imaging::greyScale));
    QAction* trueColour = act("MIColorVer", tr("Convertir a color Ver."), "color-mode-invert-text",
                              apply([](auto& i) { return i.convertToFormat(QImage::Format_RGB32); }));
    QAction* reduce = act("MIReduirColors", tr("Reducir colores"), "color-picker-grey", [this] { reduceColours(); });
    QAction* blackWhite = act("MIConvertirBN", tr("Convertir a B/N"), "color-mode-black-white", [this] {
        TfConvBW dialog(this);
        if (!picture().isNull() && dialog.run())
            change(dialog.convert(picture()));
    });
    QAction* canvas = act("MIMidaLlenc", tr("&Tamaño de lienzo"), "transform-crop", [this] { resizeDialog(true); });
    QAction* size = act("MIMidaImatge", tr("Ta&maño de imagen"), "transform-scale", [this] { resizeDialog(false); });
    QAction* clear = act("MINetejar", tr("&Limpiar"), "edit-clear", [this] {
        if (!picture().isNull())
            change(imaging::resizeCanvas(QImage(), picture().size()));
    });
    QAction* rotate = act("MIGirar", tr("&Girar"), "object-rotate-right", [this] {
        TfRotate dialog(picture(), this);
        if (!picture().isNull() && dialog.run())
            change(imaging::rotate(picture(), dialog.angle(), dialog.antialias()));
    });
    QAction* flipV = act("MIVolteoV", tr("&Volteo vertical "), "object-flip-vertical",
                         apply([](auto& i) { return i.mirrored(false, true); }));
    QAction* flipH = act("MIVolteoH", tr("&Volteo horizontal"), "object-flip-horizontal",
                         apply([](auto& i) { return i.mirrored(true, false); }));
    addMenu(bar, tr("&Imagen"),
            forms::menu(this, {colours, effects, histogram, background, count, nullptr, negative, grey, trueColour,
                               reduce, blackWhite, nullptr, canvas, size, clear, rotate, flipV, flipH}));

    QAction* zoom = act("MIZoom", tr("Zoom..."), "zoom", [this] {
        TfZProp dialog(m_view->zoomFilter(), m_view->filterDelayed(), this);
        if (dialog.run()) {
            m_view->setZoomFilter(dialog.filter());
            m_view->setFilterDelayed(dialog.delayed());
        }
    });
    QAction* fit = act("SBAjustar", tr("Ajustar|"), "zoom-fit-best", [this] { m_view->setFitted(true); });
    addMenu(bar, tr("&Ver"), forms::menu(this, {zoom, fit}));

    for (QAction* a : std::initializer_list<QAction*>{acquire, import, saveAndClose, nullptr, undo, nullptr, colours,
                                                      effects, rotate, nullptr, selectRectangle, selectPolygon,
                                                      selectCircle, grab, zoomMode, nullptr, fit, print})
        if (a)
            tools->addAction(a);
        else
            tools->addSeparator();
    forms::setContextMenu(m_view, {cut, copy, paste, pasteInto, deselect});
}

void TMainForm::setPicture(const QImage& image)
{
    m_view->setImage(image);
    m_view->setFitted(true);
}

const QImage& TMainForm::picture() const
{
    return m_view->image();
}

void TMainForm::setData(const QString& description, int classification)
{
    m_description->setText(description);
    m_classification->setCurrentIndex(std::max(0, m_classification->findData(classification)));
}

QString TMainForm::description() const
{
    return m_description->text().trimmed();
}

int TMainForm::classification() const
{
    return m_classification->currentData().toInt();
}

void TMainForm::change(const QImage& image)
{
    m_undo.push_back(picture());
    const bool fitted = m_view->fitted();
    const double zoom = m_view->zoom();
    m_view->setImage(image);
    if (fitted)
        m_view->setFitted(true);
    else
        m_view->setZoom(zoom);
    setSelection(QRect());
}

void TMainForm::undo()
{
    if (m_undo.empty())
        return;
    m_view->setImage(m_undo.back());
    m_view->setFitted(true);
    m_undo.pop_back();
}

void TMainForm::setSelectionShape(SelectionShape shape)
{
    m_shape = shape;
    m_corners.clear();
    setSelection(QRect());
}

void TMainForm::setSelection(const QRect& selection)
{
    QPainterPath outline;
    if (!selection.isEmpty())
        outline.addRect(selection);
    setSelection(outline);
}

void TMainForm::setSelection(const QPainterPath& outline)
{
    // Cut to the picture only where it reaches past it: the path's own arithmetic moves edges by a pixel.
    m_path = outline;
    if (!QRectF(picture().rect()).contains(outline.boundingRect())) {
        QPainterPath inside;
        inside.addRect(picture().rect());
        m_path = outline.intersected(inside);
    }
    m_selection = m_path.boundingRect().toAlignedRect().intersected(picture().rect());
    if (m_selection.isEmpty())
        m_path = QPainterPath();
    m_outline->show(m_path, m_corners);
}

void TMainForm::selectionMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (m_shape == SelectionShape::Polygon) {
        if (mouse->button() != Qt::LeftButton)
            return;
        if (event->type() == QEvent::MouseButtonPress) {
            if (m_corners.isEmpty())
                setSelection(QRect());
            m_corners << m_view->pixelAt(at);
            m_outline->show(m_path, m_corners);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The double click's own point closes the polygon; fewer than three corners select nothing.
            if (m_corners.isEmpty() || m_corners.last() != m_view->pixelAt(at))
                m_corners << m_view->pixelAt(at);
            QPainterPath outline;
            if (m_corners.size() >= 3) {
                outline.addPolygon(QPolygonF(m_corners));
                outline.closeSubpath();
            }
            m_corners.clear();
            setSelection(outline);
        }
        return;
    }
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_pressed = at;
        setSelection(QRect());
    } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        const QRect dragged = QRect(m_view->pixelAt(m_pressed), m_view->pixelAt(at)).normalized();
        if (m_shape == SelectionShape::Rectangle)
            return setSelection(dragged);
        QPainterPath circle;
        circle.addEllipse(dragged);
        setSelection(circle);
    }
}

void TMainForm::setMouseMode(MouseMode mode)
{
    m_mode = mode;
    m_view->viewport()->setCursor(mode == MouseMode::Grab   ? Qt::OpenHandCursor
                                  : mode == MouseMode::Zoom ? Qt::CrossCursor
                                                            : Qt::ArrowCursor);
}

void TMainForm::zoomAt(QPoint viewportPoint, double factor)
{
    // The pixel under the mouse stays under it.
    const QPoint pixel = m_view->pixelAt(viewportPoint);
    m_view->setZoom(std::clamp(m_view->zoom() * factor, 1.0, 2000.0));
    const QPoint moved = m_view->viewportPointOf(pixel) - viewportPoint;
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + moved.x());
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + moved.y());
    m_outline->show(m_path, m_corners);
}

bool TMainForm::grabMouse(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu)
        return m_mode == MouseMode::Zoom;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove &&
        event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
        if (m_mode == MouseMode::Zoom && mouse->button() != Qt::MiddleButton)
            zoomAt(at, mouse->button() == Qt::RightButton ? 0.5 : 2.0);
        m_grabbedAt = at;
        m_grabbedScroll = {m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value()};
        if (m_mode == MouseMode::Grab)
            m_view->viewport()->setCursor(Qt::ClosedHandCursor);
    } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        const QPoint scroll = m_grabbedScroll - (at - m_grabbedAt);
        m_view->horizontalScrollBar()->setValue(scroll.x());
        m_view->verticalScrollBar()->setValue(scroll.y());
        m_outline->show(m_path, m_corners);
    } else if (event->type() == QEvent::MouseButtonRelease && m_mode == MouseMode::Grab) {
        m_view->viewport()->setCursor(Qt::OpenHandCursor);
    }
    return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && m_mode != MouseMode::Select && event->type() != QEvent::Resize)
        return grabMouse(event) || Dialog::eventFilter(watched, event);
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: selectionMouse(event); break;
        case QEvent::Resize: m_outline->show(m_path, m_corners); break;
        default: break;
        }
    }
    return Dialog::eventFilter(watched, event);
}

void TMainForm::takeStill(const QImage& still)
{
    if (!still.isNull())
        change(still);
}

void TMainForm::save()
{
    if (picture().isNull()) {
        Missatge(Msg::Attention, tr("Atención"), tr("No hay ninguna imagen que grabar."));
        return;
    }
    m_saved = true;
    close();
}

bool TMainForm::formCloseQuery()
{
    if (m_saved || picture().isNull())
        return true;
    if (PreguntaSiNo(tr("Quieres guardar la imagen?")))
        m_saved = true;
    return true;
}

void TMainForm::importPicture()
{
    const QStringList files = patients::askOpenFiles(this, tr("Importar imagenes"), imaging::openFilters(), false);
    if (!files.isEmpty())
        change(imaging::readPicture(files.front()));
}

void TMainForm::exportPicture()
{
    if (picture().isNull())
        return;
    const QString file = patients::askSaveFile(this, tr("Guardar y cerrar"), {}, imaging::saveFilters());
    if (file.isEmpty())
        return;
    imaging::writePicture(picture(), file);
    save();
}

void TMainForm::printPicture()
{
    if (picture().isNull())
        return;
    imaging::previewPicture(this, picture());
}

void TMainForm::copySelection(bool cut)
{
    if (picture().isNull())
        return;
    QPainterPath outline = m_path;
    if (outline.isEmpty())
        outline.addRect(picture().rect());
    const QRect area = outline.boundingRect().toAlignedRect().intersected(picture().rect());
    // What lies outside a polygon or a circle is left transparent.
    QImage copied(area.size(), QImage::Format_ARGB32);
    copied.fill(Qt::transparent);
    {
        QPainter painter(&copied);
        painter.setClipPath(outline.translated(-area.topLeft()));
        painter.drawImage(QPoint(0, 0), picture(), area);
    }
    QApplication::clipboard()->setImage(copied);
    if (!cut)
        return;
    QImage rest = picture().convertToFormat(QImage::Format_RGB32);
    QPainter(&rest).fillPath(outline, m_view->background());
    change(rest);
}

void TMainForm::paste(bool intoSelection)
{
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull())
        return;
    if (!intoSelection || m_selection.isEmpty() || picture().isNull())
        return change(pasted);
    QImage result = picture().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(m_path);
    painter.drawImage(m_selection, pasted);
    painter.end();
    change(result);
}

void TMainForm::resizeDialog(bool canvas)
{
    if (picture().isNull())
        return;
    TfResize dialog(canvas ? tr("Tamaño de lienzo") : tr("Tamaño de imagen"), picture().size(), !canvas, this);
    if (!dialog.run())
        return;
    const QSize size = dialog.chosen();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    if (qint64(size.width()) * size.height() > imaging::MaxPixels)
        throw Error(tr("La imagen sería demasiado grande."));
    change(canvas ? imaging::resizeCanvas(picture(), size) : imaging::resample(picture(), size, dialog.filter()));
}

void TMainForm::countColours()
{
    Missatge(Msg::Information, tr("Atención"),
             tr("La imagen activa tiene") + " " + QString::number(imaging::countColours(picture())) + " " +
                 tr("colores"));
}

void TMainForm::reduceColours()
{
    QString answer;
    if (picture().isNull() || MissatgeEntrada(Msg::Question, tr("Reducir colores"), tr("Insertar colores de imagen:"),
                                              {}, FirstButton, answer, InputKind::Text) != FirstButton)
        return;
    const int colours = answer.trimmed().toInt();
    if (colours > 0)
        change(imaging::reduceColours(picture(), colours));
}

void TMainForm::chooseBackground()
{
    QColorDialog dialog(m_view->background(), this);
    dialog.setObjectName("fColorSel");
    dialog.setWindowTitle(tr("Color select"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        m_view->setBackground(dialog.selectedColor());
}

void TMainForm::chooseScanner()
{
    if (const std::optional<QString> chosen = chooseScannerDialog(m_scanner, this))
        m_scanner = *chosen;
}

void TMainForm::scan()
{
    if (m_scanner.isEmpty())
        chooseScanner();
    if (m_scanner.isEmpty())
        return;
    const QImage scanned = scanDialog(m_scanner, this);
    if (!scanned.isNull())
        change(scanned);
}
