#pragma once

#include "controls/lookup/LookupDefinition.h"
#include "platform/data/Query.h"
#include "platform/forms/Form.h"

#include <QTimer>

class QLabel;
class TDadesGrid;
class TRoundEdit;

/// The search window: lists a definition of S_CONSULTES, ordered by any column and narrowed by typing.
class TFConsultes : public forms::Dialog {
    Q_OBJECT

public:
    /// `Clau` is the value of each "&" in the definition's table.
    explicit TFConsultes(QString NomConsulta, QString Clau = {}, QWidget* parent = nullptr);

    /// When set, it is listed instead of the definition's table.
    QString SQLPropia;
    /// For the parameters of SQLPropia.
    db::Params params;

    /// The chosen row's result; null when none was chosen.
    db::Value Mostrar();
    /// Moves `target` to the chosen row. False when none was chosen or `target` lacks it.
    bool Localitzar(data::DataSet& target);

private:
    void formShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void addColumns();
    void CanviarOrdre(const QString& field);
    void list(const QString& typed);
    void Cerca();
    void AssignaResultat();

    QString m_name;
    QString m_key;
    std::optional<controls::LookupDefinition> m_definition;
    data::Query m_rows;
    int m_order = -1;
    QTimer m_typingPause;
    db::Value Resultat;

    TDadesGrid* m_grid;
    QLabel* m_orderCaption;
    QLabel* m_searchCaption;
    TRoundEdit* m_search;
};

/// The chosen value; an empty text when nothing was chosen.
db::Value ObrirConsulta(const QString& name, const QString& key = {});
/// The same, listing a select of the caller's.
db::Value ObrirConsultaSQL(const QString& name, const QString& key, const QString& sql, const db::Params& params = {});
/// Moves the dataset to the chosen row; false when it stays where it was.
bool ObrirConsultaLocalitza(const QString& name, data::DataSet& target, const QString& key = {});
