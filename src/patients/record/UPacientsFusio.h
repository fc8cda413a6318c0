#pragma once

#include "platform/db/Connection.h"
#include "platform/forms/Form.h"

class QLabel;
class QListWidget;
class TEditFind;

/// Merges a patient who was registered twice into the record that stays.
class TFPacientsFusio : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPacientsFusio(QWidget* parent = nullptr);

    int Mostrar(int destination);

private:
    int merged() const;
    void followChoice();
    void listData();
    void merge();

    db::Connection& m_db;
    int m_destination = 0;
    QLabel* m_destinationName;
    TEditFind* m_merged;
    QListWidget* m_destinationData;
    QListWidget* m_mergedData;
    QWidget* m_merge;
};
