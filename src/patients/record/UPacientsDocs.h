/*
 * Declares a dialog that Mostrar shows for one patient key; it keeps that key beside its document
 * list and refers to a database connection it does not own.
 */
#pragma once

#include "platform/db/Connection.h"
#include "platform/forms/Form.h"

class QListWidget;

/// A patient's scanned identity documents.
class TFPacientsDocs : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPacientsDocs(QWidget* parent = nullptr);

    bool Mostrar(int patient);

private:
    void reload();
    int currentDocument() const;
    void acquire();
    void modify();
    void remove();
    void audit(const QString& what, int document) const;

    db::Connection& m_db;
    int m_patient = 0;
    QListWidget* m_documents;
    QWidgetList m_onDocument;
};
