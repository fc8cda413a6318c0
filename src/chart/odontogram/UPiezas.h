#pragma once

#include "platform/forms/Form.h"

#include <QDate>

class QLabel;

/// "Control piezas": sets whether a tooth, or the whole mouth, is there and which dentition it has, from a date.
class TFPiezas : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPiezas(QWidget* parent = nullptr);

    /// True when a state was written: the caller repaints the chart at the same date.
    bool Mostrar(int tooth, int patient, QDate date);

private:
    /// Runs the change and closes.
    void apply(const std::function<void()>& change);
    void setState(int state);

    int m_tooth = 0;
    int m_patient = 0;
    QDate m_date;
    QLabel* m_title;
};
