/*
 * Shows a field, or a value bound to nothing, as a drop-down of texts, and a field also as a plain
 * label. The combo's index is also the index into m_options, so setOptions() replaces both
 * together. When bound, the FieldLink drives setValue() and a choice goes back through its
 * write().
 */
#include "controls/labelled/DBChoice.h"

#include "platform/forms/Guard.h"

namespace controls {

Choice::Options Choice::optionsFrom(const db::Rows& rows)
{
    Options options;
    for (const db::Row& row : rows)
        options.emplace_back(row[0], row[1].toString());
    return options;
}

Choice::Choice(const QString& name, const QString& caption, const Options& options)
    : Labelled(name, caption), Combo(new QComboBox)
{
    Combo->setFocusPolicy(Qt::StrongFocus);
    Combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo->setMinimumWidth(80);
    Combo->setMaxVisibleItems(20);
    addEditor(Combo);
    setOptions(options);
    // The signal comes only from the user, so setCurrentIndex() elsewhere does not write back.
    forms::on(Combo, &QComboBox::activated, this, [this] {
        if (m_link)
            m_link->write(value());
        // When no edit could be started, the write did nothing and OnChange stays silent.
        if (!m_link || m_link->isEditing())
            OnChange();
    });
}

Choice::Choice(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
               const Options& options)
    : Choice(name, caption, options)
{
    m_link = new FieldLink(set, field, this);
    m_link->show = [this](const db::Value& value) { setValue(value); };
    m_link->revert();
}

void Choice::setOptions(const Options& options)
{
    // Read first, since value() looks the current index up in the old options.
    const db::Value earlier = value();
    m_options = options;
    Combo->clear();
    for (const auto& [value, text] : options)
        Combo->addItem(text);
    // Filling an empty box makes its first entry current; this puts the right one back, or none.
    setValue(m_link ? m_link->value() : earlier);
    if (!m_link && Combo->currentIndex() < 0)
        Combo->setCurrentIndex(0);
}

db::Value Choice::value() const
{
    return Combo->currentIndex() < 0 ? db::Value() : m_options[Combo->currentIndex()].first;
}

void Choice::setValue(const db::Value& value)
{
    const auto option = std::ranges::find_if(m_options, [&](const auto& one) { return one.first == value; });
    Combo->setCurrentIndex(option == m_options.end() ? -1 : int(option - m_options.begin()));
}

}  // namespace controls

TDBText::TDBText(const QString& name, data::DataSet& set, const QString& field, const QString& format)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    auto* link = new controls::FieldLink(set, field, this);
    link->show = [=, this](const db::Value& value) {
        const data::Field* shown = link->field();
        setText(!shown ? QString() : format.isEmpty() ? shown->display(value) : shown->display(value, format));
    };
    link->revert();
}
