#pragma once

#include "questionnaires/items/Data.h"
#include "questionnaires/items/Item.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>

namespace questionnaires {

/// Text alignment by its stored code: 0 left, 1 right, 2 centre.
Qt::Alignment horizontalAlignment(int code);

/// A label. It starts as the stored form's defaults (sizing itself, one line); the designer's palette sets its own.
class Etiqueta : public QLabel, public Item {
    Q_OBJECT

public:
    explicit Etiqueta(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("Etiqueta"); }
    const std::vector<ItemProperty>& properties() const override;
    /// A label that sizes itself does so once it has been read.
    void Loaded() override;

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    int Alignment() const { return m_alignment; }
    void setAlignment(int code);
    /// 0 top, 1 centre, 2 bottom.
    int Layout() const { return m_layout; }
    void setLayout(int code);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool wrap);
    QMargins Margins() const { return contentsMargins(); }
    void setMargins(const QMargins& margins) { setContentsMargins(margins); }

private:
    void place();
    void fit();

    int m_alignment = 0;
    int m_layout = 0;
    bool m_autoSize = true;
};

/// A text box, typed into or showing a datum or a formula's result.
class CuadroTexto : public QLineEdit, public Item {
    Q_OBJECT

public:
    explicit CuadroTexto(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("CuadroTexto"); }
    const std::vector<ItemProperty>& properties() const override;

    int Alignment() const { return m_alignment; }
    void setAlignment(int code);

    /// Any datum but 25 clears the formula (and a formula hint); any but 0 and 25 shows its caption.
    Tdato Dato() const { return m_dato; }
    void setDato(Tdato dato);
    const QString& Formula() const { return m_formula; }
    /// Sets the datum to 25 as well, even for an empty formula.
    void setFormula(const QString& formula);

    bool ObligaNumero = true;
    bool Vermarco = false;
    bool VerSubrayado = true;
    QString LinkTaula;
    QString LinkCamp;

private:
    int m_alignment = 0;
    Tdato m_dato = Tdato::Ninguno;
    QString m_formula;
};

/// A long text box.
class TextoLargo : public QPlainTextEdit, public Item {
    Q_OBJECT

public:
    explicit TextoLargo(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("TextoLargo"); }
    const std::vector<ItemProperty>& properties() const override;

    QStringList Lines() const;
    void setLines(const QStringList& lines);
    /// 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int code);
    bool WordWrap() const { return lineWrapMode() != NoWrap; }
    void setWordWrap(bool wrap) { setLineWrapMode(wrap ? WidgetWidth : NoWrap); }

    /// As the text box's: any datum but 25 clears the formula, any but 0 and 25 shows its caption.
    Tdato Dato() const { return m_dato; }
    void setDato(Tdato dato);
    const QString& Formula() const { return m_formula; }
    void setFormula(const QString& formula);

    bool ObligaNumero = true;

private:
    int m_scrollBars = 0;
    Tdato m_dato = Tdato::Ninguno;
    QString m_formula;
};

/// A check box; with a formula, ticked when the formula yields a true value.
class CuadroMarca : public QCheckBox, public Item {
    Q_OBJECT

public:
    explicit CuadroMarca(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("CuadroMarca"); }
    const std::vector<ItemProperty>& properties() const override;

    /// 0 the caption on the left of the box, 1 on its right.
    int Alignment() const { return layoutDirection() == Qt::RightToLeft ? 0 : 1; }
    void setAlignment(int code) { setLayoutDirection(code == 0 ? Qt::RightToLeft : Qt::LeftToRight); }

    QString Formula;
};

}  // namespace questionnaires
