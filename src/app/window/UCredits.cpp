#include "app/window/UCredits.h"

#include "core/routines/System.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Programs.h"
#include "platform/os/Settings.h"

#include <QFile>

using namespace forms;

namespace {

/// Null when the installation has no such setting.
QLabel* supportLink(const QString& key, const QString& scheme)
{
    const QString address = os::setting("support", key);
    if (address.isEmpty())
        return nullptr;
    auto* label = new QLabel("<a href='#'>" + address.toHtmlEscaped() + "</a>");
    on(label, &QLabel::linkActivated, label, [=] { os::openUrl(QUrl::fromUserInput(scheme + address)); });
    return label;
}

/// The program's picture, its motto in the program's language.
QPixmap splashPicture()
{
    QFile file(":/app/splash.svg");
    file.open(QIODevice::ReadOnly);
    const char* motto = QT_TRANSLATE_NOOP("TFCredits", "Gestión de clínicas dentales y médicas");
    const QString svg =
        QString::fromUtf8(file.readAll()).replace(QString::fromUtf8(motto), TFCredits::tr(motto).toHtmlEscaped());
    QPixmap picture;
    picture.loadFromData(svg.toUtf8(), "SVG");
    return picture;
}

}  // namespace

TFCredits::TFCredits() : Form("FCredits", "Ambrela")
{
    auto* picture = new QLabel;
    picture->setPixmap(splashPicture());
    Column{
        picture,
        Row{heading(tr("Version %1").arg(InfoVersio("FileVersion")), "Versio"), stretch(),
            label(os::setting("support", "address"))},
        Row{supportLink("mail", "mailto:"), supportLink("web", ""), stretch(), rejectButton("Tancar", tr("Cerrar"))},
    }
        .attachTo(this);
}
