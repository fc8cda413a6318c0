#include "platform/design/PropertyGrid.h"

#include "platform/base/Error.h"
#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

using namespace forms;

namespace design {
namespace {

/// A line edit that gives its text when it is left or Enter is pressed, if it changed.
QLineEdit* lineEditor(const std::function<void(const QString&)>& set)
{
    auto* edit = new QLineEdit;
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, set] {
        if (edit->isModified()) {
            edit->setModified(false);
            set(edit->text());
        }
    });
    return edit;
}

/// A value shown as text, with a button beside it that edits it.
QWidget* withButton(QWidget* shown, QToolButton* button)
{
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addWidget(shown, 1);
    line->addWidget(button);
    box->setFocusProxy(shown);
    return box;
}

QToolButton* editButton(const QString& name, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName("pEditar_" + name);
    button->setText("…");
    button->setToolTip(hint);
    return button;
}

/// A square of the colour, or a crossed one for none, for the button that picks it.
QIcon swatch(const QColor& colour)
{
    QPixmap square(14, 14);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setPen(QColor(0x5f6c7b));
    painter.setBrush(colour.isValid() ? QBrush(colour) : QBrush(Qt::white));
    painter.drawRect(0, 0, 13, 13);
    if (!colour.isValid())
        painter.drawLine(0, 13, 13, 0);
    return QIcon(square);
}

QColor colourFrom(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QColor colour = QColor::fromString(text.trimmed());
    if (!colour.isValid())
        throw Error(QObject::tr("«%1» no es un color: escribe, por ejemplo, #1f4e6b o red.").arg(text.trimmed()));
    return colour;
}

/// A colour as a text with a button to pick it, for the small dialogs.
QWidget* colourField(const QString& name, const QColor& colour, std::function<QColor()>& read)
{
    auto* edit = named(name, new QLineEdit(colourText(colour)));
    auto* pick = new QToolButton;
    pick->setText("…");
    pick->setToolTip(QObject::tr("Elegir color"));
    QObject::connect(pick, &QToolButton::clicked, edit, [edit] {
        const QColor chosen = QColorDialog::getColor(QColor::fromString(edit->text()), edit, QObject::tr("Color"));
        if (chosen.isValid())
            edit->setText(colourText(chosen));
    });
    read = [edit] { return colourFrom(edit->text()); };
    return withButton(edit, pick);
}

const QList<std::pair<Qt::PenStyle, QString>>& penStyles()
{
    static const QList<std::pair<Qt::PenStyle, QString>> styles{{Qt::SolidLine, QObject::tr("Continua")},
                                                                {Qt::DashLine, QObject::tr("Discontinua")},
                                                                {Qt::DotLine, QObject::tr("Punteada")},
                                                                {Qt::DashDotLine, QObject::tr("Raya y punto")},
                                                                {Qt::DashDotDotLine, QObject::tr("Raya y dos puntos")},
                                                                {Qt::NoPen, QObject::tr("Ninguna")}};
    return styles;
}

const QList<std::pair<Qt::BrushStyle, QString>>& brushStyles()
{
    static const QList<std::pair<Qt::BrushStyle, QString>> styles{
        {Qt::SolidPattern, QObject::tr("Sólida")},
        {Qt::NoBrush, QObject::tr("Transparente")},
        {Qt::HorPattern, QObject::tr("Horizontal")},
        {Qt::VerPattern, QObject::tr("Vertical")},
        {Qt::CrossPattern, QObject::tr("Cuadrícula")},
        {Qt::BDiagPattern, QObject::tr("Diagonal ascendente")},
        {Qt::FDiagPattern, QObject::tr("Diagonal descendente")},
        {Qt::DiagCrossPattern, QObject::tr("Cuadrícula diagonal")}};
    return styles;
}

template <typename Style>
QComboBox* styleList(const QString& name, const QList<std::pair<Style, QString>>& styles, Style now)
{
    auto* list = named(name, new QComboBox);
    for (const auto& [style, text] : styles)
        list->addItem(text, int(style));
    list->setCurrentIndex(std::max(0, list->findData(int(now))));
    return list;
}

template <typename Style>
QString styleName(const QList<std::pair<Style, QString>>& styles, Style style)
{
    for (const auto& [each, text] : styles)
        if (each == style)
            return text;
    return {};
}

Buttons okCancel()
{
    return Buttons{acceptButton("sbAceptar", QObject::tr("Aceptar")),
                   rejectButton("sbCancelar", QObject::tr("Cancelar"))};
}

}  // namespace

QString colourText(const QColor& colour)
{
    return !colour.isValid() ? QString() : colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QString fontText(const QFont& font)
{
    QStringList parts{font.family(), QObject::tr("%1 pt").arg(font.pointSizeF())};
    if (font.bold())
        parts << QObject::tr("negrita");
    if (font.italic())
        parts << QObject::tr("cursiva");
    if (font.underline())
        parts << QObject::tr("subrayada");
    return parts.join(", ");
}

QString penText(const QPen& pen)
{
    if (pen.style() == Qt::NoPen)
        return styleName(penStyles(), Qt::NoPen);
    return QObject::tr("%1, %2 px, %3")
        .arg(colourText(pen.color()))
        .arg(pen.width())
        .arg(styleName(penStyles(), pen.style()).toLower());
}

QString brushText(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return styleName(brushStyles(), Qt::NoBrush);
    return colourText(brush.color()) + ", " + styleName(brushStyles(), brush.style()).toLower();
}

QString marginsText(const QMargins& margins)
{
    return QObject::tr("%1, %2, %3, %4")
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom());
}

std::optional<QString> askLines(QWidget* parent, const QString& title, const QString& text)
{
    Dialog dialog("FLineas", title, parent);
    auto* editor = named("mmLineas", new QPlainTextEdit(text));
    Column{grow(editor), okCancel()}.attachTo(&dialog);
    dialog.resize(460, 300);
    if (!dialog.run())
        return std::nullopt;
    return editor->toPlainText();
}

std::optional<QFont> askFont(QWidget* parent, const QFont& font)
{
    QFontDialog dialog(font, parent);
    dialog.setObjectName("FFuente");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QPen> askPen(QWidget* parent, const QPen& pen)
{
    Dialog dialog("FLapiz", QObject::tr("Lápiz"), parent);
    std::function<QColor()> colour;
    auto* width = named("eGrueso", new QSpinBox);
    width->setRange(0, 50);
    width->setValue(pen.width());
    QComboBox* style = styleList("cbEstilo", penStyles(), pen.style());
    Column{Grid{{QObject::tr("Color"), colourField("eColor", pen.color(), colour)},
                {QObject::tr("Grueso"), width},
                {QObject::tr("Estilo"), style}},
           stretch(), okCancel()}
        .attachTo(&dialog);
    if (!dialog.run())
        return std::nullopt;
    QPen chosen = pen;
    chosen.setColor(colour());
    chosen.setWidth(width->value());
    chosen.setStyle(Qt::PenStyle(style->currentData().toInt()));
    return chosen;
}

std::optional<QBrush> askBrush(QWidget* parent, const QBrush& brush)
{
    Dialog dialog("FBrocha", QObject::tr("Brocha"), parent);
    std::function<QColor()> colour;
    QComboBox* style = styleList("cbEstilo", brushStyles(), brush.style());
    Column{Grid{{QObject::tr("Color"), colourField("eColor", brush.color(), colour)}, {QObject::tr("Estilo"), style}},
           stretch(), okCancel()}
        .attachTo(&dialog);
    if (!dialog.run())
        return std::nullopt;
    return QBrush(colour(), Qt::BrushStyle(style->currentData().toInt()));
}

std::optional<QMargins> askMargins(QWidget* parent, const QMargins& margins)
{
    Dialog dialog("FMargenes", QObject::tr("Márgenes"), parent);
    const auto side = [](const QString& name, int value) {
        auto* box = named(name, new QSpinBox);
        box->setRange(0, 9999);
        box->setValue(value);
        return box;
    };
    QSpinBox *left = side("eIzquierda", margins.left()), *top = side("eArriba", margins.top()),
             *right = side("eDerecha", margins.right()), *bottom = side("eAbajo", margins.bottom());
    Column{Grid{{QObject::tr("Izquierda"), left},
                {QObject::tr("Arriba"), top},
                {QObject::tr("Derecha"), right},
                {QObject::tr("Abajo"), bottom}},
           stretch(), okCancel()}
        .attachTo(&dialog);
    if (!dialog.run())
        return std::nullopt;
    return QMargins(left->value(), top->value(), right->value(), bottom->value());
}

PropertyGrid::PropertyGrid(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("Propiedades");
    setWidgetResizable(true);
    setFrameShape(NoFrame);
    setRows({}, {});
}

void PropertyGrid::setRows(const QString& heading, std::vector<Property> rows)
{
    // The editor whose signal brought this here must outlive the call.
    if (QWidget* old = takeWidget()) {
        for (QObject* editor : old->findChildren<QObject*>())
            editor->blockSignals(true);
        connect(old, &QObject::destroyed, [kept = m_properties] {});
        old->deleteLater();
    }
    m_rows.clear();
    m_properties = std::make_shared<std::vector<Property>>(std::move(rows));
    auto* contents = new QWidget;
    m_layout = new QGridLayout(contents);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setHorizontalSpacing(8);
    m_layout->setVerticalSpacing(4);
    m_layout->setColumnStretch(1, 1);
    if (!heading.isEmpty()) {
        QLabel* title = forms::label(heading, "lbPropiedades");
        title->setStyleSheet("font-weight: bold");
        m_layout->addWidget(title, 0, 0, 1, 2);
    }
    for (const Property& property : *m_properties)
        addRow(property, 0, {});
    m_layout->setRowStretch(m_layout->rowCount(), 1);
    setWidget(contents);
    showGroups();
}

void PropertyGrid::refresh()
{
    for (const Row& row : m_rows)
        if (row.show)
            row.show();
}

void PropertyGrid::apply(const Property& property, const QVariant& value)
{
    // A refused value is reported, and the editor goes back to the one that holds.
    guarded([&] {
        if (property.editor == Editor::Colour && value.typeId() == QMetaType::QString)
            property.set(colourFrom(value.toString()));
        else
            property.set(value);
    });
    refresh();
}

void PropertyGrid::addRow(const Property& property, int depth, const QString& group)
{
    const int line = m_layout->rowCount();
    Row row{.group = group};
    QWidget* caption;
    if (property.editor == Editor::Group) {
        auto* toggle = new QToolButton;
        toggle->setObjectName("pAbrir_" + property.name);
        toggle->setText(property.label);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setAutoRaise(true);
        toggle->setArrowType(m_collapsed.contains(property.name) ? Qt::RightArrow : Qt::DownArrow);
        connect(toggle, &QToolButton::clicked, this, [this, toggle, name = property.name] {
            if (!m_collapsed.remove(name))
                m_collapsed.insert(name);
            toggle->setArrowType(m_collapsed.contains(name) ? Qt::RightArrow : Qt::DownArrow);
            showGroups();
        });
        caption = toggle;
    } else {
        caption = forms::label(property.label);
    }
    caption->setContentsMargins(14 * depth, 0, 0, 0);
    QWidget* editor = makeEditor(property, row.show);
    m_layout->addWidget(caption, line, 0);
    if (editor)
        m_layout->addWidget(editor, line, 1);
    row.widgets = {caption};
    if (editor)
        row.widgets.push_back(editor);
    if (row.show)
        row.show();
    m_rows.push_back(std::move(row));
    for (const Property& child : property.rows)
        addRow(child, depth + 1, group.isEmpty() ? property.name : group + '\n' + property.name);
}

void PropertyGrid::showGroups()
{
    for (const Row& row : m_rows) {
        bool shown = true;
        for (const QString& group : row.group.split('\n', Qt::SkipEmptyParts))
            shown &= !m_collapsed.contains(group);
        for (QWidget* widget : row.widgets)
            widget->setVisible(shown);
    }
}

QWidget* PropertyGrid::makeEditor(const Property& property, std::function<void()>& show)
{
    const Property* p = &property;  // the rows live as long as their editors
    const auto get = [p] { return p->get ? p->get() : QVariant(); };
    const auto set = [this, p](const QVariant& value) { apply(*p, value); };
    // A button that runs the client's editor, or the grid's own when given one.
    const auto button = [this, p, get, set](const std::function<std::optional<QVariant>(const QVariant&)>& own) {
        QToolButton* edit = editButton(p->name, tr("Editar %1").arg(p->label));
        const auto editor = p->edit ? p->edit : own;
        connect(edit, &QToolButton::clicked, this, [editor, get, set] {
            std::optional<QVariant> value;
            if (guarded([&] { value = editor(get()); }) && value)
                set(*value);
        });
        edit->setVisible(bool(editor));
        return edit;
    };
    // A summary that cannot be typed into, with the editing button.
    const auto summary = [&](const std::function<QString(const QVariant&)>& text,
                             const std::function<std::optional<QVariant>(const QVariant&)>& own) {
        auto* shown = named("p_" + p->name, new QLineEdit);
        shown->setReadOnly(true);
        show = [shown, get, text] { shown->setText(text(get())); };
        return withButton(shown, button(own));
    };
    // The summary of a value of one type: its text, and the grid's dialog for it.
    const auto typed = [&]<typename T>(QString (*text)(const T&), std::optional<T> (*ask)(QWidget*, const T&)) {
        return summary([text](const QVariant& value) { return text(value.value<T>()); },
                       [this, ask](const QVariant& value) -> std::optional<QVariant> {
                           if (auto chosen = ask(this, value.value<T>()))
                               return QVariant::fromValue(*chosen);
                           return std::nullopt;
                       });
    };

    switch (property.editor) {
    case Editor::Flag: {
        auto* check = named("p_" + p->name, new QCheckBox);
        connect(check, &QCheckBox::clicked, this, [set](bool on) { set(on); });
        show = [check, get] { check->setChecked(get().toBool()); };
        return check;
    }
    case Editor::Choice: {
        auto* list = named("p_" + p->name, new QComboBox);
        for (const auto& [value, text] : p->choices)
            list->addItem(text, value);
        connect(list, &QComboBox::activated, this, [set, list] { set(list->currentData().toString()); });
        show = [list, get] { list->setCurrentIndex(list->findData(get().toString())); };
        return p->edit ? withButton(list, button({})) : list;
    }
    case Editor::Colour: {
        QLineEdit* edit = lineEditor([set](const QString& text) { set(text); });
        edit->setObjectName("p_" + p->name);
        QToolButton* pick = button([this, get](const QVariant&) -> std::optional<QVariant> {
            const QColor chosen = QColorDialog::getColor(get().value<QColor>(), this, tr("Color"));
            return chosen.isValid() ? std::optional<QVariant>(chosen) : std::nullopt;
        });
        show = [edit, pick, get] {
            const QColor colour = get().value<QColor>();
            if (!edit->hasFocus() || !edit->isModified())
                edit->setText(colourText(colour));
            pick->setIcon(swatch(colour));
        };
        QWidget* box = withButton(edit, pick);
        box->setObjectName("pColor_" + p->name);
        return box;
    }
    case Editor::Lines:
        return summary([](const QVariant& value) { return value.toString().replace('\n', " ¶ "); },
                       [this, p](const QVariant& value) -> std::optional<QVariant> {
                           if (auto text = askLines(this, p->label, value.toString()))
                               return *text;
                           return std::nullopt;
                       });
    case Editor::Font: return typed(fontText, askFont);
    case Editor::Pen: return typed(penText, askPen);
    case Editor::Brush: return typed(brushText, askBrush);
    case Editor::Margins: return typed(marginsText, askMargins);
    case Editor::Picture: {
        QWidget* box = summary(
            [](const QVariant& value) {
                const auto picture = value.value<QImage>();
                return picture.isNull() ? tr("Sin imagen")
                                        : tr("%1 × %2 píxeles").arg(picture.width()).arg(picture.height());
            },
            {});
        auto* clear = new QToolButton;
        clear->setObjectName("pQuitar_" + p->name);
        clear->setIcon(forms::icon("edit-clear"));
        clear->setToolTip(tr("Quitar la imagen"));
        connect(clear, &QToolButton::clicked, this, [set] { set(QImage()); });
        box->layout()->addWidget(clear);
        return box;
    }
    case Editor::Group: {
        if (!p->get)
            return nullptr;
        auto* shown = named("p_" + p->name, new QLabel);
        shown->setForegroundRole(QPalette::PlaceholderText);
        show = [shown, get] { shown->setText(get().toString()); };
        return shown;
    }
    case Editor::Text:
    case Editor::Number: {
        QLineEdit* edit = lineEditor([set](const QString& text) { set(text); });
        edit->setObjectName("p_" + p->name);
        if (property.editor == Editor::Number)
            edit->setAlignment(Qt::AlignRight);
        show = [edit, get] {
            if (!edit->hasFocus() || !edit->isModified())
                edit->setText(get().toString());
        };
        return p->edit ? withButton(edit, button({})) : edit;
    }
    }
    return nullptr;
}

}  // namespace design
