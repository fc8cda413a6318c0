#include "controls/grid/DadesGridCtls.h"

#include "controls/grid/GridPainting.h"
#include "core/messages/Missatges.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/Rtf.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

using namespace forms;

TDadesGridCtlsForm::TDadesGridCtlsForm(data::DataSet& set, const QString& field, QWidget* parent)
    : Dialog("DadesGridCtlsForm", tr("Field: %1").arg(set.field(field).heading()), parent), m_set(set), m_field(field)
{
    const bool isText = set.field(field).kind == db::Kind::Memo;
    Column{
        grow(isText ? makeText() : makePicture()),
        Buttons{isText ? button("SaveAsbtn", tr("&Save As"), "document-save-as", [this] { saveText(); }) : nullptr,
                isText ? button("PrintBtn", tr("&Print"), "document-print", [this] { printText(); }) : nullptr,
                acceptButton("Okbtn", tr("&Ok"), [this] { store(); }), rejectButton("Cancelbtn", tr("&Cancel"))},
    }
        .attachTo(this);
    resize(520, 420);
}

QWidget* TDadesGridCtlsForm::makeText()
{
    const QString stored = m_set[m_field].toString();
    m_text = new richtext::RichEdit;
    m_text->setObjectName("Memo1");
    m_text->setAcceptRichText(richtext::isRtf(stored));
    m_text->setStored(stored);
    m_text->setReadOnly(!m_set.isEditing() && !m_set.canEdit());
    m_text->document()->setModified(false);
    return m_text;
}

QWidget* TDadesGridCtlsForm::makePicture()
{
    m_picture = label({}, "DBImage");
    m_picture->setAlignment(Qt::AlignCenter);
    setPicture(m_set[m_field].toBytes());
    if (!m_bytes.isEmpty()) {
        const QString kind = m_bytes.startsWith("\xFF\xD8") ? "Jpeg" : "Bitmap";
        setWindowTitle(tr("%1 - %2 Image - %3Kb").arg(windowTitle(), kind).arg((m_bytes.size() + 1023) / 1024));
    }
    const auto copy = [this] { QApplication::clipboard()->setImage(controls::readPicture(m_bytes)); };
    const auto cut = [=, this] {
        copy();
        setPicture({});
    };
    setContextMenu(m_picture,
                   {action(this, "Open1", tr("Open..."), "document-open", [this] { openPicture(); }),
                    action(this, "Save1", tr("Save..."), "document-save", [this] { savePicture(); }), nullptr,
                    action(this, "Cut1", tr("Cut..."), "edit-cut", cut),
                    action(this, "Copy1", tr("Copy..."), "edit-copy", copy),
                    action(this, "Paste1", tr("Paste..."), "edit-paste", [this] { pastePicture(); }), nullptr,
                    action(this, "Clear1", tr("Clear..."), "edit-clear", [this] { setPicture({}); })});
    return scrolled(m_picture).toWidget();
}

void TDadesGridCtlsForm::setPicture(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_picture->setPixmap(QPixmap::fromImage(controls::readPicture(bytes)));
}

void TDadesGridCtlsForm::openPicture()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Load Picture File"), {},
                                                      "Bitmap files (*.bmp);;Jpeg files (*.jpg *.jpeg);;All files (*)");
    if (path.isEmpty())
        return;
    const QByteArray bytes = readFile(path);
    if (controls::readPicture(bytes).isNull())
        throw Error(tr("El archivo no es una imagen."));
    setPicture(bytes);
}

void TDadesGridCtlsForm::savePicture()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save Bitmap As"), {}, "Bitmap files (*.bmp);;Jpeg files (*.jpg *.jpeg)");
    if (path.isEmpty())
        return;
    if (!controls::readPicture(m_bytes).save(path, QFileInfo(path).suffix().isEmpty() ? "BMP" : nullptr))
        throw Error(tr("No se puede guardar la imagen en %1.").arg(path));
    Missatge(Msg::Information, {}, path + tr(" Saved !"));
}

void TDadesGridCtlsForm::pastePicture()
{
    QBuffer png;
    if (QApplication::clipboard()->image().save(&png, "PNG"))
        setPicture(png.data());
}

void TDadesGridCtlsForm::saveText()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Text As"), {}, "Text Documents (*.txt)");
    if (path.isEmpty())
        return;
    writeFile(path, toWindows1252(m_text->toPlainText().append(u'\n').replace("\n", "\r\n")));
    Missatge(Msg::Information, {}, path + tr(" Saved !"));
}

void TDadesGridCtlsForm::printText()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    if (m_text->document()->isEmpty() || QPrintDialog(&printer, this).exec() != Accepted)
        return;
    m_text->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        throw Error(tr("Error Printing Text."));
}

void TDadesGridCtlsForm::store()
{
    if (m_text ? m_text->document()->isModified() : m_bytes != m_set[m_field].toBytes()) {
        m_set.edit();
        m_set.set(m_field, m_text ? db::Value(m_text->stored()) : m_bytes.isEmpty() ? db::Value() : db::Value(m_bytes));
    }
    accept();
}
