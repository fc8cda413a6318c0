#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

namespace controls {
class Choice;
}

/// A patient's address, part by part.
class TFPacientsTVias : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPacientsTVias(QWidget* parent = nullptr);

    /// True when the address was assigned or deleted; `address` then holds it on one line, or nothing.
    bool Mostrar(int patient, QString& address);

private:
    void closeEvent(QCloseEvent* event) override;
    bool requireStreet();
    void assign();
    void remove();

    data::Query m_address;
    QHash<int, QString> m_abbreviations;
    QString m_composed;
    controls::Choice* m_kind;
};
