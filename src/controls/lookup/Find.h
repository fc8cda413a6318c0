#pragma once

#include "controls/labelled/Labelled.h"

namespace controls {

/// How a lookup field is set up. Name only what differs, in this order.
struct FindOptions {
    /// The S_CONSULTES definition that the dialog shows.
    QString O_SQLConsulta;
    /// A select whose first parameter takes the code and whose first column is the description. "&" stands for Clau
    /// and FILTRE for Filtre.
    QString O_SQLSentencia;
    /// For TDBFind: {column of the row found, field of the record that gets it}.
    std::vector<std::pair<int, QString>> O_SQLAssignacions;
    /// In characters. A description of width 0 stretches.
    int WidthCodi = 6;
    int WidthDisplay = 0;
    bool O_CodiVisible = true;
    bool O_Editable = true;
    bool O_Majuscules = false;
    bool O_LupaVisible = true;
    /// The code is an account's, expanded to ten digits on leaving.
    bool O_Comptabilitat = false;
    QString O_MensaError;
    /// For TDBFind.
    bool O_Esc_Cancela = false;
    /// For TEditFind: an unknown code opens the dialog.
    bool O_ObrirConsultaSiError = false;
};

/// A code, its description and a magnifier: the code is typed, or chosen in the lookup dialog with "+" or F4.
class Find : public Labelled {
    Q_OBJECT

public:
    QString code() const { return EditCodi->text(); }
    QString description() const { return EditDisplay->text(); }
    /// The row last found; false when there is none.
    const db::Row& found() const { return m_found; }
    /// Shows the add button, for making a new row of what is looked up.
    void setOnClickAltas(std::function<void()> handler);

    /// Both statements may be replaced while the window runs.
    FindOptions options;
    QString Clau;
    QString Filtre;
    /// When set, the dialog lists this select rather than its definition's table.
    QString O_QueryEspecial;
    /// For the other parameters of O_SQLSentencia and O_QueryEspecial.
    db::Params params;
    /// The columns of found(), as texts.
    QStringList Resultats;

    Event<> OnChange;
    /// A lookup found its row: unlike OnChange, never a mere keystroke.
    Event<> OnFound;
    /// Before the dialog opens, and after it has closed.
    Event<> OnClickButton, OnClickBtnAfter;

    TRoundEdit* const EditCodi;
    TRoundEdit* const EditDisplay;
    QToolButton* BotoLupa = nullptr;
    QToolButton* BotoAltas = nullptr;

protected:
    Find(const QString& name, const QString& caption, TRoundEdit* codeEditor, FindOptions findOptions);

    /// Runs the statement; a code that its column could not even hold is not found.
    db::Row lookUp(const QString& code) const;
    void showRow(const db::Row& row);
    void complain() const;
    void expandAccount();
    void openDialog();
    virtual bool mayOpenDialog() const = 0;
    virtual void chosen(const QString& code) = 0;
    void applyEditable() override;

    QString ValorAnterior;

private:
    db::Row m_found;
};

/// Turns the markers "&" and FILTRE of a stored select into the parameters :LOOKUP_KEY and :LOOKUP_FILTER.
QString bindMarkers(const QString& sql);
/// True while the statement holds a marker such as $$MUTUA$$ that its window has not yet replaced: it is not run.
bool holdsUnreplacedMarker(const QString& sql);

}  // namespace controls

/// The lookup field of a dataset's field. The code can be changed only to one that exists.
class TDBFind : public controls::Find {
    Q_OBJECT

public:
    TDBFind(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
            controls::FindOptions options);

    /// Looks up the code shown. While the record is being edited, a row found fills the assigned fields and an unknown
    /// code is refused. False when nothing was found.
    bool ConsultaCodi();
    /// Only shows the description of the code shown.
    void describe();
    controls::FieldLink& link() const { return static_cast<TRoundDBEdit*>(EditCodi)->link(); }

    /// When off, the field is a plain edit while browsing and "+" does nothing.
    bool O_ConsultaActivada = true;

private:
    bool mayOpenDialog() const override { return O_ConsultaActivada && link().isEditing(); }
    void chosen(const QString& code) override;
    db::Row lookUpShown();
    void acceptRow(const db::Row& row);
    db::Value checkTypedCode();
    void codeChanged();

    /// The row of a typed code, from when it is checked until the field has the code.
    std::optional<db::Row> m_checked;
};

/// The lookup field that is bound to nothing. OnChange also fires with every change of the code's text.
class TEditFind : public controls::Find {
    Q_OBJECT

public:
    TEditFind(const QString& name, const QString& caption, controls::FindOptions options);

    /// Looks the code up and shows it; an unknown one is refused with a message. False when nothing was found.
    bool ConsultaCodi(const QString& code);
    /// The same without any message: an unknown code leaves the field empty.
    bool setCode(const db::Value& code);
    void clear();
    /// Looks up a code that was typed and not yet left, as a button must before using Resultats. False when unknown.
    bool finishTyping();

    /// When set, the dialog opens only while this dataset is being edited.
    QPointer<data::DataSet> O_LinkDataSource;

private:
    bool mayOpenDialog() const override { return !O_LinkDataSource || O_LinkDataSource->isEditing(); }
    void chosen(const QString& code) override { ConsultaCodi(code); }
    void acceptRow(const QString& code, const db::Row& row);
};
