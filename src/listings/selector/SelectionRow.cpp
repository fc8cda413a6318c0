/*
 * Builds one row of the selector out of a parsed panel and reads the user's choice back as a
 * PanelValue. A panel with edits gets one side, or two for a range, each made by makeSide; any
 * other panel gets radio buttons or check boxes, kept in m_options. A row has one shape or the
 * other, so value and reset go by which widgets exist. Leaving an edit ends in leave and the
 * search button in lookUp. The row keeps a reference to the connection, which must outlive it.
 */
#include "listings/selector/SelectionRow.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "listings/selector/Selection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

using namespace forms;

namespace listings {
namespace {

constexpr int captionWidth = 150, editWidth = 96, descriptionWidth = 202;

}  // namespace

SelectionRow::SelectionRow(db::Connection& db, int number, Panel panel) : m_db(db), m_panel(std::move(panel))
{
    const QString n = QString::number(number);
    setObjectName("pSeleccio" + n);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    QLabel* caption = label(m_panel.caption, "lbSeleccio" + n);
    caption->setFixedWidth(captionWidth);
    layout->addWidget(caption);

    if (m_panel.hasEdits()) {
        layout->addWidget(label(tr("de")));
        for (QWidget* widget : makeSide(m_from, "De" + n))
            layout->addWidget(widget);
        if (m_panel.type == Panel::Range) {
            layout->addSpacing(8);
            layout->addWidget(label(tr("a")));
            for (QWidget* widget : makeSide(m_to, "A" + n))
                layout->addWidget(widget);
        }
        layout->addStretch();
        layout->addWidget(toolButton("sbInicial" + n, tr("Valores iniciales"), "edit-undo", [this] { reset(); }));
        reset();
        return;
    }

    auto* group = new QButtonGroup(this);
    group->setExclusive(m_panel.type == Panel::Radio);
    for (const Panel::Option& option : m_panel.options) {
        QAbstractButton* button = m_panel.type == Panel::Radio
                                      ? static_cast<QAbstractButton*>(new QRadioButton(option.caption))
                                      : new QCheckBox(option.caption);
        // Option 3 of row 2 is RB23 as a radio button and RC23 as a check box.
        button->setObjectName((m_panel.type == Panel::Radio ? "RB" : "RC") + n + QString::number(option.number));
        button->setChecked(option.number == m_panel.firstChosen);
        group->addButton(button);
        layout->addWidget(button);
        layout->addSpacing(10);
        m_options.emplace_back(option.number, button);
    }
    layout->addStretch();
}

QWidgetList SelectionRow::makeSide(Side& side, const QString& suffix)
{
    side.edit = named("e" + suffix, new QLineEdit);
    side.edit->setInputMask(inputMask(m_panel));
    side.edit->setFixedWidth(m_panel.isDate() ? editWidth : editWidth + 24);
    // The handlers keep a reference to the side, which holds because makeSide is given only m_from
    // and m_to, members of this row.
    on(side.edit, &QLineEdit::editingFinished, this, [this, &side] { leave(side); });
    if (m_panel.lookup.isEmpty())
        return {side.edit};
    side.description = label({}, "lb" + suffix);
    side.description->setMinimumWidth(descriptionWidth);
    side.description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    side.description->setTextFormat(Qt::PlainText);
    QToolButton* lookup = toolButton("sb" + suffix, tr("Buscar"), "edit-find", [this, &side] { lookUp(side); });
    // With only descriptions to show, the keys are chosen in the lookup alone.
    if (m_panel.descriptionOnly) {
        // No layout takes the edit here, so the row adopts it by hand. Though hidden, it still
        // holds the key that lookUp writes and value reads.
        side.edit->setParent(this);
        side.edit->hide();
        return {lookup, side.description};
    }
    return {side.edit, lookup, side.description};
}

PanelValue SelectionRow::value() const
{
    PanelValue value;
    if (m_from.edit)
        value.from = m_from.edit->text();
    if (m_to.edit)
        value.to = m_to.edit->text();
    for (const auto& [number, button] : m_options)
        if (button->isChecked())
            value.chosen.insert(number);
    return value;
}

void SelectionRow::reset()
{
    if (!m_panel.hasEdits()) {
        // Qt ignores unchecking the checked button of an exclusive group, so for radio buttons it
        // is checking the first choice that clears the previous one.
        for (const auto& [number, button] : m_options)
            button->setChecked(number == m_panel.firstChosen);
        return;
    }
    const PanelValue start = initialValue(m_db, m_panel);
    // In mode 0 an empty starting value leaves the edit's text alone; in the other modes it is
    // written even when empty.
    if (m_panel.mode != 0 || !start.from.isEmpty())
        m_from.edit->setText(start.from);
    if (m_to.edit && (m_panel.mode != 0 || !start.to.isEmpty()))
        m_to.edit->setText(start.to);
    describe(m_from);
    describe(m_to);
}

void SelectionRow::describe(Side& side)
{
    if (!side.description)
        return;
    // The qualification is needed: inside the class, the member of the same name hides the free
    // function.
    const QString text = listings::describe(m_db, m_panel, side.edit->text());
    side.description->setText(text);
    side.description->setToolTip(text);
}

void SelectionRow::lookUp(Side& side)
{
    const db::Value chosen = ObrirConsulta(m_panel.lookup);
    // A null or empty answer from the lookup keeps the present key and its description.
    if (!chosen.isNull() && !chosen.toString().isEmpty()) {
        side.edit->setText(chosen.toString());
        describe(side);
    }
    if (side.edit->isVisible())
        side.edit->setFocus();
}

void SelectionRow::leave(Side& side)
{
    // Both edits end here, so the two ends are compared whichever was left. A backwards range is
    // reported and the second edit gets the focus, but the texts stay as typed.
    if (m_panel.type == Panel::Range && isBackwards(m_panel, value())) {
        Missatge(Msg::Error, {}, tr("Valor inferior al anterior"));
        m_to.edit->setFocus();
    }
    if (m_panel.mode == 0)
        describe(side);
}

}  // namespace listings
