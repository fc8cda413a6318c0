#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class TDBFind;

/// One special economic condition of a professional: on what it applies, and how it is paid.
class TFProfessionals_CE : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFProfessionals_CE(QWidget* parent = nullptr);

    /// A new condition of `Professional` when `isNew`, or the condition `id`. True once it is closed.
    bool Mostrar(bool isNew, int id);

    int Professional = 0;
    /// The condition's key, once stored.
    int id() const { return m_condition["ID"].toInt(); }

private:
    void formClose() override;
    void followKind();
    void save();

    data::Query m_condition;
    TDBFind* m_tariffGroup;
    TDBFind* m_tariff;
    TDBFind* m_treatmentGroup;
    TDBFind* m_treatment;
    QWidget* m_accept;
};
