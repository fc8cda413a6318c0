/*
 * Shows the preview's modal dialogs for a report's questions, its page setup and sending it by
 * mail. Each function creates its editors, arranges them in a Column attached to the dialog, and
 * runs it. The caller's data, paper and margins are changed only after the dialog is accepted, so
 * cancelling leaves them as they were. Measures are shown in millimetres but kept in report units,
 * so they are converted on the way in and on the way out.
 */
#include "platform/report/preview/PreviewDialogs.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Progress.h"
#include "platform/forms/Widgets.h"
#include "platform/net/Smtp.h"
#include "platform/report/engine/Prepare.h"
#include "platform/report/exports/Export.h"
#include "platform/report/model/Properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace forms;

namespace report {
namespace {

// Takes the margin in report units and shows it in millimetres: 37.8 units appear as 10.0 mm. The
// spin box limits what it shows to between 0 and 100 mm.
QDoubleSpinBox* marginEdit(const QString& name, double value)
{
    auto* edit = named(name, new QDoubleSpinBox);
    edit->setRange(0, 100);
    edit->setDecimals(1);
    edit->setSuffix(" mm");
    edit->setValue(value / mm);
    return edit;
}

}  // namespace

bool askInputs(QWidget* parent, const Template& layout, Data& data)
{
    if (layout.inputs.empty())
        return true;
    Dialog dialog("FPreguntas", QObject::tr("Datos del informe"), parent);
    // Holds one function per input, in the order of layout.inputs, that reads its editor when
    // called. The last loop pairs answers with inputs by index, so every kind must add exactly
    // one.
    std::vector<std::function<QVariant()>> answers;
    std::vector<std::vector<forms::Item>> rows;
    for (const Input& input : layout.inputs) {
        // A value already among the variables takes precedence over the template's initial one, so
        // asking again with the same data starts from the previous answers.
        const QVariant start = data.variables.value(input.name, initialValue(input));
        QWidget* editor = nullptr;
        switch (input.kind) {
        case InputKind::Number: {
            // The number is shown with a decimal comma, so 12.5 appears as 12,5.
            auto* edit = new QLineEdit(QString::number(start.toDouble()).replace('.', ','));
            answers.push_back([edit, name = input.label.isEmpty() ? input.name : input.label] {
                // A failed parse is thrown again with the question's label, or its name when it
                // has no label, after the focus has moved to the editor at fault.
                try {
                    return QVariant(parseNumber(edit->text(), -1e15, 1e15));
                } catch (const Error&) {
                    edit->setFocus();
                    throw Error(QObject::tr("«%1» ha de ser un número.").arg(name));
                }
            });
            editor = edit;
            break;
        }
        case InputKind::Date: {
            auto* edit = new QDateEdit(start.toDate());
            edit->setDisplayFormat("dd/MM/yyyy");
            edit->setCalendarPopup(true);
            answers.push_back([edit] { return QVariant(edit->date()); });
            editor = edit;
            break;
        }
        case InputKind::Check: {
            auto* check = new QCheckBox;
            check->setChecked(start.toBool());
            answers.push_back([check] { return QVariant(check->isChecked()); });
            editor = check;
            break;
        }
        case InputKind::Choice: {
            auto* list = new QComboBox;
            list->addItems(splitCommaText(input.options));
            // The list isn't editable, so a start value that is not among the options leaves the
            // first option selected.
            list->setCurrentText(start.toString());
            answers.push_back([list] { return QVariant(list->currentText()); });
            editor = list;
            break;
        }
        case InputKind::Text: {
            auto* edit = new QLineEdit(start.toString());
            answers.push_back([edit] { return QVariant(edit->text()); });
            editor = edit;
        }
        }
        // The editor of an input named Total is called eTotal.
        editor->setObjectName("e" + input.name);
        rows.push_back({input.label.isEmpty() ? input.name : input.label, editor});
    }
    std::vector<QVariant> answered;
    Column{
        Grid(rows),
        Buttons{acceptButton("sbAceptar", QObject::tr("Aceptar"),
                             [&] {
                                 // An earlier attempt may have stopped halfway: if the third
                                 // answer was invalid, the first two are still in the list.
                                 // Without clearing, the next attempt would append after them and
                                 // shift every answer. A reader that throws also keeps accept()
                                 // from being reached.
                                 answered.clear();
                                 for (const auto& answer : answers)
                                     answered.push_back(answer());
                                 dialog.accept();
                             }),
                rejectButton("sbCancelar", QObject::tr("Cancelar"))},
    }
        .attachTo(&dialog);
    dialog.setMinimumWidth(380);
    if (!dialog.run())
        return false;
    // The variables are written only now, after every answer has been read without error.
    for (size_t i = 0; i < layout.inputs.size(); ++i)
        data.variables[layout.inputs[i].name] = answered[i];
    return true;
}

bool askPageSetup(QWidget* parent, QSizeF& paper, QMarginsF& margins)
{
    const std::vector<std::pair<QString, QPageSize::PageSizeId>> papers{
        {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};
    Dialog dialog("FPaginaPreview", QObject::tr("Configurar página"), parent);
    auto* size = named("cbPapel", new QComboBox);
    // Sizes are compared upright, so a landscape sheet of 297 x 210 mm is still recognised as A4.
    // The orientation is kept apart, in its own list.
    QSizeF upright = paper.width() > paper.height() ? paper.transposed() : paper;
    int chosen = -1;
    for (const auto& [name, id] : papers) {
        const QSizeF known = QPageSize::size(id, QPageSize::Millimeter) * mm;
        size->addItem(name, known);
        // Sizes match when both sides differ by less than one unit, about 0.26 mm, which absorbs
        // rounding in stored papers.
        if (std::abs(known.width() - upright.width()) < 1 && std::abs(known.height() - upright.height()) < 1)
            chosen = size->count() - 1;
    }
    // An unlisted size gets an entry of its own, so accepting the dialog unchanged keeps that
    // paper instead of replacing it with a standard one.
    if (chosen < 0) {
        size->addItem(QObject::tr("Propio (%1 x %2 mm)")
                          .arg(std::round(upright.width() / mm))
                          .arg(std::round(upright.height() / mm)),
                      upright);
        chosen = size->count() - 1;
    }
    size->setCurrentIndex(chosen);
    auto* orientation = named("cbOrientacion", new QComboBox);
    orientation->addItems({QObject::tr("Vertical"), QObject::tr("Apaisada")});
    // The comparison gives 0 or 1, which are the positions of the upright and landscape entries.
    orientation->setCurrentIndex(paper.width() > paper.height());
    QDoubleSpinBox* left = marginEdit("eIzquierdo", margins.left());
    QDoubleSpinBox* top = marginEdit("eSuperior", margins.top());
    QDoubleSpinBox* right = marginEdit("eDerecho", margins.right());
    QDoubleSpinBox* bottom = marginEdit("eInferior", margins.bottom());
    Column{
        Grid{{QObject::tr("Papel"), size}, {QObject::tr("Orientación"), orientation}},
        Group{QObject::tr("Márgenes"), Grid{{QObject::tr("Izquierdo"), left, QObject::tr("Derecho"), right},
                                            {QObject::tr("Superior"), top, QObject::tr("Inferior"), bottom}}},
        Buttons{acceptButton("sbAceptar", QObject::tr("Aceptar")), rejectButton("sbCancelar", QObject::tr("Cancelar"))},
    }
        .attachTo(&dialog);
    if (!dialog.run())
        return false;
    // Every entry carries an upright size in report units, so the paper is turned only when the
    // landscape entry is chosen.
    upright = size->currentData().toSizeF();
    paper = orientation->currentIndex() == 1 ? upright.transposed() : upright;
    // The editors hold one decimal, so an untouched margin can still shift a little: 37 units show
    // as 9.8 mm and come back as about 37.04.
    margins = QMarginsF(left->value(), top->value(), right->value(), bottom->value()) * mm;
    return true;
}

bool mailDocument(QWidget* parent, const Document& document)
{
    Dialog dialog("FCorreoPreview", QObject::tr("Enviar por correo electrónico"), parent);
    auto* to = named("ePara", new QLineEdit);
    auto* subject = named("eAsunto", new QLineEdit(document.title));
    auto* body = named("mmTexto", new QPlainTextEdit);
    auto* format = named("cbFormato", new QComboBox);
    for (const FormatInfo& info : formats())
        if (info.format != Format::DotMatrix)
            format->addItem(info.name, int(info.format));
    // This selects by row, so it finds PDF only while no omitted format comes before it and the
    // list follows the enum.
    format->setCurrentIndex(int(Format::Pdf));
    auto* from = named("eRemitente", new QLineEdit);
    auto* host = named("eServidor", new QLineEdit);
    auto* port = named("ePuerto", new QSpinBox);
    port->setRange(1, 65535);
    port->setValue(25);
    auto* user = named("eUsuario", new QLineEdit);
    auto* password = named("eClave", new QLineEdit);
    password->setEchoMode(QLineEdit::Password);
    Column{
        Grid{{QObject::tr("Para"), to}, {QObject::tr("Asunto"), subject}, {QObject::tr("Formato"), format}},
        grow(body),
        Group{QObject::tr("Servidor de correo"), Grid{{QObject::tr("Remitente"), span(from, 3)},
                                                      {QObject::tr("Servidor"), host, QObject::tr("Puerto"), port},
                                                      {QObject::tr("Usuario"), user, QObject::tr("Clave"), password}}},
        Buttons{acceptButton("sbEnviar", QObject::tr("Enviar")), rejectButton("sbCancelar", QObject::tr("Cancelar"))},
    }
        .attachTo(&dialog);
    dialog.resize(520, 460);
    if (!dialog.run())
        return false;

    // Looked up by the stored enum value and not by row; formats() must therefore be in enum
    // order.
    const FormatInfo& info = formats().at(size_t(format->currentData().toInt()));
    // The plain text is escaped before its line breaks become tags; the other way round, the tags
    // themselves would be escaped and show up as text.
    net::Mail mail{.fromAddress = from->text().trimmed(),
                   .to = net::splitAddresses(to->text()),
                   .subject = subject->text(),
                   .html = body->toPlainText().toHtmlEscaped().replace('\n', "<br>")};
    // An untitled document is attached as "informe" with the format's extension. PDF gets its own
    // media type and the other formats the general binary one.
    mail.attachments.append(
        {(document.title.isEmpty() ? QString("informe") : fileNameOf(document.title)) + "." + info.extension,
         info.format == Format::Pdf ? "application/pdf" : "application/octet-stream", exported(document, info.format)});
    // Created after the attachment has been built, so it spans the sending and lasts until the
    // function returns or throws.
    const WaitCursor waiting;
    // The dialog has already been answered here. If sending throws, its entries are lost with it,
    // and another call starts with empty server fields and port 25.
    net::sendMail({.host = host->text().trimmed(),
                   .port = port->value(),
                   .user = user->text(),
                   .password = password->text(),
                   .timeouts = {.connect = std::chrono::seconds(60), .silence = std::chrono::seconds(60)}},
                  mail);
    return true;
}

}  // namespace report
