#pragma once

#include "core/messages/UConstOrvo.h"

#include <QStringList>

#include <functional>

/// The kind of a message box, which gives its icon, colour, default title and buttons.
enum class Msg { Question = 0, Attention = 1, NotAllowed = 2, Error = 3, Information = 4 };

/// The kind of a numbered message: the group that its text comes from, and the box that shows it.
enum class Numbered { Notice = 0, Question = 1, Refusal = 2, Information = 4 };

enum class InputKind { None = -1, Text = 0, Date = 1 };

/// What a message box returns: the button pressed. The single button of a box that asks nothing is SecondButton.
enum MessageResult { NoButton = 0, FirstButton = 2, SecondButton = 3, ThirdButton = 4 };

/// What a box says. A string is shown as it is, whatever characters it holds; markup has to be asked for.
class MessageText {
public:
    MessageText(const QString& plain);
    MessageText(const char* plain) : MessageText(QString(plain)) {}

    /// HTML of our own, whose %1, %2... take the values, escaped: markup(tr("Usuario <b>%1</b>"), {name}).
    static MessageText markup(const QString& html, const QStringList& values = {});

    const QString& html() const { return m_html; }
    QString plain() const;

private:
    QString m_html;
};

/// Shows a box and returns its MessageResult. An empty title or captions (a comma text) are those of the kind; an
/// empty text shows nothing and returns SecondButton.
int Missatge(Msg kind, const QString& title, const MessageText& text, const QString& captions = {},
             int defaultButton = FirstButton);

/// Asks "SI" or "NO", with the focus on "SI".
bool PreguntaSiNo(const MessageText& text);

/// Asks "SI" or "NO", with the focus on "NO".
bool PreguntaDefecteNo(const MessageText& text);

/// A box with an input field, whose text is left in `answer` whichever button closes it.
int MissatgeEntrada(Msg kind, const QString& title, const MessageText& text, const QString& captions, int defaultButton,
                    QString& answer, InputKind input);

/// Asks for a text or a date; true on "Aceptar".
bool PreguntaEntrada(const MessageText& text, QString& answer, InputKind input = InputKind::Text);

/// Shows a message of the catalogue. False for a refusal or an information, whatever is pressed.
bool MissatgeNum(int code, Numbered kind = Numbered::Refusal);

/// Asks the catalogue's question of that code; true on "SI".
bool PreguntaNum(int code);

namespace core {

/// A box about to be shown.
struct MessageRequest {
    Msg kind;
    QString title;
    MessageText text;
    QStringList buttons;
    int defaultButton = FirstButton;
    InputKind input = InputKind::None;
    QString details;  ///< technical particulars, shown on demand
    QString answer;   ///< what was typed
};

/// Shows the box, filling in the title and buttons that it lacks, and returns its MessageResult.
int showMessage(MessageRequest& request);

/// Has the boxes answered by this function instead of shown; an empty one brings the real boxes back.
void setMessageHandler(std::function<int(MessageRequest&)> handler);

}  // namespace core
