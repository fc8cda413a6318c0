/*
 * Builds a frameless message box from a MessageRequest: a coloured title band, the text, an
 * optional input field, a row of buttons and optional details. The constructor lays everything
 * out, and the helpers fill the band, the buttons and the details pane. A click ends the dialog
 * with the number of its button, and the caller can then read answer(). As there is no system
 * title bar, the box is moved by dragging its surface.
 */
#include "core/messages/UMensa.h"

#include "core/session/UFValors.h"
#include "platform/base/Text.h"
#include "platform/forms/Theme.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

QColor colourOf(Msg kind)
{
    // Without MissatgesNous the kinds other than Question and Information share one red; those two
    // keep the colours below.
    if (!FValors.MissatgesNous && kind != Msg::Question && kind != Msg::Information)
        return Qt::red;
    switch (kind) {
    case Msg::Question: return {0, 145, 192};
    case Msg::NotAllowed: return {254, 170, 0};
    case Msg::Error: return {240, 82, 40};
    default: return {153, 181, 69};
    }
}

QIcon iconOf(Msg kind)
{
    static const QStringList names{"question", "attention", "not-allowed", "error", "information"};
    // The list is indexed by the numeric value of Msg, so its order must follow the enum.
    return forms::icon(":/core/" + names[int(kind)] + ".svg");
}

}  // namespace

TFMensa::TFMensa(const core::MessageRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_inputKind(request.input)
{
    setObjectName("FMensa");
    setWindowTitle(request.title);
    setProperty("keepsEnter", true);
    setStyleSheet("#FMensa { background: white; border: 1px solid #0091c0; }");

    auto* text = new QLabel("<p align=\"center\">" + request.text.html() + "</p>");
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setMargin(12);
    // The length includes the markup, so a heavily formatted short text can also get the wide box.
    text->setFixedWidth(request.text.html().size() > 240 ? 560 : 400);

    auto* column = new QVBoxLayout(this);
    // The dialog follows its size hint, so it grows when the details pane opens and shrinks when
    // it closes.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(titleBand(request, colourOf(request.kind)));
    column->addWidget(text);
    if (m_inputKind != InputKind::None) {
        m_input = new QLineEdit;
        m_input->setObjectName("Entrada");
        if (m_inputKind == InputKind::Date)
            m_input->setPlaceholderText(tr("dd/mm/aaaa"));
        column->addWidget(m_input);
    }

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    // The toggle goes in before the stretch, which leaves it at the left and pushes the buttons to
    // the right.
    if (!request.details.isEmpty())
        addDetails(*column, *row, request.details);
    row->addStretch();
    addButtons(*row, request);
    // This must come after addButtons, which gives the focus to a button.
    if (m_input)
        m_input->setFocus();
}

QWidget* TFMensa::titleBand(const core::MessageRequest& request, const QColor& colour)
{
    auto* icon = new QLabel;
    icon->setPixmap(iconOf(request.kind).pixmap(32));
    auto* title = new QLabel(request.title);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);

    auto* band = new QFrame;
    // The dot limits the border to plain QFrame objects; QLabel derives from QFrame and would get
    // one too.
    band->setStyleSheet(QString(".QFrame { border: 1px solid %1; border-radius: 3px; }"
                                "QLabel { color: %1; font-weight: bold; font-size: 15px; }")
                            .arg(colour.name()));
    auto* row = new QHBoxLayout(band);
    // The right margin of 38 matches the left margin of 6 plus the icon's 32, to keep the title
    // about centred.
    row->setContentsMargins(6, 4, 38, 4);
    row->addWidget(icon);
    row->addWidget(title, 1);
    return band;
}

void TFMensa::addButtons(QBoxLayout& row, const core::MessageRequest& request)
{
    // Only a question counts from FirstButton; in the other kinds the first caption already
    // returns SecondButton.
    const int first = request.kind == Msg::Question ? FirstButton : SecondButton;
    for (int result = first; const QString& caption : request.buttons) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName("dxButton" + QString::number(result));
        button->setMinimumWidth(87);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row.addWidget(button);
        // The first button is the default until a later one matches defaultButton, so a value that
        // matches none still leaves a default.
        if (result == first || result == request.defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        ++result;
    }
}

void TFMensa::addDetails(QBoxLayout& column, QBoxLayout& row, const QString& details)
{
    auto* pane = new QPlainTextEdit(details);
    pane->setReadOnly(true);
    pane->hide();
    column.addWidget(pane);

    auto* toggle = new QPushButton("...");
    toggle->setCheckable(true);
    // Buttons in a dialog are auto-default, so Enter would otherwise press this one while it has
    // the focus.
    toggle->setAutoDefault(false);
    toggle->setFixedWidth(32);
    connect(toggle, &QPushButton::toggled, pane, &QWidget::setVisible);
    row.addWidget(toggle);
}

QString TFMensa::answer() const
{
    if (!m_input)
        return {};
    return m_inputKind == InputKind::Date ? formatDate(parseDate(m_input->text())) : m_input->text();
}

void TFMensa::keyPressEvent(QKeyEvent* event)
{
    // Callers tell the buttons apart, so Escape must not pass for one of them.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void TFMensa::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        windowHandle()->startSystemMove();
}
