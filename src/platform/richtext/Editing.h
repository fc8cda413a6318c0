#pragma once

#include "platform/richtext/Formats.h"

#include <QMap>

class QTextCursor;

/// Changes to a document that need no window.
namespace richtext {

/// Puts the selected paragraphs in a list of that style, or takes them out when they are in one already.
void toggleList(QTextCursor cursor, QTextListFormat::Style style);

/// Moves the selected paragraphs in (1) or out (-1) by one step; list items change level.
void changeIndent(QTextCursor cursor, int steps);

/// Replaces each marker, written in any case, by its value in the marker's format. Values are not searched again.
void replaceMarkers(QTextDocument& document, const QMap<QString, QString>& values);

struct MailBody {
    QString html;
    QList<std::pair<QString, Picture>> pictures;  ///< By the name that the HTML gives after "cid:".
};

/// The document as the HTML of a mail, its pictures named "image1.png", "image2.jpg"... A picture that cannot be
/// read throws.
MailBody toMailBody(const QTextDocument& document, const QString& title);

}  // namespace richtext
