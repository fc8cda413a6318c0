#include "patients/texts/UPredefinidos.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "patients/trees/CatalogueEditor.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/FormatBar.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/Rtf.h"

using namespace forms;
using namespace patients;
using richtext::FormatBar;

namespace {

void ensureRoot(db::Connection& db, int module)
{
    db.execute(R"(
        insert into predefinidos (tpdregistre, descripcion, especialidad)
        select (select coalesce(max(tpdregistre), 0) + 1 from predefinidos),
               coalesce((select nullif(modnom, '') from moduls where modregistre = :modul), 'GENERAL'), :modul
        from rdb$database
        where not exists (select 1 from predefinidos where especialidad = :modul))",
               {{"modul", module}});
}

}  // namespace

TFPredefinidos::TFPredefinidos(QWidget* parent)
    : Dialog("FPredefinidos", tr("Textos predefinidos"), parent), m_db(DMArxius.FIBDades()),
      m_catalogue(new CatalogueEditor({"predefinidos", "TPDREGISTRE", 1000},
                                      "select * from predefinidos where especialidad in (-1, :modul) "
                                      "and sistema = :sistema order by tpdregistre",
                                      tr("Editar título"))),
      m_text(named("reTexto", new richtext::RichEdit)),
      m_formatBar(
          named("tbFormat", new FormatBar(m_text, FormatBar::Everything & ~FormatBar::Objects & ~FormatBar::History))),
      m_edit(button("sbEditarTexto", tr("Editar texto"), "document-edit", [this] { setEditing(true); })),
      m_close(rejectButton("sbSortir", tr("Salir")))
{
    QWidget* save = button("sbAceptar", tr("Aceptar"), "dialog-ok", [this] { saveText(); });
    QWidget* cancel = button("sbCancelar", tr("Cancelar"), "dialog-cancel", [this] { setEditing(false); });
    m_whileEditing = {m_formatBar, save, cancel};
    Column{
        grow(SplitRow{m_catalogue, grow(Column{m_formatBar, grow(m_text), Row{m_edit, save, cancel, stretch()}})}),
        Row{grow(note(tr("Haz doble clic en un texto para usarlo."))), m_close},
    }
        .attachTo(this);
    m_catalogue->setMinimumWidth(m_catalogue->buttons().sizeHint().width());
    resize(1020, 540);

    m_catalogue->nodes().afterScroll.add(this, [this] { showCurrent(); });
    on(&m_catalogue->tree(), &QTreeWidget::itemActivated, this, [this] {
        if (currentItem() != 0)
            accept();
    });
}

bool TFPredefinidos::Mostrar(QString& text)
{
    ensureRoot(m_db, Modul);
    m_formatBar->setVisible(!TextPla);
    m_text->setAcceptRichText(!TextPla);
    m_catalogue->open({{"modul", Modul}, {"sistema", Sistema}});
    setEditing(false);
    m_text->setStored(text);
    if (!run())
        return false;
    text = TextPla ? richtext::toPlainText(textOfCurrent()) : textOfCurrent();
    return true;
}

int TFPredefinidos::currentItem() const
{
    const Node node = m_catalogue->tree().currentNode();
    return node.level == Node::Item ? node.key : 0;
}

QString TFPredefinidos::textOfCurrent() const
{
    return m_db
        .selectValue("select texto from predefinidos_textos where tpdregistre = :clau", {{"clau", currentItem()}})
        .toString();
}

void TFPredefinidos::showCurrent()
{
    m_text->setStored(textOfCurrent());
    m_edit->setEnabled(currentItem() != 0);
}

void TFPredefinidos::setEditing(bool editing)
{
    m_editing = editing;
    showCurrent();
    m_text->setReadOnly(!editing);
    m_catalogue->setEnabled(!editing);
    m_close->setEnabled(!editing);
    for (QWidget* widget : std::as_const(m_whileEditing))
        widget->setEnabled(editing);
    if (editing) {
        m_edit->setEnabled(false);
        m_text->setFocus();
    } else {
        m_catalogue->tree().setFocus();
    }
}

void TFPredefinidos::saveText()
{
    if (m_text->document()->isModified()) {
        m_db.execute("update or insert into predefinidos_textos (tpdregistre, texto) values (:clau, :texto)",
                     {{"clau", currentItem()}, {"texto", m_text->stored()}});
    }
    setEditing(false);
}

void patients::insertPredefinedText(richtext::RichEdit& editor, bool atEnd)
{
    TFPredefinidos texts(&editor);
    texts.TextPla = !editor.acceptRichText();
    QString text = editor.stored();
    if (!texts.Mostrar(text))
        return;

    const int answer = editor.toPlainText().trimmed().isEmpty()
                           ? SecondButton
                           : Missatge(Msg::Question, strmsgt(1), strmsg(2152), strmsg(2154), ThirdButton);
    if (answer == SecondButton) {
        editor.selectAll();
    } else if (answer != ThirdButton) {
        return;
    } else if (atEnd) {
        editor.moveCursor(QTextCursor::End);
        editor.insertPlainText("\n");
    }
    editor.insertPlainText(richtext::toPlainText(text));
    editor.ensureCursorVisible();
    editor.setFocus();
}
