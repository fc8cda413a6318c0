#include "patients/record/PatientRules.h"

#include "core/routines/Text.h"
#include "core/routines/Validation.h"

namespace patients {

std::optional<Fault> firstFault(const Particulars& particulars, bool validateNif, bool nineDigitTelephones)
{
    if (particulars.name.trimmed().isEmpty())
        return Fault::Name;
    if (particulars.surname.trimmed().isEmpty())
        return Fault::Surname;
    if (particulars.documentRule == DocumentRule::Required && particulars.document.trimmed().isEmpty())
        return Fault::Document;
    if (particulars.documentRule == DocumentRule::Validated && validateNif && !ValidaNIF(particulars.document))
        return Fault::Document;
    for (const QString& telephone : particulars.telephones) {
        if (!(nineDigitTelephones ? ValidaTelefon(telephone, 9, 9) : ValidaTelefon(telephone, 0, 14)))
            return Fault::Telephone;
    }
    const QString email = particulars.email.trimmed();
    if (email.isEmpty() ? particulars.takesMailings : !EsCorreuValid(email))
        return Fault::Email;
    return {};
}

QString cleanTelephone(const QString& typed)
{
    return TreuCaracters(" ().:,;/-·¿¡%", typed);
}

QString composeAddress(const QStringList& parts)
{
    QStringList filled;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            filled << part.trimmed();
    }
    return filled.join(' ');
}

QImage fitPhoto(const QImage& photo)
{
    constexpr double longest = 280;
    const double scale = longest / std::max({photo.width(), photo.height(), 1});
    if (scale >= 1)
        return photo;
    return photo.scaled((photo.size() * scale).expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace patients
