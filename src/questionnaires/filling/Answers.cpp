#include "questionnaires/filling/Answers.h"

#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/StoredForm.h"
#include "questionnaires/items/TextItems.h"

namespace questionnaires {

namespace {

/// The whole numbers of a marks text, each ended by a comma; reading stops at the first that is not.
QList<int> numbersOf(const QString& text)
{
    QList<int> numbers;
    qsizetype start = 0;
    for (qsizetype comma = text.indexOf(u','); comma >= 0; comma = text.indexOf(u',', start)) {
        bool ok = false;
        const int number = text.mid(start, comma - start).trimmed().toInt(&ok);
        if (!ok)
            break;
        numbers << number;
        start = comma + 1;
    }
    return numbers;
}

template <typename T>
QString marksOf(const T& image, bool withState)
{
    QString text;
    for (const controls::MarkedImage::Mark& mark : image.marks()) {
        text += QString("%1,%2,").arg(mark.point.x()).arg(mark.point.y());
        if (withState)
            text += QString("%1,").arg(mark.kind);
    }
    return text;
}

}  // namespace

QString storedControlName(const Item& item)
{
    static const QHash<QString, QString> older{{"Etiqueta", "TLabel"},
                                               {"GrupoOpciones", "TRadioGroup"},
                                               {"Imagen", "TImageCheck"},
                                               {"ImagenMultiCheck", "TImageMultiCheck"},
                                               {"ImagenPaciente", "TImagePaciente"}};
    return older.value(item.className(), item.className());
}

QString marksText(const Item& item)
{
    if (auto* image = dynamic_cast<const Imagen*>(&item))
        return marksOf(*image, false);
    if (auto* image = dynamic_cast<const ImagenMultiCheck*>(&item))
        return marksOf(*image, true);
    return {};
}

AnswerRow answerOf(const Item& item, const QString& container)
{
    AnswerRow row;
    row.field = item.Tag;
    row.name = item.widget().objectName();
    row.className = storedControlName(item);
    row.container = container;
    row.dataColumn = QStringLiteral("VALOR_TEXTO_CORTO");
    if (auto* text = dynamic_cast<const TextoLargo*>(&item)) {
        row.dataColumn = QStringLiteral("VALOR_TEXTO_LARGO");
        if (text->Dato() == Tdato::Formulacalculada) {
            row.longText = text->Formula();
        } else if (text->Dato() == Tdato::Contador) {
            row.shortText = QStringLiteral("contador");
            row.counter = true;
            bool ok = false;
            const int number = text->toPlainText().trimmed().toInt(&ok);
            row.integer = ok ? db::Value(number) : db::Value();
        } else if (hintHasFormula(text->Hint())) {
            row.longText = formulaOfHint(text->Hint());
        } else {
            row.longText = text->Lines().join(u'\n');
        }
    } else if (auto* edit = dynamic_cast<const CuadroTexto*>(&item)) {
        if (edit->Dato() == Tdato::Formulacalculada) {
            row.longText = edit->Formula();
        } else if (edit->Dato() == Tdato::Contador) {
            row.shortText = QStringLiteral("contador");
            row.counter = true;
            bool ok = false;
            const int number = edit->text().trimmed().toInt(&ok);
            row.integer = ok ? db::Value(number) : db::Value();
        } else if (hintHasFormula(edit->Hint())) {
            row.longText = formulaOfHint(edit->Hint());
        } else {
            row.shortText = edit->text().left(250);
        }
    } else if (auto* image = dynamic_cast<const Imagen*>(&item)) {
        row.longText = marksOf(*image, false);
    } else if (auto* image = dynamic_cast<const ImagenMultiCheck*>(&item)) {
        row.longText = marksOf(*image, true);
    } else if (auto* photo = dynamic_cast<const TImagePaciente*>(&item)) {
        row.integer = photo->IdImagen;
    } else if (auto* list = dynamic_cast<const ListaDesplegable*>(&item)) {
        row.shortText = list->currentText().left(250);
        row.integer = list->currentIndex();
    } else if (auto* box = dynamic_cast<const CuadroMarca*>(&item)) {
        row.shortText = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        row.integer = box->isChecked() ? 1 : 0;
    } else if (auto* group = dynamic_cast<const GrupoOpciones*>(&item)) {
        const int index = group->ItemIndex();
        if (index >= 0)
            row.shortText = group->Items().value(index).left(250);
        row.integer = index;
    } else if (row.className == "TLabel" || row.className == "Grafico") {
        row.dataColumn = QStringLiteral(" ");
    }
    row.properties = writeItem(item);
    return row;
}

void restoreAnswer(Item& item, const db::Value& shortText, const db::Value& longText, const db::Value& integer)
{
    if (auto* text = dynamic_cast<TextoLargo*>(&item)) {
        if (text->Dato() == Tdato::Contador)
            text->setPlainText(integer.isNull() ? QString() : QString::number(integer.toInt()));
        else if (text->Dato() != Tdato::Formulacalculada && !hintHasFormula(text->Hint()))
            text->setPlainText(longText.toString());
    } else if (auto* edit = dynamic_cast<CuadroTexto*>(&item)) {
        if (edit->Dato() == Tdato::Contador)
            edit->setText(integer.isNull() ? QString() : QString::number(integer.toInt()));
        else if (edit->Dato() != Tdato::Formulacalculada && !hintHasFormula(edit->Hint()))
            edit->setText(shortText.toString());
    } else if (auto* image = dynamic_cast<Imagen*>(&item)) {
        image->QuitarMarcas();
        const QList<int> numbers = numbersOf(longText.toString());
        for (qsizetype n = 0; n + 1 < numbers.size(); n += 2)
            image->AnyadirMarca(numbers[n], numbers[n + 1]);
    } else if (auto* image = dynamic_cast<ImagenMultiCheck*>(&item)) {
        image->QuitarMarcas();
        const QList<int> numbers = numbersOf(longText.toString());
        for (qsizetype n = 0; n + 2 < numbers.size(); n += 3)
            image->AnyadirMarca(numbers[n], numbers[n + 1], std::clamp(numbers[n + 2], 0, 10));
    } else if (auto* photo = dynamic_cast<TImagePaciente*>(&item)) {
        photo->IdImagen = integer.isNull() ? 0 : integer.toInt();
    } else if (auto* list = dynamic_cast<ListaDesplegable*>(&item)) {
        const QString stored = shortText.toString();
        if (stored.isEmpty()) {
            list->setCurrentIndex(-1);
        } else {
            if (list->findText(stored) < 0)
                list->addItem(stored);
            list->setCurrentIndex(list->findText(stored));
        }
    } else if (auto* box = dynamic_cast<CuadroMarca*>(&item)) {
        if (box->Formula.isEmpty())
            box->setChecked(!integer.isNull() && integer.toInt() == 1);
    } else if (auto* group = dynamic_cast<GrupoOpciones*>(&item)) {
        group->setItemIndex(integer.isNull() ? -1 : integer.toInt());
    }
}

}  // namespace questionnaires
