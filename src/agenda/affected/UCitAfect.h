#pragma once

#include "agenda/affected/Affected.h"
#include "platform/forms/Form.h"

class QDateEdit;
class QLabel;
class QPushButton;
class TEditFind;

/// Counts, lists and marks the pending appointments that a professional's absence or change of hours affects, so that
/// the agenda's pending list offers them to be given another day.
class TFCitAfect : public forms::Form {
    Q_OBJECT

public:
    TFCitAfect();

private:
    void formClose() override;

    void professionalChanged();
    void startChanged();
    void endChanged();
    void setCount(int count);
    bool hasProfessional();
    agenda::affected::Period period() const;
    void show();
    void print();
    void mark();

    TEditFind* m_professional;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QLabel* m_count;
    QPushButton* m_show;
    QPushButton* m_print;
    QPushButton* m_mark;
    int m_counted = 0;
};

/// Asks for the reason under which the affected appointments are marked, and marks them.
class TFIdentCit : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFIdentCit(QWidget* parent = nullptr);

    int Professional = 0;
    QDate DataInici;
    QDate DataFinal;

private:
    void formShow() override;
    void accept() override;

    class TEditLabelO* m_text;
};
