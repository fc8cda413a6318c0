#include "questionnaires/items/TextItems.h"

#include "questionnaires/items/Properties.h"
#include "questionnaires/items/Values.h"

namespace questionnaires {

Qt::Alignment horizontalAlignment(int code)
{
    return code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

namespace {

/// The datum setter of both text items: only a change acts.
template <typename T>
void changeDato(T& item, Tdato& current, Tdato dato, QString& formula, auto showCaption)
{
    if (dato == current)
        return;
    current = dato;
    if (dato != Tdato::Formulacalculada) {
        formula.clear();
        // A formula kept in the hint would otherwise come back the next time the item is read.
        if (hintHasFormula(item.Hint()))
            item.setHint({});
    }
    if (dato != Tdato::Ninguno && dato != Tdato::Formulacalculada)
        showCaption(TextoDato(int(dato)));
}

}  // namespace

Etiqueta::Etiqueta(const ItemContext& context, QWidget* parent) : QLabel(parent), Item(context)
{
    place();
    attach();
}

void Etiqueta::Loaded()
{
    fit();
}

void Etiqueta::fit()
{
    if (m_autoSize && !isReading())
        adjustSize();
}

void Etiqueta::setCaption(const QString& caption)
{
    setText(caption);
    fit();
}

void Etiqueta::setAlignment(int code)
{
    m_alignment = code;
    place();
}

void Etiqueta::setLayout(int code)
{
    m_layout = code;
    place();
}

void Etiqueta::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fit();
}

void Etiqueta::setWordWrap(bool wrap)
{
    QLabel::setWordWrap(wrap);
    fit();
}

void Etiqueta::place()
{
    const Qt::Alignment vertical = m_layout == 1 ? Qt::AlignVCenter : m_layout == 2 ? Qt::AlignBottom : Qt::AlignTop;
    QLabel::setAlignment(horizontalAlignment(m_alignment) | vertical);
}

const std::vector<ItemProperty>& Etiqueta::properties() const
{
    using T = Etiqueta;
    static const std::vector<ItemProperty> table = [] {
        ItemProperty margins = itemProperty<T>(
            "Margins", PropertyType::Margins, QJsonValue(), [](const T& i) { return marginsToJson(i.Margins()); },
            [](T& i, const QJsonValue& value) { i.setMargins(marginsFromJson(value)); });
        return joined(
            baseProperties(),
            {
                textProperty<T>(
                    "Caption", [](const T& i) { return i.Caption(); }, [](T& i, const QString& v) { i.setCaption(v); }),
                choiceProperty<T>(
                    "Alignment", alignmentNames(), 0, [](const T& i) { return i.Alignment(); },
                    [](T& i, int v) { i.setAlignment(v); }),
                choiceProperty<T>(
                    "Layout", layoutNames(), 0, [](const T& i) { return i.Layout(); },
                    [](T& i, int v) { i.setLayout(v); }),
                booleanProperty<T>(
                    "AutoSize", true, [](const T& i) { return i.AutoSize(); }, [](T& i, bool v) { i.setAutoSize(v); }),
                booleanProperty<T>(
                    "WordWrap", false, [](const T& i) { return i.WordWrap(); }, [](T& i, bool v) { i.setWordWrap(v); }),
                margins,
            });
    }();
    return table;
}

CuadroTexto::CuadroTexto(const ItemContext& context, QWidget* parent) : QLineEdit(parent), Item(context)
{
    attach();
}

void CuadroTexto::setAlignment(int code)
{
    m_alignment = code;
    QLineEdit::setAlignment(horizontalAlignment(code) | Qt::AlignVCenter);
}

void CuadroTexto::setDato(Tdato dato)
{
    changeDato(*this, m_dato, dato, m_formula, [this](const QString& caption) { setText(caption); });
}

void CuadroTexto::setFormula(const QString& formula)
{
    m_formula = formula;
    m_dato = Tdato::Formulacalculada;
}

const std::vector<ItemProperty>& CuadroTexto::properties() const
{
    using T = CuadroTexto;
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            booleanProperty<T>(
                "ReadOnly", false, [](const T& i) { return i.isReadOnly(); }, [](T& i, bool v) { i.setReadOnly(v); }),
            choiceProperty<T>(
                "Alignment", alignmentNames(), 0, [](const T& i) { return i.Alignment(); },
                [](T& i, int v) { i.setAlignment(v); }),
            textProperty<T>(
                "Text", [](const T& i) { return i.text(); }, [](T& i, const QString& v) { i.setText(v); }),
            booleanProperty<T>(
                "ObligaNumero", true, [](const T& i) { return i.ObligaNumero; },
                [](T& i, bool v) { i.ObligaNumero = v; }, true),
            booleanProperty<T>(
                "Vermarco", false, [](const T& i) { return i.Vermarco; }, [](T& i, bool v) { i.Vermarco = v; }, true),
            booleanProperty<T>(
                "VerSubrayado", true, [](const T& i) { return i.VerSubrayado; },
                [](T& i, bool v) { i.VerSubrayado = v; }, true),
            choiceProperty<T>(
                "Dato", datoNames(), 0, [](const T& i) { return int(i.Dato()); },
                [](T& i, int v) { i.setDato(Tdato(v)); }, true),
            textProperty<T>(
                "Formula", [](const T& i) { return i.Formula(); }, [](T& i, const QString& v) { i.setFormula(v); }),
            textProperty<T>(
                "LinkTaula", [](const T& i) { return i.LinkTaula; }, [](T& i, const QString& v) { i.LinkTaula = v; }),
            textProperty<T>(
                "LinkCamp", [](const T& i) { return i.LinkCamp; }, [](T& i, const QString& v) { i.LinkCamp = v; }),
        });
    return table;
}

TextoLargo::TextoLargo(const ItemContext& context, QWidget* parent) : QPlainTextEdit(parent), Item(context)
{
    setScrollBars(0);
    attach();
}

QStringList TextoLargo::Lines() const
{
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

void TextoLargo::setLines(const QStringList& lines)
{
    setPlainText(lines.join('\n'));
}

void TextoLargo::setScrollBars(int code)
{
    m_scrollBars = code;
    setHorizontalScrollBarPolicy(code == 1 || code == 3 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(code == 2 || code == 3 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TextoLargo::setDato(Tdato dato)
{
    changeDato(*this, m_dato, dato, m_formula, [this](const QString& caption) { setPlainText(caption); });
}

void TextoLargo::setFormula(const QString& formula)
{
    m_formula = formula;
    m_dato = Tdato::Formulacalculada;
}

const std::vector<ItemProperty>& TextoLargo::properties() const
{
    using T = TextoLargo;
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            booleanProperty<T>(
                "ReadOnly", false, [](const T& i) { return i.isReadOnly(); }, [](T& i, bool v) { i.setReadOnly(v); }),
            choiceProperty<T>(
                "ScrollBars", scrollBarNames(), 0, [](const T& i) { return i.ScrollBars(); },
                [](T& i, int v) { i.setScrollBars(v); }),
            booleanProperty<T>(
                "WordWrap", true, [](const T& i) { return i.WordWrap(); }, [](T& i, bool v) { i.setWordWrap(v); }),
            listProperty<T>(
                "Lines", [](const T& i) { return i.Lines(); }, [](T& i, const QStringList& v) { i.setLines(v); }),
            booleanProperty<T>(
                "ObligaNumero", true, [](const T& i) { return i.ObligaNumero; },
                [](T& i, bool v) { i.ObligaNumero = v; }, true),
            choiceProperty<T>(
                "Dato", datoNames(), 0, [](const T& i) { return int(i.Dato()); },
                [](T& i, int v) { i.setDato(Tdato(v)); }, true),
            textProperty<T>(
                "Formula", [](const T& i) { return i.Formula(); }, [](T& i, const QString& v) { i.setFormula(v); }),
        });
    return table;
}

CuadroMarca::CuadroMarca(const ItemContext& context, QWidget* parent) : QCheckBox(parent), Item(context)
{
    attach();
}

const std::vector<ItemProperty>& CuadroMarca::properties() const
{
    using T = CuadroMarca;
    static const std::vector<ItemProperty> table = joined(
        focusProperties(),
        {
            textProperty<T>(
                "Caption", [](const T& i) { return i.text(); }, [](T& i, const QString& v) { i.setText(v); }),
            booleanProperty<T>(
                "Checked", false, [](const T& i) { return i.isChecked(); }, [](T& i, bool v) { i.setChecked(v); }),
            choiceProperty<T>(
                "Alignment", alignmentNames().mid(0, 2), 1, [](const T& i) { return i.Alignment(); },
                [](T& i, int v) { i.setAlignment(v); }),
            textProperty<T>(
                "Formula", [](const T& i) { return i.Formula; }, [](T& i, const QString& v) { i.Formula = v; }),
        });
    return table;
}

}  // namespace questionnaires
