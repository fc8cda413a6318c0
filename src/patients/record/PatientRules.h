#pragma once

#include <QImage>
#include <QStringList>

#include <optional>

namespace patients {

/// TIPUS_DOCUMENT.OBLIGATORIO.
enum class DocumentRule { Optional = 0, Required = 1, Validated = 2 };

/// What is checked before a record is saved.
struct Particulars {
    QString name;
    QString surname;
    QString document;
    DocumentRule documentRule = DocumentRule::Optional;
    QStringList telephones;
    QString email;
    bool takesMailings = false;
};

enum class Fault { Name, Surname, Document, Telephone, Email };

/// The first thing that is wrong, in the order of Fault. A validated document is checked only with `validateNif`.
std::optional<Fault> firstFault(const Particulars& particulars, bool validateNif, bool nineDigitTelephones);

/// A telephone without the punctuation that people type into it.
QString cleanTelephone(const QString& typed);

/// The parts of a structured address on one line, without the blank ones.
QString composeAddress(const QStringList& parts);

/// The photo at the size it is stored: at most 280 pixels on its longer side.
QImage fitPhoto(const QImage& photo);

}  // namespace patients
