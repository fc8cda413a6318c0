#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>

class QComboBox;
class QAction;

namespace db {
class Connection;
}
namespace richtext {
class WordProcessor;
}

/// The editor of report templates and reports. Each entry fills the window, shows it until it is closed, and stores
/// or drops what was written as the user answers.
class TFEditorNou : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEditorNou(QWidget* parent = nullptr);

    /// Inserts a template of that title, speciality (0 for none) and kind, and edits its empty text.
    void NovaPlantilla(const QString& title, int speciality, int kind);
    void EditaPlantilla(int key);
    /// Writes a report from the template and edits it. The new report's key; 0 when the template does not exist.
    int Obrir(int model, int professional, int visit, int patient, const QString& title, const QDateTime& date);
    void EditaInforme(int key);

    richtext::WordProcessor& processor() { return *m_words; }
    /// The template or report shown, held as the editor's tag.
    int key() const { return m_key; }

    /// Inserts the item chosen in the list at the caret; nothing while "Items..." is chosen.
    void insertItem();
    /// Asks, then merges the report's items again with today's values.
    void refreshItems();

private:
    bool load(int key, bool convert);
    void setTemplateTools(bool isTemplate);
    void showWindow();
    bool formCloseQuery() override;

    db::Connection& m_db;
    richtext::WordProcessor* m_words;
    QComboBox* m_items;
    QAction* m_insert;
    QAction* m_refresh;
    int m_key = 0;
    bool m_new = false;
};
