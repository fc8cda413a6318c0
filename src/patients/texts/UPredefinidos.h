#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

namespace patients {
class CatalogueEditor;
}
namespace richtext {
class RichEdit;
}

/// The tree of predefined texts: it maintains them, and returns the one that the user picks.
class TFPredefinidos : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFPredefinidos(QWidget* parent = nullptr);

    int Modul = 0;  ///< The speciality whose texts are shown beside the shared ones.
    int Sistema = 0;
    bool TextPla = false;  ///< The caller wants plain text.

    /// Shows `text` at first. True when an item was picked, whose text is then in `text`.
    bool Mostrar(QString& text);

private:
    bool formCloseQuery() override { return !m_editing; }
    int currentItem() const;
    QString textOfCurrent() const;
    void showCurrent();
    void setEditing(bool editing);
    void saveText();

    db::Connection& m_db;
    bool m_editing = false;
    patients::CatalogueEditor* m_catalogue;
    richtext::RichEdit* m_text;
    QWidget* m_formatBar;
    QWidget* m_edit;
    QWidgetList m_whileEditing;
    QWidget* m_close;
};

namespace patients {

/// Lets the user pick a predefined text and puts it, as plain text, into the editor: at the caret or, with `atEnd`, on
/// a new last line. When there is text already it asks whether to replace it.
void insertPredefinedText(richtext::RichEdit& editor, bool atEnd);

}  // namespace patients
