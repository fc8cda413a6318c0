/*
 * Implements the one-line and multi-line editors and the frame they share. Each editor paints that
 * frame first and lets Qt draw the text over it on a transparent base. What is typed reaches a
 * FieldLink through userChanged(), and the link calls back to show a value, to allow changes or to
 * read the text. Leaving an editor hands the text over or reformats the number; if that throws,
 * the focus returns to the editor.
 */
#include "controls/labelled/RoundEdit.h"

#include "controls/labelled/Colours.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {

constexpr int editorHeight = 24;
constexpr int padding = 3;
constexpr int unlimited = 32767;

// Without this Qt would fill the text area with the base colour and cover the frame painted
// beneath it.
void makeBaseTransparent(QWidget& editor)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    editor.setPalette(palette);
}

}  // namespace

void controls::paintEditorFrame(QWidget& editor, bool editable, bool newLook, const QColor& fill)
{
    QPainter painter(&editor);
    painter.setRenderHint(QPainter::Antialiasing, newLook);
    // The first match wins: a disabled editor never shows the focus colour, and the old look has a
    // grey edge even with the focus.
    const QColor edge = !editor.isEnabled() ? forms::colours::line
                        : !newLook          ? QColor(Qt::gray)
                        : editor.hasFocus() ? clLabelIn
                        : editable          ? clVoraNou
                                            : QColor(Qt::gray);
    const QColor locked = newLook ? clNoEditarNou : clNoEditar;
    painter.setPen(edge);
    painter.setBrush(fill.isValid()       ? fill
                     : !editable          ? locked
                     : editor.isEnabled() ? Qt::white
                                          : forms::colours::window);
    const int radius = newLook ? 4 : 0;
    // The half pixel puts the one-pixel pen on the middle of the pixels, which keeps the straight
    // edges sharp when antialiased.
    painter.drawRoundedRect(QRectF(editor.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

QString controls::numberFormat(int decimals)
{
    return ",0." + QString(decimals, u'0');
}

bool controls::isLeaving(const QWidget& editor, const QFocusEvent& event)
{
    // During a focus-out event this is already the widget that receives the focus. One with the
    // "cancels" property lets the user get out of a field whose text would be refused.
    const QWidget* next = QApplication::focusWidget();
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason &&
           event.reason() != Qt::MenuBarFocusReason && editor.isVisible() && !forms::isBeingDestroyed(&editor) &&
           !(next && next->property("cancels").toBool());
}

TRoundEdit::TRoundEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    setFrame(false);
    setTextMargins(padding, 0, padding, 0);
    makeBaseTransparent(*this);
    // Only what is typed goes to capitals: a validator would also rewrite the stored texts that are shown.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // keyPressEvent() already raises typed keys; this catches pasted text. It runs before the
        // slot that TRoundDBEdit connects to the same signal, so the link is told after the text
        // is in capitals. setText() does not emit textEdited, so there is no recursion, but it
        // moves the cursor to the end.
        if (m_capitals && typed != typed.toUpper()) {
            const int position = cursorPosition();
            setText(typed.toUpper());
            setCursorPosition(position);
        }
    });
}

void TRoundEdit::setLocked(bool locked)
{
    m_locked = locked;
    // A click can still focus a locked editor, for instance to copy from it.
    setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    setHeld(m_held);
    update();
}

void TRoundEdit::setHeld(bool held)
{
    m_held = held;
    // Lock and hold are kept apart, so that lifting one does not undo the other.
    setReadOnly(m_locked || m_held);
}

void TRoundEdit::setPattern(const QString& regularExpression)
{
    // setValidator() does not delete the validator it replaces.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(regularExpression), this));
}

void TRoundEdit::setCharacters(int characters)
{
    m_characters = characters;
    setSizePolicy(characters > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

void TRoundEdit::setNouEstil(bool newLook)
{
    m_newLook = newLook;
    update();
}

void TRoundEdit::setFill(const QColor& colour)
{
    m_fill = colour;
    update();
}

QSize TRoundEdit::sizeHint() const
{
    return {forms::charactersWide(this, m_characters > 0 ? m_characters : 20) + 4 * padding,
            std::max(editorHeight, fontMetrics().height() + 2 * padding)};
}

QSize TRoundEdit::minimumSizeHint() const
{
    return m_characters > 0 ? sizeHint() : QSize(forms::charactersWide(this, 8), sizeHint().height());
}

void TRoundEdit::paintEvent(QPaintEvent* event)
{
    controls::paintEditorFrame(*this, !m_locked, m_newLook, m_fill);
    QLineEdit::paintEvent(event);
}

void TRoundEdit::keyPressEvent(QKeyEvent* event)
{
    // A key event arrives accepted. Clearing that first makes isAccepted() below mean that a
    // handler swallowed the key. A handler that throws swallows it too.
    event->ignore();
    if (!forms::guarded([&] { OnKeyPress(*event); }) || event->isAccepted())
        return event->accept();
    // The keypad's point is the decimal sign in every number.
    const bool number = alignment().testFlag(Qt::AlignRight);
    // Right alignment is what marks a number here. The point of the main keyboard stays a point,
    // as a thousands separator.
    const bool keypadPoint = number && event->text() == u"." && event->modifiers().testFlag(Qt::KeypadModifier);
    QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(),
                    keypadPoint  ? ","
                    : m_capitals ? event->text().toUpper()
                                 : event->text());
    QLineEdit::keyPressEvent(&typed);
    // The editor worked on a copy, so its answer is copied back; a key it did not use can then go
    // on to the parent.
    event->setAccepted(typed.isAccepted());
}

void TRoundEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        !forms::isBeingDestroyed(this))
        forms::guarded([this] { OnEnter(); });
}

void TRoundEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!controls::isLeaving(*this, *event))
        return;
    const bool left = forms::guarded([this] {
        // leave() comes first, so that the OnExit handlers find the field already filled or the
        // number already formatted. If it throws, they are not called.
        leave();
        OnExit();
    });
    if (!left)
        setFocus();
}

TRoundEditCalc::TRoundEditCalc(const QString& name, int decimals, QWidget* parent) : TRoundEdit(name, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setPattern(R"(-?[\d.]{0,16}(,\d{0,6})?)");
    setCharacters(11);
    // This gives m_decimals its first value and must precede any call of value() or setValue(),
    // which both read it.
    setDecimals(decimals);
}

Decimal TRoundEditCalc::value() const
{
    return Decimal::parse(text()).value_or(0).rounded(m_decimals);
}

void TRoundEditCalc::setValue(Decimal value)
{
    // Setting an equal text would still move the cursor and clear the undo history.
    if (const QString shown = value.format(controls::numberFormat(m_decimals)); shown != text())
        setText(shown);
}

void TRoundEditCalc::setDecimals(int decimals)
{
    // Set before value() reads it, so that the shown number is rounded to the new count: going
    // from 2 to 1 decimals, 1,26 becomes 1,3.
    m_decimals = decimals;
    setValue(value());
}

TRoundDBEdit::TRoundDBEdit(const QString& name, data::DataSet& set, const QString& field, QWidget* parent)
    : TRoundEdit(name, parent), m_link(new controls::FieldLink(set, field, this))
{
    m_link->show = [this](const db::Value& value) { showValue(value); };
    m_link->allowChange = [this](bool allowed) { setHeld(!allowed); };
    m_link->typed = [this] { return typedValue(); };
    // textEdited, unlike textChanged, is not emitted by the setText() in showValue(), so showing a
    // value does not count as typing.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link->userChanged(); });
    // Fills the editor for the first time, so the callbacks have to be in place by now.
    m_link->revert();
}

void TRoundDBEdit::setFormat(const QString& format)
{
    m_format = format;
    // Shows the value in the new format; text that was typed but not handed over is lost.
    m_link->revert();
}

void TRoundDBEdit::limitLength(int characters)
{
    m_limit = characters;
    m_link->revert();
}

void TRoundDBEdit::showValue(const db::Value& value)
{
    const data::Field* field = m_link->field();
    const QString shown = !field               ? QString()
                          : m_format.isEmpty() ? field->display(value)
                                               : field->display(value, m_format);
    if (field) {
        // The limit is the smaller of the field's size and m_limit, but no less than the shown
        // text: size 30, m_limit 10 and a stored text of 14 characters give 14.
        const int size = field->kind == db::Kind::Text && field->size > 0 ? field->size : unlimited;
        // Setting the limit clears the undo history and must not cut a longer text that is already stored.
        const int limit = std::max(m_limit > 0 ? std::min(m_limit, size) : size, int(shown.size()));
        if (limit != maxLength())
            setMaxLength(limit);
        setAlignment(field->effectiveAlignment() | Qt::AlignVCenter);
    }
    if (shown != text()) {
        setText(shown);
        // A text longer than the editor shows its beginning.
        setCursorPosition(0);
    }
}

db::Value TRoundDBEdit::typedValue() const
{
    const db::Value typed = text();
    // The digits after the format's point give the decimals: ",0.00" leaves "00", so the number is
    // rounded to 2. The field must exist, so this needs an open dataset.
    if (m_link->field()->isNumber() && m_format.contains(u'.') && !typed.isBlank())
        return typed.toDecimal().rounded(int(m_format.section(u'.', 1).count(QRegularExpression("[0#]"))));
    // An emptied text stays a text where the column admits no null.
    return text().isEmpty() && m_link->field()->nullable ? db::Value() : typed;
}

TRoundDBMemo::TRoundDBMemo(const QString& name, data::DataSet& set, const QString& field, int lines)
    : m_link(new controls::FieldLink(set, field, this)), m_lines(lines)
{
    setObjectName(name);
    setTabChangesFocus(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    makeBaseTransparent(*this);
    m_link->show = [this](const db::Value& value) {
        // setPlainText() emits textChanged just as typing does; the flag tells the two apart.
        const QScopedValueRollback showing(m_showing, true);
        // toPlainText() separates lines with a bare line feed, so a stored text with carriage
        // returns would never compare equal.
        if (const QString text = value.toString().remove(u'\r'); text != toPlainText())
            setPlainText(text);
    };
    m_link->allowChange = [this](bool allowed) { setReadOnly(m_locked || !allowed); };
    m_link->typed = [this] { return toPlainText(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_link->userChanged();
    });
    m_link->revert();
}

void TRoundDBMemo::setLocked(bool locked)
{
    m_locked = locked;
    m_link->revert();
    QWidget::update();
}

void TRoundDBMemo::setNouEstil(bool newLook)
{
    m_newLook = newLook;
    QWidget::update();
}

QSize TRoundDBMemo::sizeHint() const
{
    return {forms::charactersWide(this, 30), m_lines * fontMetrics().lineSpacing() + 4 * padding};
}

QSize TRoundDBMemo::minimumSizeHint() const
{
    // With 4 lines and a line spacing of 16 the preferred height is 76, and the least, for two
    // lines, is 44.
    return {forms::charactersWide(this, 10), std::min(m_lines, 2) * fontMetrics().lineSpacing() + 4 * padding};
}

bool TRoundDBMemo::event(QEvent* event)
{
    // A scroll area paints its own frame here, while the text is painted through the viewport.
    // Returning true below keeps Qt's box from being drawn; its line width still reserves the room
    // for the edge.
    if (event->type() != QEvent::Paint)
        return QPlainTextEdit::event(event);
    controls::paintEditorFrame(*this, !m_locked, m_newLook);
    return true;
}

void TRoundDBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The edge colour depends on the focus and lies outside the viewport, so the whole widget is
    // repainted.
    QWidget::update();
}

void TRoundDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    QWidget::update();
    if (controls::isLeaving(*this, *event) && !forms::guarded([this] { m_link->handOver(); }))
        setFocus();
}
