/*
 * Shows a tooth's surfaces as checkable buttons in a cross, with a label on each side, and
 * converts their state to and from record fields or a five-character text. The constructor fills
 * m_buttons once and the other methods work through that map, so the buttons hold the only copy of
 * the marks. setTooth changes nothing but the labels: marks stay until load, clear or setMarks
 * replaces them.
 */
#include "chart/teeth/SurfacePicker.h"

#include "chart/teeth/Teeth.h"
#include "platform/data/DataSet.h"
#include "platform/forms/Components.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QGridLayout>

using namespace forms;

namespace chart {

SurfacePicker::SurfacePicker(const QString& name, QWidget* parent)
    : QWidget(parent), m_top(label({}, "l1")), m_bottom(label({}, "l2")), m_left(label({}, "l3")),
      m_right(label({}, "l4"))
{
    setObjectName(name);
    setStyleSheet(QString("QToolButton { border: 1px solid %1; border-radius: 3px; background: white; }"
                          "QToolButton:checked { background: %2; } QToolButton:focus { border: 2px solid %3; }")
                      .arg(colours::mutedText.name(), colours::accent.name(), colours::text.name()));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(1);
    for (const int surface : Surfaces) {
        auto* button = m_buttons[surface] = named(QString("sb%1").arg(surface), new QToolButton);
        button->setCheckable(true);
        button->setFixedSize(20, 20);
        // QToolButton emits clicked for the user's clicks and not for setChecked, so load, clear
        // and setMarks do not emit marked.
        connect(button, &QToolButton::clicked, this, &SurfacePicker::marked);
        // Surface 2 lands in row 1, column 2; surface 4 in row 2, column 1; surface 8 in row 3,
        // column 2. Rows and columns 0 and 4 stay free for the labels.
        grid->addWidget(button, 1 + (surface - 1) / 3, 1 + (surface - 1) % 3);
    }
    grid->addWidget(m_top, 0, 0, 1, 5, Qt::AlignHCenter);
    grid->addWidget(m_left, 2, 0, Qt::AlignRight);
    grid->addWidget(m_right, 2, 4, Qt::AlignLeft);
    grid->addWidget(m_bottom, 4, 0, 1, 5, Qt::AlignHCenter);
    // Equal minimum widths on both sides keep the buttons in place when setTooth swaps the left
    // and right texts.
    for (const int side : {0, 4})
        grid->setColumnMinimumWidth(side, charactersWide(this, 7));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setTooth(0);
}

void SurfacePicker::setTooth(int tooth)
{
    const SurfaceLabels labels = surfaceLabels(tooth);
    m_top->setText(labels.top);
    m_bottom->setText(labels.bottom);
    m_left->setText(labels.left);
    m_right->setText(labels.right);
}

void SurfacePicker::load(const data::Record& record, const QString& prefix)
{
    // Without a record every button is unchecked, so no marks of the previous one remain.
    for (const auto& [surface, button] : m_buttons)
        button->setChecked(record && record[prefix + QString::number(surface)].toBool());
}

void SurfacePicker::clear()
{
    for (const auto& [surface, button] : m_buttons)
        button->setChecked(false);
}

QString SurfacePicker::marks() const
{
    QString marks;
    for (const int surface : Surfaces)
        marks += m_buttons.at(surface)->isChecked() ? '1' : '0';
    return marks;
}

void SurfacePicker::setMarks(const QString& marks)
{
    // Characters go by position, not by surface number: "01000" marks surface 4. Past the end of a
    // short text mid() is empty, which unchecks the button.
    for (int position = 0; position < int(Surfaces.size()); ++position)
        m_buttons.at(Surfaces[position])->setChecked(marks.mid(position, 1) == "1");
}

void SurfacePicker::store(data::DataSet& set, const QString& prefix) const
{
    for (const auto& [surface, button] : m_buttons)
        set.set(prefix + QString::number(surface), button->isChecked());
}

}  // namespace chart
