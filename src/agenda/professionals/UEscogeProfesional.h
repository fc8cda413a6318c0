#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

class QListWidget;
class QTabBar;

/// The choice of one of the professionals that the agenda shows.
class TFEscogeProfesional : public forms::Dialog {
    Q_OBJECT

public:
    /// The chosen key: the only one without asking, or the one selected when the dialog closes, however it closes.
    static int TriaProfessional(const QList<int>& professionals, QWidget* parent = nullptr);

private:
    explicit TFEscogeProfesional(QWidget* parent);

    QListWidget* m_names;
};

/// The insurers that each of the professionals shown works with, a tab each.
class TFCitacions_MutProf : public forms::Dialog {
    Q_OBJECT

public:
    TFCitacions_MutProf(const QList<int>& professionals, QWidget* parent = nullptr);

private:
    void CarregaMutues();

    QTabBar* m_tabs;
    data::Query m_insurers;
};
