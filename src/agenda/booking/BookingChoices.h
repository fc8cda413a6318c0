#pragma once

#include "controls/labelled/DBChoice.h"

#include <QComboBox>
#include <QLineEdit>

/// The lists that the booking dialogs share.
namespace agenda {

/// The boxes by name, after "none".
controls::Choice::Options boxOptions();
/// The kinds of appointment in the clinic's language, after "none".
controls::Choice::Options kindOptions();
/// The professional's specialities, the principal one first.
controls::Choice::Options specialityOptions(int professional);
/// One to six slots, in minutes.
QStringList durationTexts(int interval);

/// The minutes of an appointment: one of the durations, or any number typed.
class MinutesBox : public QComboBox {
    Q_OBJECT

public:
    explicit MinutesBox(const QString& name);

    int minutes() const { return currentText().trimmed().toInt(); }
    Q_INVOKABLE void selectAll() { lineEdit()->selectAll(); }
};

}  // namespace agenda
