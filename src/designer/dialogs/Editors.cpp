#include "designer/dialogs/Editors.h"

#include "core/messages/Missatges.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/FileFilters.h"
#include "questionnaires/items/Picture.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTreeWidget>

using namespace forms;

namespace {

constexpr qint64 largestTextFile = 1024 * 1024;

QString textFilter()
{
    return QObject::tr("Text files (*.TXT)|*.TXT|Config files (*.SYS;*.INI)|*.SYS;*.INI|Batch files (*.BAT)|*.BAT|"
                       "All files (*.*)|*.*");
}

/// A file chosen in the file dialog, whose `filter` is "Description|patterns|..."; empty when it is cancelled.
QString askFile(QWidget* parent, const QString& title, const QString& start, const QString& filter, bool saving)
{
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName("FileDialog");
    // Each filter shows as its description alone; its patterns match whatever the case of a name.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(os::fileDialogFilters(filter));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (saving)
        dialog.setDefaultSuffix("TXT");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace

TFCaptionLabel::TFCaptionLabel(const QString& text, QWidget* parent)
    : Dialog("FCaptionLabel", tr("Texto"), parent), m_memo(new QPlainTextEdit),
      m_lineCount(label(tr("0 lineas"), "LineCount"))
{
    m_memo->setObjectName("Memo");
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { MemoChange(); });
    auto* ok = acceptButton("OKBtn", tr("OK"));
    Column{
        grow(m_memo),
        Row{m_lineCount, stretch()},
        Buttons{button("LoadBtn", tr("&Abrir..."), "document-open",
                       [this] {
                           const QString path = askFile(this, tr("Load string list"), m_lastFile, textFilter(), false);
                           if (!path.isEmpty())
                               load(path);
                       }),
                button("SaveBtn", tr("&Guardar..."), "document-save",
                       [this] {
                           const QString path = askFile(this, tr("Save string list"), m_lastFile, textFilter(), true);
                           if (!path.isEmpty())
                               save(path);
                       }),
                ok, rejectButton("CancelBtn", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(520, 360);
    m_memo->setPlainText(text);
    MemoChange();
}

QString TFCaptionLabel::text() const
{
    return m_memo->toPlainText();
}

void TFCaptionLabel::MemoChange()
{
    const int lines = m_memo->toPlainText().isEmpty() ? 0 : m_memo->blockCount();
    m_lineCount->setText(QString("%1 %2").arg(lines).arg(lines == 1 ? tr("linea") : tr("Lineas")));
}

void TFCaptionLabel::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(tr("No se puede leer %1").arg(path));
    if (file.size() > largestTextFile)
        throw Error(tr("%1 tiene más de 1 MiB: no es un texto que se pueda cargar").arg(path));
    const QByteArray bytes = file.read(largestTextFile + 1);
    if (bytes.contains('\0'))
        throw Error(tr("%1 no es un archivo de texto").arg(path));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QStringDecoder(QStringDecoder::Latin1).decode(bytes);
    m_lastFile = path;
    m_memo->setPlainText(text);
}

void TFCaptionLabel::save(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text().toUtf8()) < 0)
        throw Error(tr("No se puede escribir %1").arg(path));
}

QString TFCaptionLabel::Mostrar(const QString& text, QWidget* parent)
{
    TFCaptionLabel dialog(text, parent);
    return dialog.run() ? dialog.text() : text;
}

QByteArray readPictureFile(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).size() > largestPicture)
        throw Error(QObject::tr("Solo se pueden cargar ficheros menores de 100 Kb"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QObject::tr("No se puede leer %1").arg(path));
    const QByteArray bytes = file.read(largestPicture + 1);
    if (bytes.size() > largestPicture)
        throw Error(QObject::tr("Solo se pueden cargar ficheros menores de 100 Kb"));
    // The stored form's own check: a PNG, JPEG or BMP within its bounds.
    questionnaires::Picture::fromFile(bytes);
    return bytes;
}

std::optional<QByteArray> askPictureFile(QWidget* parent)
{
    QString folder;
    for (;;) {
        const QString path =
            askFile(parent, QObject::tr("Imagen"), folder,
                    QObject::tr("Jpegs (*.jpeg,*.jpg)|*.jp*g|Bitmaps (*.bmp)|*.bmp|Todos los archivos|*.*"), false);
        if (path.isEmpty())
            return std::nullopt;
        folder = QFileInfo(path).absolutePath();
        if (QFileInfo(path).size() > largestPicture) {
            PreguntaSiNo(QObject::tr("Solo se pueden cargar ficheros menores de 100 Kb"));
            continue;
        }
        return readPictureFile(path);
    }
}

QString QuitarCorchetes(const QString& text)
{
    return text.startsWith('[') ? text.mid(1).chopped(text.size() > 1 ? 1 : 0) : text;
}

QString bracketedFormula(const QString& text)
{
    if (text.startsWith('[') && text.endsWith(']') && !text.mid(1, 255).chopped(1).contains('['))
        return text;
    return '[' + text + ']';
}

TfExpresiones::TfExpresiones(db::Connection& db, int questionnaire, bool checkBoxes, QWidget* parent)
    : Dialog("fExpresiones", tr("Constructor de formulas"), parent), m_db(db), m_questionnaire(questionnaire),
      m_checkBoxes(checkBoxes), m_memo(new QPlainTextEdit)
{
    m_memo->setObjectName("ExprMemo");
    std::vector<Item> operators;
    const std::pair<const char*, QString> buttons[] = {{"+", tr("Suma")},
                                                       {"-", tr("Resta")},
                                                       {"*", tr("Multiplicación")},
                                                       {"/", tr("Division")},
                                                       {"^", tr("Elevado a")}};
    int at = 0;
    for (const auto& [caption, hint] : buttons) {
        const QString text = caption;
        QPushButton* b = button(QString("frSpeedButton%1").arg(++at), text, {}, [this, text] { insert(text + ' '); });
        b->setToolTip(hint);
        b->setMaximumWidth(40);
        operators.push_back(b);
    }
    operators.push_back(stretch());
    operators.push_back(button("InsDBBtn", tr("Dato Formulario..."), "insert-link", [this] { InsDBBtnClick(); }));
    Column{
        Group{tr("Formula"), m_memo},
        Group{tr("Insertar"), Row(operators)},
        Buttons{acceptButton("OkBtn", tr("Aceptar")), rejectButton("CancelBtn", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(520, 300);
    m_memo->setFocus();
}

void TfExpresiones::setFormula(const QString& formula)
{
    m_memo->setPlainText(formula);
}

QString TfExpresiones::formula() const
{
    return m_memo->toPlainText();
}

void TfExpresiones::insert(const QString& text)
{
    m_memo->textCursor().insertText(text);
    m_memo->setFocus();
}

void TfExpresiones::InsDBBtnClick()
{
    if (const QString reference = TFExprCampos::Mostrar(m_db, m_questionnaire, m_checkBoxes, this);
        !reference.isEmpty())
        insert(reference);
}

std::optional<QString> TfExpresiones::edit(db::Connection& db, const QString& formula, int questionnaire,
                                           bool checkBoxes, QWidget* parent)
{
    TfExpresiones builder(db, questionnaire, checkBoxes, parent);
    builder.setFormula(QuitarCorchetes(formula));
    if (!builder.run())
        return std::nullopt;
    return builder.formula();
}

TFExprCampos::TFExprCampos(db::Connection& db, int questionnaire, bool checkBoxes, QWidget* parent)
    : Dialog("FExprCampos", tr("Seleccione un campo de un formulario"), parent), m_tree(new QTreeWidget)
{
    m_tree->setObjectName("Lista");
    m_tree->setHeaderHidden(true);
    const QStringList kinds =
        checkBoxes ? QStringList{"TEdit", "TCheckBox", "CuadroTexto", "CuadroMarca"}
                   : QStringList{"TEdit", "TMemo", "TCheckBox", "CuadroTexto", "TextoLargo", "CuadroMarca"};
    QString in;
    db::Params params;
    for (qsizetype at = 0; at < kinds.size(); ++at) {
        in += (at ? ", :k" : ":k") + QString::number(at);
        params.set("k" + QString::number(at), kinds[at]);
    }
    // One read for every questionnaire: the listing stays quick with hundreds of them.
    const db::Rows rows = db.select("select c.id_cuestionari, c.descripcion, f.nombre from cs_cuestionaris c "
                                    "join cs_cuestionaris_campos f on f.id_cuestionari = c.id_cuestionari "
                                    "where f.tipo_control in (" +
                                        in +
                                        ") "
                                        "order by c.descripcion, c.id_cuestionari, f.nombre, f.id_campo",
                                    params);
    QTreeWidgetItem* first = nullptr;
    QTreeWidgetItem* current = nullptr;
    int currentNumber = -1;
    for (const db::Row& row : rows) {
        const int number = row["ID_CUESTIONARI"].toInt();
        if (number != currentNumber) {
            currentNumber = number;
            current = new QTreeWidgetItem({QString("%1.%2").arg(number).arg(row["DESCRIPCION"].toString())});
            // The others go inside the first one, after its fields.
            if (!first) {
                first = current;
                m_tree->addTopLevelItem(current);
            } else {
                first->addChild(current);
            }
        }
        current->addChild(new QTreeWidgetItem({row["NOMBRE"].toString()}));
    }
    m_tree->setRootIsDecorated(false);
    m_tree->expandAll();
    if (first && first->childCount() > 0)
        m_tree->setCurrentItem(first->child(0));
    if (questionnaire != 0)
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            if ((*it)->childCount() > 0 && (*it)->text(0).startsWith(QString::number(questionnaire) + '.'))
                m_tree->setCurrentItem(*it);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    Column{grow(m_tree),
           Buttons{acceptButton("BSeleccionar", tr("Seleccionar")), rejectButton("BCancelar", tr("Cancelar"))}}
        .attachTo(this);
    resize(420, 480);
}

QString TFExprCampos::reference() const
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || node->childCount() > 0 || !node->parent())
        return {};
    const QString owner = node->parent()->text(0);
    return '[' + owner.left(owner.indexOf('.') + 1) + node->text(0) + ']';
}

QString TFExprCampos::Mostrar(db::Connection& db, int questionnaire, bool checkBoxes, QWidget* parent)
{
    TFExprCampos picker(db, questionnaire, checkBoxes, parent);
    return picker.run() ? picker.reference() : QString();
}
