#include "app/window/UCredits.h"

#include "core/routines/System.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Programs.h"
#include "platform/os/Settings.h"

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

}  // namespace

TFCredits::TFCredits() : Form("FCredits", "Ambrela")
{
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap(":/app/splash.svg"));
    Column{
        picture,
        Row{heading(tr("Version %1").arg(InfoVersio("FileVersion")), "Versio"), stretch(),
            label(os::setting("support", "address"))},
        Row{supportLink("mail", "mailto:"), supportLink("web", ""), stretch(), rejectButton("Tancar", tr("Cerrar"))},
    }
        .attachTo(this);
}
