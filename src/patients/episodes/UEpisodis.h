#pragma once

#include "platform/data/Query.h"
#include "platform/forms/Form.h"

namespace richtext {
class RichEdit;
}

/// One episode: its dates, its clinical texts and its coded diagnoses.
class TFEpisodis : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEpisodis(QWidget* parent = nullptr);

    /// Returns 1 once it is closed.
    int Mostrar(int episode, bool editable);

private:
    bool formCloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* makePanels();
    QWidget* makeText(int kind, const QString& caption);
    QWidget* makeDiagnoses();
    int episode() const { return m_episode["EPIREGISTRE"].toInt(); }

    void loadTexts();
    void storeTexts();
    void startEditing();
    void save();
    void discard();
    void reopen();
    void print();
    void editAtLength(richtext::RichEdit& text);
    void addDiagnosis(const QString& search);
    void removeDiagnosis();
    void updateButtons();

    db::Connection& m_db;
    data::Query m_episode;
    data::Query m_diagnoses;
    bool m_editable = false;
    bool m_expired = false;
    QMap<int, richtext::RichEdit*> m_texts;  ///< By EPISODIS_TEXT.TIPUS.
    /// Each button, and when it is enabled.
    std::vector<std::pair<QWidget*, std::function<bool()>>> m_buttons;
};
