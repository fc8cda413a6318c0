#include "platform/report/designer/PropertyPanel.h"

#include "platform/forms/Guard.h"
#include "platform/report/model/Properties.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace report {
namespace {

/// A line edit that gives its text when it is left or Enter is pressed, if it changed.
QLineEdit* lineEditor(QWidget* parent, const std::function<void(const QString&)>& set)
{
    auto* edit = new QLineEdit(parent);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, set] {
        if (edit->isModified()) {
            edit->setModified(false);
            set(edit->text());
        }
    });
    return edit;
}

}  // namespace

QString shownChoice(const QString& choice)
{
    static const QMap<QString, QString> names{
        {"left", QObject::tr("Izquierda")},       {"center", QObject::tr("Centro")},
        {"right", QObject::tr("Derecha")},        {"justify", QObject::tr("Justificado")},
        {"top", QObject::tr("Arriba")},           {"bottom", QObject::tr("Abajo")},
        {"rectangle", QObject::tr("Rectángulo")}, {"rounded", QObject::tr("Redondeado")},
        {"ellipse", QObject::tr("Elipse")},       {"keep", QObject::tr("Mantener proporción")},
        {"stretch", QObject::tr("Estirar")},      {"none", QObject::tr("Tamaño original")},
        {"bars", QObject::tr("Barras")},          {"lines", QObject::tr("Líneas")},
        {"pie", QObject::tr("Sectores")},         {"text", QObject::tr("Texto")},
        {"number", QObject::tr("Número")},        {"date", QObject::tr("Fecha")},
        {"check", QObject::tr("Casilla")},        {"choice", QObject::tr("Lista")},
    };
    return names.value(choice, choice);
}

PropertyPanel::PropertyPanel(Design& design, QWidget* parent) : QScrollArea(parent), m_design(design)
{
    setObjectName("Propiedades");
    setWidgetResizable(true);
    setFrameShape(NoFrame);
    connect(&design, &Design::selectionChanged, this, [this] {
        // An editor may be the one whose signal changed the selection: it is replaced once that has returned.
        if (!std::exchange(m_rebuildPending, true))
            QMetaObject::invokeMethod(this, &PropertyPanel::rebuild, Qt::QueuedConnection);
    });
    connect(&design, &Design::changed, this, &PropertyPanel::refresh);
    rebuild();
}

void PropertyPanel::rebuild()
{
    m_rebuildPending = false;
    m_rows.clear();
    m_contents = new QWidget;  // setWidget() deletes the one before
    m_form = new QFormLayout(m_contents);
    m_form->setLabelAlignment(Qt::AlignRight);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->setContentsMargins(6, 6, 6, 6);

    const auto items = m_design.selectedItems();
    if (!items.empty()) {
        auto* heading =
            new QLabel(items.size() == 1 ? caption(items.front()->kind) : tr("%1 objetos").arg(items.size()));
        heading->setStyleSheet("font-weight: bold");
        m_form->addRow(heading);
        const ItemKind kind = items.front()->kind;
        if (kind == ItemKind::Text || kind == ItemKind::Barcode) {
            addRow(
                "text", tr("Texto"), PropertyType::Text, {},
                [this] { return m_design.selectedItems().empty() ? QString() : m_design.selectedItems()[0]->text; },
                [this](const QString& value) {
                    m_design.change([&] {
                        for (Item* item : m_design.selectedItems())
                            item->text = value;
                    });
                });
        }
        addRows<Item>([this] { return m_design.selectedItems(); });
    } else if (m_design.band()) {
        auto* heading = new QLabel(caption(m_design.band()->kind));
        heading->setStyleSheet("font-weight: bold");
        m_form->addRow(heading);
        addRows<Band>([this] {
            Band* band = m_design.band();
            return band ? std::vector<Band*>{band} : std::vector<Band*>{};
        });
    } else {
        auto* heading = new QLabel(tr("Página %1").arg(m_design.pageIndex() + 1));
        heading->setStyleSheet("font-weight: bold");
        m_form->addRow(heading);
        addRows<Page>([this] { return std::vector<Page*>{&m_design.page()}; });
    }
    setWidget(m_contents);
}

void PropertyPanel::refresh()
{
    for (const Row& row : m_rows)
        row.show(row.current());
}

template <typename Owner>
void PropertyPanel::addRows(const std::function<std::vector<Owner*>()>& owners)
{
    const std::vector<Owner*> now = owners();
    if (now.empty())
        return;
    for (const Property<Owner>& property : properties<Owner>()) {
        if (!property.applies(*now.front()))
            continue;
        addRow(
            property.name, property.label, property.type, property.choices,
            [owners, &property] {
                const auto all = owners();
                return all.empty() ? QString() : property.get(*all.front());
            },
            [this, owners, &property](const QString& value) {
                m_design.change([&] {
                    for (Owner* owner : owners())
                        property.set(*owner, value);
                });
            });
    }
}

void PropertyPanel::addRow(const QString& name, const QString& label, PropertyType type, const QStringList& choices,
                           std::function<QString()> current, std::function<void(const QString&)> set)
{
    // A refused value is reported, and the editor goes back to the one that holds.
    const auto apply = [this, set, current](const QString& value) {
        if (!forms::guarded([&] { set(value); }))
            refresh();
    };
    QWidget* editor = nullptr;
    std::function<void(const QString&)> show;
    switch (type) {
    case PropertyType::Flag: {
        auto* check = new QCheckBox;
        connect(check, &QCheckBox::clicked, this, [apply](bool on) { apply(on ? "1" : "0"); });
        show = [check](const QString& value) { check->setChecked(value == "1"); };
        editor = check;
        break;
    }
    case PropertyType::Choice: {
        auto* list = new QComboBox;
        for (const QString& choice : choices)
            list->addItem(shownChoice(choice), choice);
        connect(list, &QComboBox::activated, this, [apply, list] { apply(list->currentData().toString()); });
        show = [list](const QString& value) { list->setCurrentIndex(list->findData(value)); };
        editor = list;
        break;
    }
    case PropertyType::Color: {
        auto* box = new QWidget;
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        QLineEdit* edit = lineEditor(box, apply);
        auto* pick = new QToolButton(box);
        pick->setText("…");
        pick->setToolTip(tr("Elegir color"));
        connect(pick, &QToolButton::clicked, this, [this, edit, apply] {
            const QColor chosen = QColorDialog::getColor(QColor::fromString(edit->text()), this, tr("Color"));
            if (chosen.isValid())
                apply(chosen.name());
        });
        line->addWidget(edit);
        line->addWidget(pick);
        show = [edit](const QString& value) {
            if (!edit->hasFocus())
                edit->setText(value);
        };
        editor = box;
        editor->setFocusProxy(edit);
        box->setObjectName("pColor_" + name);
        edit->setObjectName("p_" + name);
        break;
    }
    default: {
        QLineEdit* edit = lineEditor(nullptr, apply);
        show = [edit](const QString& value) {
            if (!edit->hasFocus() || !edit->isModified())
                edit->setText(value);
        };
        editor = edit;
    }
    }
    if (editor->objectName().isEmpty())
        editor->setObjectName("p_" + name);
    m_form->addRow(label, editor);
    show(current());
    m_rows.push_back({std::move(current), std::move(show)});
}

}  // namespace report
