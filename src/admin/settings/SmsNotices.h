#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QPushButton;
class QSpinBox;
class TRoundDBMemo;

namespace controls {
class Choice;
}

namespace admin {

/// The reminders' texts in each language, how often the queue is revisited, and who gets no reminders.
class SmsNotices : public forms::Panel {
    Q_OBJECT

public:
    explicit SmsNotices(data::Query& settings);

    /// Shows the stored interval and the text of the language chosen.
    void load();
    void setEditing(bool editing);
    void cancelEdit() { load(); }

    /// The minutes shown for an interval stored in milliseconds.
    static int minutesOf(int milliseconds);
    /// A placeholder put into a text at a position: the text becomes one line.
    static QString withPlaceholder(const QString& text, int position, const QString& word);

private:
    void openText();
    void addBlock();
    void removeBlock();
    void checkHours(bool startChanged);

    data::Query& m_settings;
    data::Query m_text;
    data::Query m_blocks;
    QSpinBox* m_interval;
    controls::Choice* m_language;
    TRoundDBMemo* m_message;
    QList<QWidget*> m_whileEditing;
};

}  // namespace admin
