#include "economics/sepa/SEPAUtils.h"

#include "core/routines/Validation.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <array>

namespace economics::sepa {

QString GeneraIdMensaje()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString::number(QRandomGenerator::global()->bounded(10000, 2147483647));
    return id.toString(QUuid::Id128).toUpper();
}

QString FormatoFechaHora(const QDateTime& moment)
{
    return moment.toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzz") + "Z";
}

QString FormatoFecha(QDate date)
{
    return date.toString("yyyy-MM-dd");
}

QString FormatoImporte(Decimal amount)
{
    const qint64 cents = amount.rounded(2, Rounding::TowardZero).units();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QString("%1%2.%3").arg(cents < 0 ? "-" : "").arg(magnitude / 100).arg(magnitude % 100, 2, 10, QChar('0'));
}

namespace {

/// What each Latin-1 character becomes; any other becomes a space.
const std::array<char16_t, 256>& latin1Map()
{
    static const std::array<char16_t, 256> map = [] {
        std::array<char16_t, 256> result;
        result.fill(u' ');
        for (const QChar c : QString("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/-?:().,'+"))
            result[c.unicode()] = c.unicode();
        const QList<std::pair<QString, char16_t>> substitutions = {
            {"\"", u'\''},  {"#$%", u'+'}, {";", u'.'},    {"@", u'/'},    {"[{", u'('}, {"]}", u')'},   {"_", u'-'},
            {"ÀÁÂÄ", u'A'}, {"Ç", u'C'},   {"ÈÉÊË", u'E'}, {"ÌÍÎÏ", u'I'}, {"Ñ", u'N'},  {"ÒÓÔÖ", u'O'}, {"ÙÚÛÜ", u'U'},
            {"àáâä", u'a'}, {"ç", u'c'},   {"èéêë", u'e'}, {"ìíîï", u'i'}, {"ñ", u'n'},  {"òóôö", u'o'}, {"ùúûü", u'u'},
        };
        for (const auto& [from, to] : substitutions)
            for (const QChar c : from)
                result[c.unicode()] = to;
        return result;
    }();
    return map;
}

}  // namespace

QString CaracteresSEPA(const QString& text)
{
    const std::array<char16_t, 256>& map = latin1Map();
    QString result = text;
    for (QChar& c : result)
        c = c.unicode() < 256 ? QChar(map[c.unicode()]) : QChar(' ');
    return result;
}

QString TextoSEPA(const QString& text, int maximum)
{
    const QString mapped = CaracteresSEPA(text);
    return maximum >= 0 ? mapped.left(maximum) : mapped;
}

QString DigitosControl(const QString& text)
{
    int remainder = 0;
    const auto add = [&](int digit) { remainder = (remainder * 10 + digit) % 97; };
    for (const QChar c : text) {
        if (c >= '0' && c <= '9') {
            add(c.digitValue());
        } else if (const QChar upper = c.toUpper(); upper >= 'A' && upper <= 'Z') {
            const int number = upper.unicode() - 'A' + 10;
            add(number / 10);
            add(number % 10);
        }
    }
    return QString::number(98 - remainder).rightJustified(2, '0');
}

const QStringList& sequenceTypes()
{
    static const QStringList codes = {"FNAL", "FRST", "OOFF", "RCUR"};
    return codes;
}

QString NombreSecuencia(int index)
{
    return sequenceTypes().value(index);
}

int indexOfSequence(const QString& code)
{
    return int(sequenceTypes().indexOf(code));
}

const QStringList& purposeCodes()
{
    // The external purpose code list, in alphabetical order.
    static const QStringList codes = {
        "ACCT", "ADVA", "AGRT", "AIRB", "ALMY", "ANNI", "ANTS", "AREN", "BECH", "BENE", "BEXP", "BOCE", "BONU",
        "BUSB", "CASH", "CBFF", "CBTV", "CCRD", "CDBL", "CFEE", "CHAR", "CLPR", "CMDT", "COLL", "COMC", "COMM",
        "COMT", "COST", "CPYR", "CSDB", "CSLP", "CVCF", "DBTC", "DCRD", "DEPT", "DERI", "DIVD", "DMEQ", "DNTS",
        "ELEC", "ENRG", "ESTX", "FERB", "FREX", "GASB", "GDDS", "GDSV", "GOVI", "GOVT", "GSCB", "GVEA", "GVEB",
        "GVEC", "GVED", "GWLT", "HEDG", "HLRP", "HLTC", "HLTI", "HREC", "HSPC", "HSTX", "ICCP", "ICRF", "IDCP",
        "IHRP", "INPC", "INSM", "INSU", "INTC", "INTE", "INTX", "LBRI", "LICF", "LIFI", "LIMA", "LOAN", "LOAR",
        "LTCF", "MDCS", "MSVC", "NETT", "NITX", "NOWS", "NWCH", "NWCM", "OFEE", "OTHR", "OTLC", "PADD", "PAYR",
        "PENO", "PENS", "PHON", "POPE", "PPTI", "PRCP", "PRME", "PTSP", "RCKE", "RCPT", "REBT", "REFU", "RENT",
        "RINP", "RLWY", "ROYA", "SALA", "SAVG", "SCVE", "SECU", "SSBE", "STDY", "SUBS", "SUPP", "TAXR", "TAXS",
        "TBIL", "TCSC", "TELI", "TRAD", "TREA", "TRFD", "TRPT", "VATX", "VIEW", "WEBI", "WHLD", "WTER",
    };
    return codes;
}

QString NombreProposito(int index)
{
    return purposeCodes().value(index);
}

int indexOfPurpose(const QString& code)
{
    return int(purposeCodes().indexOf(code));
}

QString compact(const QString& code)
{
    QString result = code;
    result.remove(QRegularExpression(R"(\s)"));
    return result.toUpper();
}

bool validIban(const QString& iban)
{
    static const QRegularExpression form(R"(^[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}$)");
    if (!form.match(iban).hasMatch())
        return false;
    if (iban.startsWith("ES") && iban.size() != 24)
        return false;
    return EsIBANValid(iban);
}

bool validBic(const QString& bic)
{
    static const QRegularExpression form(R"(^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$)");
    return form.match(bic).hasMatch();
}

QString creditorIdentifier(const QString& country, const QString& suffix, const QString& taxId)
{
    return country + DigitosControl(taxId + country + "00") + suffix + taxId;
}

bool validCreditorIdentifier(const QString& identifier)
{
    static const QRegularExpression form(R"(^([A-Z]{2})([0-9]{2})[A-Z0-9]{3}([A-Z0-9]{1,28})$)");
    const QRegularExpressionMatch match = form.match(identifier);
    if (!match.hasMatch())
        return false;
    const QString country = match.captured(1);
    const QString taxId = match.captured(3);
    if (match.captured(2) != DigitosControl(taxId + country + "00"))
        return false;
    return country != "ES" || ValidaNIF(taxId);
}

}  // namespace economics::sepa
