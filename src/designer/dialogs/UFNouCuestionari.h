#pragma once

#include "designer/storage/Definitions.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

/// The header of a questionnaire: number, name, page format and count, type and speciality, colour and font.
class TFNouCuestionari : public forms::Dialog {
    Q_OBJECT

public:
    /// `numberFixed`: the number is shown and cannot be changed.
    TFNouCuestionari(db::Connection& db, bool numberFixed, QWidget* parent = nullptr);

    /// A new questionnaire (the highest number + 1 proposed, one page), or a copy of `header` ("Copia de" its name,
    /// the next number). On OK, `header` takes the values.
    static bool Nuevo(db::Connection& db, designer::Header& header, bool copy, QWidget* parent = nullptr);
    /// The open questionnaire's header; its number may change only while it was never stored.
    static bool Modificar(db::Connection& db, designer::Header& header, bool numberFixed, QWidget* parent = nullptr);

    void setHeader(const designer::Header& header);
    designer::Header header() const;

private:
    void RGTipoClick();
    void PSetColorClick();
    void BLetraClick();
    void check();
    void showColour();

    db::Connection& m_db;
    designer::Header m_header;
    QSpinBox* m_number;
    QLineEdit* m_name;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QSpinBox* m_pages;
    QRadioButton* m_types[3];
    QLabel* m_moduleLabel;
    QComboBox* m_module;
    QCheckBox* m_linked;
    QPushButton* m_colour;
    QPushButton* m_font;
    QColor m_colourValue;
    QFont m_fontValue;
};
