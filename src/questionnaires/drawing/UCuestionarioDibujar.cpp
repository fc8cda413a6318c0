#include "questionnaires/drawing/UCuestionarioDibujar.h"

#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImageReader>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QWheelEvent>
#include <QtMath>

using namespace forms;
using namespace questionnaires;
using Kind = VectorObject::Kind;

namespace {

/// The styles keep to those that the stored form can hold, the nearest for each of the selector's names.
struct PenStyle {
    const char* name;
    Qt::PenStyle style;
    Qt::PenCapStyle cap;
};

const std::vector<PenStyle>& penStyles()
{
    // The names are shown through tr(), so that they have their Catalan.
    static const std::vector<PenStyle> styles{
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Solid"), Qt::SolidLine, Qt::SquareCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Round Dot"), Qt::DotLine, Qt::RoundCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Square Dots"), Qt::DotLine, Qt::FlatCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Dash"), Qt::DashLine, Qt::FlatCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Dash Dots"), Qt::DashDotLine, Qt::FlatCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Long Dash"), Qt::DashLine, Qt::SquareCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Long Dash Dot"), Qt::DashDotLine, Qt::SquareCap},
        {QT_TRANSLATE_NOOP("TFCuestionarioDibujar", "Long Dash Dot Dot"), Qt::DashDotDotLine, Qt::SquareCap},
    };
    return styles;
}

/// Pen widths in points, as the selector offers them.
const std::vector<std::pair<const char*, double>>& penWidths()
{
    static const std::vector<std::pair<const char*, double>> widths{
        {"1/4 pt", 0.25},   {"1/2 pt", 0.5}, {"3/4 pt", 0.75},  {"1 pt", 1}, {"1 1/2 pt", 1.5},
        {"2 1/4 pt", 2.25}, {"3 pt", 3},     {"4 1/2 pt", 4.5}, {"6 pt", 6}};
    return widths;
}

/// The forty swatches of the colour selector.
QList<QColor> swatches()
{
    QList<QColor> colours;
    for (const char* name :
         {"#000000", "#993300", "#333300", "#003300", "#003366", "#000080", "#333399", "#333333", "#800000", "#ff6600",
          "#808000", "#008000", "#008080", "#0000ff", "#666699", "#808080", "#ff0000", "#ff9900", "#99cc00", "#339966",
          "#33cccc", "#3366ff", "#800080", "#969696", "#ff00ff", "#ffcc00", "#ffff00", "#00ff00", "#00ffff", "#00ccff",
          "#993366", "#c0c0c0", "#ff99cc", "#ffcc99", "#ffff99", "#ccffcc", "#ccffff", "#99ccff", "#cc99ff", "#ffffff"})
        colours << QColor(name);
    return colours;
}

QIcon swatch(const QColor& colour)
{
    QPixmap square(14, 14);
    square.fill(colour);
    QPainter painter(&square);
    painter.setPen(Qt::gray);
    painter.drawRect(square.rect().adjusted(0, 0, -1, -1));
    return QIcon(square);
}

QByteArray formatOf(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader(&buffer).format();
    return format.isEmpty() ? QByteArray("png") : format;
}

Picture encoded(const QImage& image, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.constData()))
        image.save(&buffer, "png");
    return Picture::fromFile(bytes);
}

}  // namespace

TFCuestionarioDibujar::TFCuestionarioDibujar(db::Connection& db, QWidget* parent)
    : Dialog("FCuestionarioDibujar", tr("Dibujar"), parent), m_db(db), m_scene(new QGraphicsScene(this))
{
    m_view = new QGraphicsView(m_scene);
    m_view->setObjectName("vDibujo");
    m_view->setBackgroundBrush(QColor(0xed, 0xea, 0xe9));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->viewport()->installEventFilter(this);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        m_selected.removeIf([this](QGraphicsItem* item) { return !item->isSelected(); });
        for (QGraphicsItem* item : m_scene->selectedItems())
            if (!m_selected.contains(item))
                m_selected << item;
        Text2Controls();
    });

    m_tools = new QButtonGroup(this);
    m_tools->setExclusive(true);
    const auto tool = [this](const QString& name, const QString& hint, const QString& icon, Tool kind) {
        QToolButton* button = toolButton(name, hint, icon, [this, kind] { Botons(kind); });
        button->setCheckable(true);
        m_tools->addButton(button, int(kind));
        return button;
    };
    sbEstil = new QComboBox;
    sbEstil->setObjectName("sbEstil");
    sbEstil->setToolTip(tr("Estilo"));
    for (const PenStyle& style : penStyles())
        sbEstil->addItem(tr(style.name));
    sbEstil->setCurrentIndex(-1);
    sbEstil->setPlaceholderText(tr("Estilo"));
    sbGrosor = new QComboBox;
    sbGrosor->setObjectName("sbGrosor");
    sbGrosor->setToolTip(tr("Grosor"));
    for (const auto& [name, points] : penWidths())
        sbGrosor->addItem(name, points);
    sbGrosor->setCurrentIndex(-1);
    sbGrosor->setPlaceholderText(tr("Grosor"));
    sbColor = new QComboBox;
    sbColor->setObjectName("sbColor");
    sbColor->setToolTip(tr("Color"));
    sbColor->addItem(tr("Automatic"));
    for (const QColor& colour : swatches())
        sbColor->addItem(swatch(colour), colour.name(), colour);
    sbColor->addItem(tr("More Colors..."));
    for (QComboBox* box : {sbEstil, sbGrosor})
        connect(box, &QComboBox::activated, this, [this] { guarded([this] { Estils(); }); });
    connect(sbColor, &QComboBox::activated, this, [this](int index) {
        guarded([&] {
            if (index == sbColor->count() - 1) {
                const QColor colour = QColorDialog::getColor(chosenColour(), this);
                if (colour.isValid()) {
                    sbColor->insertItem(index, swatch(colour), colour.name(), colour);
                    sbColor->setCurrentIndex(index);
                } else {
                    sbColor->setCurrentIndex(0);
                }
            }
            ControlText();
            Estils();
        });
    });
    sbFontEstil = new QFontComboBox;
    sbFontEstil->setObjectName("sbFontEstil");
    sbSize = new QComboBox;
    sbSize->setObjectName("sbSize");
    for (int size : {8, 10, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        sbSize->addItem(QString::number(size), size);
    sbSize->setCurrentIndex(2);
    sbFontEstil->setCurrentFont(QFont("Liberation Sans", 12));
    connect(sbFontEstil, &QFontComboBox::currentFontChanged, this, [this] { ControlText(); });
    connect(sbSize, &QComboBox::activated, this, [this] { ControlText(); });
    const auto textButton = [this](const QString& name, const QString& icon) {
        QToolButton* button = toolButton(name, tr("Texto"), icon, [this] { ControlText(); });
        button->setCheckable(true);
        return button;
    };
    sbTxtLeft = textButton("sbTxtLeft", "format-justify-left");
    sbTxtCenter = textButton("sbTxtCenter", "format-justify-center");
    sbTxtRight = textButton("sbTxtRight", "format-justify-right");
    auto* alignments = new QButtonGroup(this);
    for (QToolButton* button : {sbTxtLeft, sbTxtCenter, sbTxtRight})
        alignments->addButton(button);
    sbTxtLeft->setChecked(true);
    sbTxtBold = textButton("sbTxtBold", "format-text-bold");
    sbTxtItalic = textButton("sbTxtItalic", "format-text-italic");
    sbTxtUnder = textButton("sbTxtUnder", "format-text-underline");

    tbSimb = new QListWidget;
    tbSimb->setObjectName("tbSimb");
    tbSimb->setViewMode(QListView::IconMode);
    tbSimb->setIconSize({32, 32});
    tbSimb->setFlow(QListView::LeftToRight);
    tbSimb->setWrapping(false);
    tbSimb->setFixedHeight(58);
    tbSimb->hide();
    connect(tbSimb, &QListWidget::currentRowChanged, this, [this](int row) {
        m_symbol = row < 0 ? QByteArray() : tbSimb->item(row)->data(Qt::UserRole).toByteArray();
    });

    auto* sbBorra = toolButton("sbBorra", tr("Borrar objeto"), "edit-delete", [this] { sbBorraClick(); });
    auto* erase = new QShortcut(QKeySequence::Delete, this);
    connect(erase, &QShortcut::activated, this, [this] {
        if (!editedText())
            sbBorraClick();
    });
    Column{
        Row{button("sbSalir", tr("Guardar imagen"), "document-save",
                   [this] {
                       Botons(Tool::Select);
                       m_saved = true;
                       accept();
                   }),
            button("sbCancel", tr("Salir sin guardar"), "dialog-cancel",
                   [this] {
                       m_saved = false;
                       reject();
                   }),
            stretch(), tool("sbSelect", tr("Seleccionar objeto"), "edit-select", Tool::Select), sbBorra,
            tool("sbZoomMas", tr("Zoom más"), "zoom-in", Tool::ZoomIn),
            tool("sbZoomMenos", tr("Zoom menos"), "zoom-out", Tool::ZoomOut),
            tool("sbPoint", tr("Polilinea"), "draw-polyline", Tool::Polyline),
            tool("sbLine", tr("Linea"), "draw-line", Tool::Line),
            tool("sbCircle", tr("Círculo"), "draw-ellipse", Tool::Ellipse),
            tool("sbBox", tr("Polígono"), "draw-rectangle", Tool::Box),
            tool("sbCircleSolid", tr("Círculo relleno"), "draw-circle", Tool::FilledEllipse),
            tool("sbBoxSolid", tr("Polígono relleno"), "draw-polygon", Tool::FilledBox),
            tool("sbFlecha", tr("Flecha"), "draw-arrow", Tool::Arrow),
            tool("sbAngle", tr("Angulos"), "draw-halfcircle3", Tool::Angle),
            tool("sbMida", tr("Distancia"), "measure", Tool::Distance),
            tool("sbSimbols", tr("Símbolos"), "draw-star", Tool::Symbol),
            tool("sbText", tr("Texto"), "draw-text", Tool::Text)},
        Row{stretch(), sbEstil, sbGrosor, sbColor, sbFontEstil, sbSize, sbTxtLeft, sbTxtCenter, sbTxtRight, sbTxtBold,
            sbTxtItalic, sbTxtUnder},
        tbSimb,
        grow(m_view),
    }
        .attachTo(this);
    sbFontEstil->setMaximumWidth(150);
    m_tools->button(int(Tool::Select))->setChecked(true);
    resize(1242, 700);
}

TFCuestionarioDibujar::~TFCuestionarioDibujar()
{
    // The scene, deleted after the members with the dialog's children, tells of the selection it loses.
    m_scene->disconnect(this);
}

QColor TFCuestionarioDibujar::chosenColour() const
{
    const QVariant colour = sbColor->currentData();
    return colour.isValid() ? colour.value<QColor>() : QColor(Qt::black);
}

QPen TFCuestionarioDibujar::nextPen() const
{
    QPen pen(chosenColour());
    const int style = sbEstil->currentIndex();
    if (style >= 0) {
        pen.setStyle(penStyles()[size_t(style)].style);
        pen.setCapStyle(penStyles()[size_t(style)].cap);
    }
    const QVariant width = sbGrosor->currentData();
    // Whole pixels, as the stored form keeps them.
    pen.setWidth(width.isValid() ? std::max(1, qRound(width.toDouble() * 96 / 72)) : 1);
    return pen;
}

QBrush TFCuestionarioDibujar::nextBrush(Tool tool) const
{
    return tool == Tool::FilledEllipse || tool == Tool::FilledBox ? QBrush(chosenColour()) : QBrush(Qt::NoBrush);
}

bool TFCuestionarioDibujar::Mostrar(Picture& picture, Picture& base, QByteArray& objects)
{
    const Picture& shown = base.isNull() ? picture : base;
    const QImage image = shown.image();
    m_pixelsPerMillimetre = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 96 / 25.4;
    m_scene->clear();
    m_selected.clear();
    m_base = m_scene->addPixmap(QPixmap::fromImage(image));
    m_base->setZValue(-1);
    m_scene->setSceneRect(image.rect());
    for (const VectorObject& object : readVectors(objects))
        add(object);
    tbSimb->clear();
    for (const db::Row& row : m_db.select("select nom, simbol from cs_simbols order by ordre")) {
        const QByteArray file = row["SIMBOL"].toBytes();
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(symbolImage(file))), {}, tbSimb);
        // The symbols that come with the program are named in its language; a clinic's own keep their name.
        item->setToolTip(tr(row["NOM"].toString().toUtf8()));
        item->setData(Qt::UserRole, file);
    }
    if (tbSimb->count() > 0)
        tbSimb->setCurrentRow(0);
    if (exec() != QDialog::Accepted || !m_saved)
        return false;
    const QByteArray format = formatOf(shown.bytes());
    const std::vector<VectorObject> drawn = this->objects();
    const Picture untouched = shown;
    base = untouched;
    objects = writeVectors(drawn);
    picture = drawn.empty() ? untouched : encoded(merged(), format);
    return true;
}

void TFCuestionarioDibujar::add(const VectorObject& object)
{
    if (object.kind == Kind::Text) {
        m_scene->addItem(new DrawnText(object));
        return;
    }
    m_scene->addItem(new DrawnObject(object, m_pixelsPerMillimetre));
}

std::vector<VectorObject> TFCuestionarioDibujar::objects() const
{
    std::vector<VectorObject> list;
    const QList<QGraphicsItem*> items = m_scene->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (auto* drawn = dynamic_cast<DrawnObject*>(item))
            list.push_back(drawn->stored());
        else if (auto* text = dynamic_cast<DrawnText*>(item); text && !text->toPlainText().trimmed().isEmpty())
            list.push_back(text->stored());
    }
    return list;
}

QImage TFCuestionarioDibujar::merged() const
{
    QImage image = m_base ? m_base->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
    if (image.isNull())
        return image;
    const QList<QGraphicsItem*> selected = m_scene->selectedItems();
    for (QGraphicsItem* item : selected)
        item->setSelected(false);
    if (QGraphicsItem* focused = m_scene->focusItem())
        focused->clearFocus();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_scene->render(&painter, image.rect(), image.rect());
    painter.end();
    for (QGraphicsItem* item : selected)
        item->setSelected(true);
    return image;
}

void TFCuestionarioDibujar::Botons(Tool tool)
{
    finishPolyline();
    m_tool = tool;
    if (QAbstractButton* button = m_tools->button(int(tool)))
        button->setChecked(true);
    tbSimb->setVisible(tool == Tool::Symbol);
    m_view->setDragMode(tool == Tool::Select ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
    for (QGraphicsItem* item : m_scene->items())
        item->setFlag(QGraphicsItem::ItemIsMovable, tool == Tool::Select);
    if (tool != Tool::Select)
        m_scene->clearSelection();
}

void TFCuestionarioDibujar::Estils()
{
    const QPen pen = nextPen();
    for (QGraphicsItem* item : m_scene->selectedItems())
        if (auto* drawn = dynamic_cast<DrawnObject*>(item)) {
            drawn->object().pen = pen;
            if (drawn->object().brush.style() != Qt::NoBrush)
                drawn->object().brush = QBrush(chosenColour());
            drawn->reshape();
        }
}

DrawnText* TFCuestionarioDibujar::editedText() const
{
    if (auto* text = dynamic_cast<DrawnText*>(m_scene->focusItem()))
        return text;
    for (QGraphicsItem* item : m_scene->selectedItems())
        if (auto* text = dynamic_cast<DrawnText*>(item))
            return text;
    return nullptr;
}

void TFCuestionarioDibujar::ControlText()
{
    if (m_textGuard)
        return;
    DrawnText* text = editedText();
    if (!text)
        return;
    m_textGuard = true;
    QFont font = sbFontEstil->currentFont();
    font.setPointSize(sbSize->currentData().isValid() ? sbSize->currentData().toInt() : 10);
    font.setBold(sbTxtBold->isChecked());
    font.setItalic(sbTxtItalic->isChecked());
    font.setUnderline(sbTxtUnder->isChecked());
    text->setFont(font);
    text->setDefaultTextColor(chosenColour());
    text->setAlignment(sbTxtCenter->isChecked()  ? Qt::AlignHCenter
                       : sbTxtRight->isChecked() ? Qt::AlignRight
                                                 : Qt::AlignLeft);
    m_textGuard = false;
}

void TFCuestionarioDibujar::Text2Controls()
{
    DrawnText* text = editedText();
    if (m_textGuard || !text)
        return;
    m_textGuard = true;
    const QFont font = text->font();
    sbFontEstil->setCurrentFont(font);
    sbTxtBold->setChecked(font.bold());
    sbTxtItalic->setChecked(font.italic());
    sbTxtUnder->setChecked(font.underline());
    const int alignment = text->alignment();
    (alignment == Qt::AlignHCenter ? sbTxtCenter
     : alignment == Qt::AlignRight ? sbTxtRight
                                   : sbTxtLeft)
        ->setChecked(true);
    m_textGuard = false;
}

void TFCuestionarioDibujar::sbBorraClick()
{
    m_selected.removeIf([this](QGraphicsItem* item) { return !item->isSelected(); });
    if (m_selected.isEmpty())
        return;
    QGraphicsItem* last = m_selected.takeLast();
    m_scene->removeItem(last);
    delete last;
}

void TFCuestionarioDibujar::zoom(double factor)
{
    const double now = m_view->transform().m11();
    if ((factor > 1 && now >= 16) || (factor < 1 && now <= 1.0 / 16))
        return;
    m_view->scale(factor, factor);
}

void TFCuestionarioDibujar::zoomAt(double factor, QPointF at)
{
    const QPoint pointer = m_view->mapFromScene(at);
    zoom(factor);
    // Scroll so that the point clicked stays under the pointer, as far as the scroll bars allow.
    const QPointF moved = m_view->mapFromScene(at) - pointer;
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + qRound(moved.x()));
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + qRound(moved.y()));
}

bool TFCuestionarioDibujar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return Dialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        zoom(wheel->angleDelta().y() > 0 ? 1.25 : 0.8);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        if (m_tool == Tool::Select)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = m_view->mapToScene(mouse->position().toPoint());
        if (m_tool == Tool::ZoomIn || m_tool == Tool::ZoomOut) {
            if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                zoomAt(m_tool == Tool::ZoomIn ? 2 : 0.5, at);
            return true;
        }
        guarded([&] {
            if (event->type() == QEvent::MouseButtonDblClick)
                finishPolyline();
            else if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                press(at);
            else if (event->type() == QEvent::MouseMove)
                move(at);
            else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                release(at);
        });
        // A text being typed keeps its own clicks.
        return !(m_tool == Tool::Text && dynamic_cast<DrawnText*>(m_scene->itemAt(at, m_view->transform())));
    }
    default: return false;
    }
}

void TFCuestionarioDibujar::press(QPointF at)
{
    if (m_drawing && (m_drawing->object().kind == Kind::Polyline || m_drawing->object().kind == Kind::Angle)) {
        VectorObject& object = m_drawing->object();
        object.points.last() = at;
        if (object.kind == Kind::Angle && object.points.size() == 3) {
            m_drawing = nullptr;
            return;
        }
        object.points << at;
        m_drawing->reshape();
        return;
    }
    VectorObject object;
    object.pen = nextPen();
    object.brush = nextBrush(m_tool);
    switch (m_tool) {
    case Tool::Select:
    case Tool::ZoomIn:
    case Tool::ZoomOut: return;
    case Tool::Polyline: object.kind = Kind::Polyline; break;
    case Tool::Line: object.kind = Kind::Line; break;
    case Tool::Ellipse:
    case Tool::FilledEllipse: object.kind = Kind::Ellipse; break;
    case Tool::Box:
    case Tool::FilledBox: object.kind = Kind::Box; break;
    case Tool::Arrow: object.kind = Kind::Arrow; break;
    case Tool::Angle: object.kind = Kind::Angle; break;
    case Tool::Distance: object.kind = Kind::Distance; break;
    case Tool::Symbol:
        if (m_symbol.isEmpty())
            return;
        object.kind = Kind::Symbol;
        object.symbol = m_symbol;
        object.points = QPolygonF{at - QPointF(10, 10), at + QPointF(10, 10)};
        add(object);
        return;
    case Tool::Text: {
        if (dynamic_cast<DrawnText*>(m_scene->itemAt(at, m_view->transform())))
            return;
        object.kind = Kind::Text;
        object.points = QPolygonF{at, at};
        QFont font = sbFontEstil->currentFont();
        font.setPointSize(sbSize->currentData().isValid() ? sbSize->currentData().toInt() : 10);
        font.setBold(sbTxtBold->isChecked());
        font.setItalic(sbTxtItalic->isChecked());
        font.setUnderline(sbTxtUnder->isChecked());
        object.font = font;
        object.textColor = chosenColour();
        auto* text = new DrawnText(object);
        m_scene->addItem(text);
        text->setTextInteractionFlags(Qt::TextEditorInteraction);
        text->setFocus();
        connect(text->document(), &QTextDocument::contentsChanged, this, [this] { Text2Controls(); });
        return;
    }
    }
    object.points = QPolygonF{at, at};
    if (object.kind == Kind::Angle)
        object.points = QPolygonF{at, at};
    auto* drawn = new DrawnObject(object, m_pixelsPerMillimetre);
    drawn->setFlag(QGraphicsItem::ItemIsMovable, false);
    m_scene->addItem(drawn);
    m_drawing = drawn;
}

void TFCuestionarioDibujar::move(QPointF at)
{
    if (!m_drawing)
        return;
    m_drawing->object().points.last() = at;
    m_drawing->reshape();
}

void TFCuestionarioDibujar::release(QPointF at)
{
    if (!m_drawing)
        return;
    VectorObject& object = m_drawing->object();
    if (object.kind == Kind::Polyline || object.kind == Kind::Angle)
        return;
    object.points.last() = at;
    const QLineF extent(object.points.first(), object.points.last());
    if (extent.length() < 2) {
        m_scene->removeItem(m_drawing);
        delete m_drawing;
    } else {
        m_drawing->reshape();
    }
    m_drawing = nullptr;
}

void TFCuestionarioDibujar::finishPolyline()
{
    if (!m_drawing)
        return;
    VectorObject& object = m_drawing->object();
    // The double click that ends a line repeats its last point.
    while (object.points.size() > 2 &&
           QLineF(object.points.last(), object.points[object.points.size() - 2]).length() < 2)
        object.points.removeLast();
    if (object.kind == Kind::Angle && object.points.size() < 3) {
        m_scene->removeItem(m_drawing);
        delete m_drawing;
    } else {
        m_drawing->reshape();
    }
    m_drawing = nullptr;
}
