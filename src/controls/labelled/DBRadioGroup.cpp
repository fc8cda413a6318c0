/*
 * Shows a field as radio buttons, one for each option. A button's id is its index in m_options,
 * which is how showValue() and the click handler pass between buttons and values. Showing runs
 * from the FieldLink to the buttons, and a click runs back through its write().
 */
#include "controls/labelled/DBRadioGroup.h"

#include "platform/forms/Guard.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace controls {

RadioGroup::RadioGroup(const QString& name, const QString& title, data::DataSet& set, const QString& field,
                       const Options& options)
    : QGroupBox(title), m_options(options), m_buttons(new QButtonGroup(this)), m_link(new FieldLink(set, field, this))
{
    setObjectName(name);
    m_buttons->setExclusive(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < int(options.size()); ++i) {
        auto* button = new QRadioButton(options[i].second);
        button->setObjectName(QString("%1_%2").arg(name).arg(i));
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    m_link->show = [this](const db::Value& value) { showValue(value); };
    m_link->allowChange = [this](bool may) {
        // Without focus a button still takes mouse clicks; write() puts the old one back when no
        // edit can start.
        for (QAbstractButton* button : m_buttons->buttons())
            button->setFocusPolicy(may ? Qt::StrongFocus : Qt::NoFocus);
    };
    // Comes after both callbacks are set, since it calls them to show the first state.
    m_link->revert();
    // Writing shows the field again, so a refused value or one put back by whoever follows it is what stays checked.
    forms::on(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { m_link->write(m_options[id].first); });
}

db::Value RadioGroup::value() const
{
    const int id = m_buttons->checkedId();
    return id < 0 ? db::Value() : m_options[id].first;
}

void RadioGroup::showValue(const db::Value& value)
{
    // With equal values in the options, the first button stands for them.
    const auto option = std::ranges::find_if(m_options, [&](const auto& one) { return one.first == value; });
    if (option == m_options.end()) {
        // An exclusive group keeps one button checked; lifting exclusivity lets it show none.
        m_buttons->setExclusive(false);
        for (QAbstractButton* button : m_buttons->buttons())
            button->setChecked(false);
        m_buttons->setExclusive(true);
        return;
    }
    m_buttons->button(int(option - m_options.begin()))->setChecked(true);
}

}  // namespace controls
