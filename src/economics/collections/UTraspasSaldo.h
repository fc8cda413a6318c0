#pragma once

#include "platform/base/Decimal.h"
#include "platform/forms/Form.h"

class QPlainTextEdit;
class TEditFind;
class TEditLabelO;

/// Passes part of a patient's deposit to another patient, a relative for instance.
class TFTraspasSaldo : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFTraspasSaldo(QWidget* parent = nullptr);

    /// True once the transfer is made; `charge` is then the origin's refund document.
    bool Mostrar(int patient, int& charge, Decimal available);

private:
    void accept() override;
    int destination() const;
    void updateAccept();

    int m_origin = 0;
    int m_history = 0;
    Decimal m_available;
    int m_refund = 0;
    TEditLabelO* m_originName;
    TEditFind* m_destination;
    TEditLabelO* m_date;
    TEditLabelO* m_balance;
    TEditLabelO* m_amount;
    QPlainTextEdit* m_reason;
    QWidget* m_accept;
};
