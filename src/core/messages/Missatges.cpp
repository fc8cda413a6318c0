#include "core/messages/Missatges.h"

#include "core/messages/UMensa.h"
#include "platform/base/Text.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

std::function<int(core::MessageRequest&)> messageHandler;

QString escaped(const QString& plain)
{
    return plain.toHtmlEscaped().replace('\n', "<br>");
}

bool askYesOrNo(const MessageText& text, int defaultButton)
{
    return Missatge(Msg::Question, strmsgt(1), text, {}, defaultButton) == FirstButton;
}

}  // namespace

MessageText::MessageText(const QString& plain) : m_html(escaped(plain)) {}

MessageText MessageText::markup(const QString& html, const QStringList& values)
{
    // In one pass: a value may itself hold something like "%2".
    static const QRegularExpression marker("%([1-9])");
    MessageText text("");
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : marker.globalMatch(html)) {
        text.m_html +=
            html.mid(done, match.capturedStart() - done) + escaped(values.value(match.captured(1).toInt() - 1));
        done = match.capturedEnd();
    }
    text.m_html += html.mid(done);
    return text;
}

QString MessageText::plain() const
{
    return QTextDocumentFragment::fromHtml("<p style='white-space: pre-wrap'>" + m_html + "</p>").toPlainText();
}

int core::showMessage(MessageRequest& request)
{
    if (request.text.html().isEmpty())
        return SecondButton;
    if (request.title.isEmpty())
        request.title = strmsgt(int(request.kind));
    const bool asks = request.kind == Msg::Question;
    if (request.buttons.isEmpty())
        request.buttons = asks ? QStringList{strmsgt(6), strmsgt(7)} : QStringList{strmsgt(8).trimmed()};
    request.buttons = request.buttons.mid(0, asks ? 3 : 1);

    if (messageHandler)
        return messageHandler(request);
    TFMensa box(request);
    const int result = box.exec();
    request.answer = box.answer();
    return result;
}

void core::setMessageHandler(std::function<int(MessageRequest&)> handler)
{
    messageHandler = std::move(handler);
}

int Missatge(Msg kind, const QString& title, const MessageText& text, const QString& captions, int defaultButton)
{
    core::MessageRequest request{kind, title, text, splitCommaText(captions), defaultButton};
    return core::showMessage(request);
}

bool PreguntaSiNo(const MessageText& text)
{
    return askYesOrNo(text, FirstButton);
}

bool PreguntaDefecteNo(const MessageText& text)
{
    return askYesOrNo(text, SecondButton);
}

int MissatgeEntrada(Msg kind, const QString& title, const MessageText& text, const QString& captions, int defaultButton,
                    QString& answer, InputKind input)
{
    core::MessageRequest request{kind, title, text, splitCommaText(captions), defaultButton, input};
    const int result = core::showMessage(request);
    if (input != InputKind::None && !text.html().isEmpty())
        answer = request.answer;
    return result;
}

bool PreguntaEntrada(const MessageText& text, QString& answer, InputKind input)
{
    const QString captions = strmsgt(8).trimmed() + ',' + strmsgt(9).trimmed();
    return MissatgeEntrada(Msg::Question, strmsgt(1), text, captions, FirstButton, answer, input) == FirstButton;
}

bool MissatgeNum(int code, Numbered kind)
{
    const int group = int(kind == Numbered::Information ? Numbered::Refusal : kind);
    const Msg box = kind == Numbered::Question  ? Msg::Question
                    : kind == Numbered::Refusal ? Msg::NotAllowed
                                                : Msg::Information;
    if (code < 1000)
        Missatge(box, strmsgt(int(kind)), strmsg(group * 1000 + code));
    return kind == Numbered::Notice || kind == Numbered::Question;
}

bool PreguntaNum(int code)
{
    return code < 1000 && PreguntaSiNo(strmsg(1000 + code));
}
