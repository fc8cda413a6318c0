#include "platform/report/designer/InputPanel.h"

#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/report/designer/PropertyPanel.h"
#include "platform/report/model/Properties.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

using namespace forms;

namespace report {

InputPanel::InputPanel(Design& design, QWidget* parent)
    : QWidget(parent), m_design(design), m_list(named("lbPreguntas", new QListWidget)), m_editors(new QWidget)
{
    setObjectName("pPreguntas");
    auto* form = new QFormLayout(m_editors);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const Property<Input>& property : properties<Input>()) {
        QWidget* editor = nullptr;
        // Each editor changes the chosen question, and is shown it again after every change of the design.
        const auto apply = [this, &property](const QString& value) {
            const int row = m_list->currentRow();
            if (row >= 0 && row < std::ssize(inputs()) && value != property.get(inputs()[size_t(row)]))
                guarded([&] { m_design.change([&] { property.set(inputs()[size_t(row)], value); }); });
        };
        if (property.type == PropertyType::Choice) {
            auto* list = new QComboBox;
            for (const QString& choice : property.choices)
                list->addItem(shownChoice(choice), choice);
            connect(list, &QComboBox::activated, this, [apply, list] { apply(list->currentData().toString()); });
            m_refresh.push_back([this, list, &property] {
                const int row = m_list->currentRow();
                if (row >= 0 && row < std::ssize(inputs()))
                    list->setCurrentIndex(list->findData(property.get(inputs()[size_t(row)])));
            });
            editor = list;
        } else {
            auto* edit = new QLineEdit;
            connect(edit, &QLineEdit::editingFinished, this, [apply, edit] { apply(edit->text()); });
            m_refresh.push_back([this, edit, &property] {
                const int row = m_list->currentRow();
                if (row >= 0 && row < std::ssize(inputs()))
                    edit->setText(property.get(inputs()[size_t(row)]));
            });
            editor = edit;
        }
        editor->setObjectName("pPregunta_" + property.name);
        form->addRow(property.label, editor);
    }

    Column{
        note(tr("Se preguntan antes de imprimir; la respuesta es una variable del informe.")),
        grow(m_list),
        Row{button("sbNuevaPregunta", tr("Añadir"), "list-add",
                   [this] {
                       m_design.change([this] {
                           inputs().push_back(
                               {.name = QString("Pregunta%1").arg(inputs().size() + 1), .label = tr("Pregunta")});
                       });
                       m_list->setCurrentRow(m_list->count() - 1);
                   }),
            button("sbBorrarPregunta", tr("Quitar"), "list-remove",
                   [this] {
                       const int row = m_list->currentRow();
                       if (row >= 0)
                           m_design.change([this, row] { inputs().erase(inputs().begin() + row); });
                   }),
            stretch()},
        m_editors,
    }
        .attachTo(this, 6);

    connect(m_list, &QListWidget::currentRowChanged, this, &InputPanel::showChosen);
    connect(&design, &Design::changed, this, &InputPanel::showInputs);
    showInputs();
}

void InputPanel::showInputs()
{
    const int row = m_list->currentRow();
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const Input& input : inputs())
        m_list->addItem(input.name + (input.label.isEmpty() ? "" : ": " + input.label));
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    showChosen();
}

void InputPanel::showChosen()
{
    m_editors->setEnabled(m_list->currentRow() >= 0);
    for (const auto& refresh : m_refresh)
        refresh();
}

}  // namespace report
